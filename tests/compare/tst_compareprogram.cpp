// The editor program in compare mode, from the command line, headless and in test mode: two copies of
// the sample workspace, the right one with an added transformer and a changed parameter, are shown and
// recorded; files that are not workspaces give the comparison's error; and the program ends on its own
// with IMMEDIATE-SHUTDOWN once the comparison is shown or has failed. A three-way merge ends through its
// merge question (answered from the answers file): exit code 0 only when the merge target was written.
#include "zyvprogramenvironment.h"
#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include "comparefixture.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlnetworknode.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/workspaceloader.h"
#include "wsmodel/workspacesaver.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct CompareProgramRun
{
    QTemporaryDir records;
    QTemporaryDir home;
    int exitCode = -1;
    bool finished = false;
    QByteArray standardError;

    void start(const QStringList& arguments, const QString& answersFile = QString())
    {
        QProcess process;
        QProcessEnvironment environment = zyvtest::programEnvironment(records.path(), home.path());
        // The comparison's progress dialog need not show for its 600 ms floor here.
        environment.insert(QStringLiteral("ZYV_COMPARE_MIN_DISPLAY_MS"), QStringLiteral("20"));
        if (!answersFile.isEmpty())
            environment.insert(QStringLiteral("ZYV_TEST_ANSWERS"), answersFile);
        process.setProcessEnvironment(environment);
        process.start(zyvtest::binDir() + QStringLiteral("/zyvtrellan"), arguments);
        finished = process.waitForStarted(10000) && process.waitForFinished(90000);
        if (!finished) {
            process.kill();
            process.waitForFinished();
            return;
        }
        exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        standardError = process.readAllStandardError();
    }

    QList<QJsonObject> lines(const QString& name) const
    {
        return zyvtest::readJsonLines(records.filePath(name));
    }
};

// The lines of compare.jsonl of one event.
QList<QJsonObject> compareEvents(const QList<QJsonObject>& lines, const char* event)
{
    QList<QJsonObject> out;
    for (const QJsonObject& line : lines)
        if (line.value("event").toString() == QLatin1String(event))
            out.append(line);
    return out;
}

} // namespace

class TestCompareProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void comparesTwoCopiesOfTheSample();
    void filesThatAreNoWorkspacesFail();
    void threeWayMerge_data();
    void threeWayMerge();
    void threeWayMergeListsAUserParameterValue();
    void renamedReaderFeatureTypeIsListed_data();
    void renamedReaderFeatureTypeIsListed();
    void copyingADeletionNamesTheBridgeLeftApart();
    void copyToLeftKeepsPlaceAndAnnotation();
    void canvasesPaintTheirWholeArea();
    void filterAndNavigatorButtons();
    void propertyDialogEditsTheLeftSide();
    void propertyDialogsOfOtherKinds();
};

namespace {

// The right copy of the sample: an unconnected transformer added and a parameter of LaneKilometres
// changed. False when the sample could not be edited.
bool writeEditedSample(const QString& sample, const QString& path)
{
    TLSuperDoc doc;
    WorkspaceLoader loader(&doc, sample);
    if (!loader.loadFile(false, false, -1))
        return false;
    TLMainDoc* main = doc.mainDocument();
    TLTransformerNode* lane = nullptr;
    for (TLTransformerNode* node : main->transformerNodes()) {
        if (node->name() == QLatin1String("LaneKilometres"))
            lane = node;
    }
    if (!lane)
        return false;
    lane->setParameterValue(QStringLiteral("MISSING_INPUT_ATTR_HANDLING"), QStringLiteral("REJECT"));
    main->addTransformer(QStringLiteral("Counter"), QStringLiteral("Extra"));
    return WorkspaceSaver(&doc, path).save();
}

// The sample as the left side and its edited copy as the right side.
bool writeSides(const QString& left, const QString& right)
{
    const QString sample = zyvtest::sourceDir() + QStringLiteral("/examples/sample.zqw");
    return QFile::copy(sample, left) && writeEditedSample(sample, right);
}

} // namespace

void TestCompareProgram::comparesTwoCopiesOfTheSample()
{
    QTemporaryDir dir;
    const QString left = dir.filePath(QStringLiteral("left.zqw"));
    const QString right = dir.filePath(QStringLiteral("right.zqw"));
    QVERIFY(writeSides(left, right));

    CompareProgramRun run;
    run.start({QStringLiteral("--compare"), left, right, QStringLiteral("-IMMEDIATE-SHUTDOWN")});
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    const QList<QJsonObject> lines = compareEvents(run.lines(QStringLiteral("compare.jsonl")), "comparison");
    QCOMPARE(lines.size(), 1);
    const QJsonObject shown = lines.first();
    QCOMPARE(shown.value("event").toString(), QStringLiteral("comparison"));
    const QJsonObject transformers = shown.value("counts").toObject().value("transformers").toObject();
    QCOMPARE(transformers.value("added").toInt(), 1);
    QCOMPARE(transformers.value("modified").toInt(), 1);
    QCOMPARE(transformers.value("deleted").toInt(), 0);
    QCOMPARE(shown.value("tabs").toArray(), QJsonArray{QStringLiteral("Compare")});
    QCOMPARE(shown.value("headers").toArray(), (QJsonArray{QStringLiteral("Editable"), QStringLiteral("Read-Only")}));
    QCOMPARE(shown.value("label").toString(), QStringLiteral("2/2\nChanges"));
    // Nothing was asked that no one answered.
    for (const QJsonObject& dialog : run.lines(QStringLiteral("dialogs.jsonl")))
        QVERIFY2(dialog.value("scripted").toBool(), qPrintable(dialog.value("text").toString()));
    // The comparison's canvases go with the program as they should: in the sanitizer tree the overview
    // read each going canvas as one (three reports of undefined behaviour on every shutdown).
    QVERIFY2(!run.standardError.contains("runtime error:"), run.standardError.constData());
}

void TestCompareProgram::filesThatAreNoWorkspacesFail()
{
    QTemporaryDir dir;
    for (const char* name : {"a.txt", "b.txt"}) {
        QFile file(dir.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("text\n");
    }
    CompareProgramRun run;
    run.start({QStringLiteral("--compare"), dir.filePath(QStringLiteral("a.txt")), dir.filePath(QStringLiteral("b.txt")),
               QStringLiteral("-IMMEDIATE-SHUTDOWN")});
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    bool reported = false;
    for (const QJsonObject& dialog : run.lines(QStringLiteral("dialogs.jsonl"))) {
        if (dialog.value("text").toString() == QLatin1String("Unable to perform comparison.")) {
            QCOMPARE(dialog.value("informative").toString(),
                     QStringLiteral("The selected files are not workspaces or custom transformers."));
            reported = true;
        }
    }
    QVERIFY(reported);
    QVERIFY(run.lines(QStringLiteral("compare.jsonl")).isEmpty());
}

void TestCompareProgram::threeWayMerge_data()
{
    QTest::addColumn<QString>("answer"); // to "Save changes to 'Ours' as the final merged file."
    QTest::addColumn<bool>("writableTarget");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("written");

    QTest::newRow("yes saves the target") << "Yes" << true << 0 << true;
    QTest::newRow("no saves nothing") << "No" << true << 1 << false;
    QTest::newRow("cancel keeps the merge, which ends unsaved") << "Cancel" << true << 1 << false;
    QTest::newRow("yes with an unwritable target") << "Yes" << false << 1 << false;
}

void TestCompareProgram::threeWayMerge()
{
    QFETCH(QString, answer);
    QFETCH(bool, writableTarget);
    QFETCH(int, exitCode);
    QFETCH(bool, written);
    QTemporaryDir dir;
    const QString sample = zyvtest::sourceDir() + QStringLiteral("/examples/sample.zqw");
    const QString ours = dir.filePath(QStringLiteral("ours.zqw"));
    const QString theirs = dir.filePath(QStringLiteral("theirs.zqw"));
    const QString base = dir.filePath(QStringLiteral("base.zqw"));
    const QString target = writableTarget ? dir.filePath(QStringLiteral("merged.zqw"))
                                          : dir.filePath(QStringLiteral("no such folder/merged.zqw"));
    QVERIFY(QFile::copy(sample, ours));
    QVERIFY(QFile::copy(sample, base));
    QVERIFY(writeEditedSample(sample, theirs));
    const QString answers = dir.filePath(QStringLiteral("answers.json"));
    {
        QFile file(answers);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QJsonArray script{
            QJsonObject{{"match", "as the final merged file"}, {"answer", answer}},
            QJsonObject{{"match", "Unable to save the merged file."}, {"answer", "Ok"}},
        };
        file.write(QJsonDocument(script).toJson());
    }

    const QString dump = dir.filePath(QStringLiteral("exit-code.txt"));
    CompareProgramRun run;
    run.start({QStringLiteral("--compare"), ours, theirs, QStringLiteral("-COMPARE-BASE"), base,
               QStringLiteral("-MERGE-TARGET"), target, QStringLiteral("-IMMEDIATE-SHUTDOWN"),
               QStringLiteral("-EXITCODE-DUMPFILE"), dump},
              answers);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, exitCode);
    // The exit-code file tells what the process ended with, written once it was taken down.
    QCOMPARE(zyvtest::readAll(dump), QByteArray::number(exitCode));
    QCOMPARE(QFileInfo::exists(target), written);
    if (written) {
        TLSuperDoc merged;
        QVERIFY(WorkspaceLoader(&merged, target).loadFile(false, false, -1));
    }

    // The merge was shown with its three tabs before the question.
    const QList<QJsonObject> shown = compareEvents(run.lines(QStringLiteral("compare.jsonl")), "comparison");
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown.first().value("threeWay").toBool());
    QCOMPARE(shown.first().value("tabs").toArray().size(), 3);
    QStringList asked;
    for (const QJsonObject& dialog : run.lines(QStringLiteral("dialogs.jsonl"))) {
        QVERIFY2(dialog.value("scripted").toBool(), qPrintable(dialog.value("text").toString()));
        asked.append(dialog.value("text").toString());
    }
    QStringList expected{QStringLiteral("Save changes to 'Ours' as the final merged file.")};
    if (!writableTarget)
        expected.append(QStringLiteral("Unable to save the merged file."));
    QCOMPARE(asked, expected);
}

// A three-way merge in which Ours changed a user parameter's value (LIMIT 10 to 20) and Theirs did not:
// Ours vs. Theirs lists it as a modified user parameter.
void TestCompareProgram::threeWayMergeListsAUserParameterValue()
{
    QTemporaryDir dir;
    const QString sample = zyvtest::sourceDir() + QStringLiteral("/examples/sample.zqw");
    const auto write = [&sample](const QString& path, const QString& limit) {
        TLSuperDoc doc;
        if (!WorkspaceLoader(&doc, sample).loadFile(false, false, -1))
            return false;
        doc.mainDocument()->globalParameterManager()->addGlobalParameter(
            nullptr, QStringLiteral("LIMIT"), QString(), -1,
            comparefixture::def(QStringLiteral("LIMIT"), QStringLiteral("TEXT"), QStringLiteral("Limit:")), 0, nullptr,
            limit);
        return WorkspaceSaver(&doc, path).save();
    };
    const QString ours = dir.filePath(QStringLiteral("ours.zqw"));
    const QString theirs = dir.filePath(QStringLiteral("theirs.zqw"));
    const QString base = dir.filePath(QStringLiteral("base.zqw"));
    QVERIFY(write(base, QStringLiteral("10")));
    QVERIFY(write(theirs, QStringLiteral("10")));
    QVERIFY(write(ours, QStringLiteral("20")));
    const QString answers = dir.filePath(QStringLiteral("answers.json"));
    QVERIFY(zyvtest::writeAll(answers, QJsonDocument(QJsonArray{QJsonObject{{"match", "as the final merged file"},
                                                                            {"answer", "No"}}})
                                           .toJson()));
    CompareProgramRun run;
    run.start({QStringLiteral("--compare"), ours, theirs, QStringLiteral("-COMPARE-BASE"), base,
               QStringLiteral("-IMMEDIATE-SHUTDOWN")},
              answers);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 1);
    const QList<QJsonObject> shown = compareEvents(run.lines(QStringLiteral("compare.jsonl")), "comparison");
    QCOMPARE(shown.size(), 1);
    const QJsonObject counts = shown.first().value("counts").toObject();
    QCOMPARE(counts.value("userParameters").toObject().value("modified").toInt(), 1);
    QCOMPARE(counts.value("transformers").toObject().value("modified").toInt(), 0);
}

// Two copies of the sample whose only difference is the reader feature type roads renamed streets: the
// comparison lists one modified reader feature type, whether the file renames the node and its feature
// type (as the editor's rename does) or only the feature type its port and the run go by.
void TestCompareProgram::renamedReaderFeatureTypeIsListed_data()
{
    QTest::addColumn<bool>("nodeRenamed");
    QTest::newRow("node and feature type") << true;
    QTest::newRow("feature type only") << false;
}

void TestCompareProgram::renamedReaderFeatureTypeIsListed()
{
    QFETCH(bool, nodeRenamed);
    QTemporaryDir dir;
    const QByteArray sample = zyvtest::readAll(zyvtest::sourceDir() + QStringLiteral("/examples/sample.zqw"));
    QByteArray renamed = sample;
    renamed.replace(R"(<featuretype id="1.1" side="out" name="roads">)", R"(<featuretype id="1.1" side="out" name="streets">)");
    if (nodeRenamed)
        renamed.replace(R"(name="roads" x="0" y="0")", R"(name="streets" x="0" y="0")");
    QVERIFY(renamed != sample);
    const QString left = dir.filePath(QStringLiteral("left.zqw"));
    const QString right = dir.filePath(QStringLiteral("right.zqw"));
    QVERIFY(zyvtest::writeAll(left, sample));
    QVERIFY(zyvtest::writeAll(right, renamed));
    CompareProgramRun run;
    run.start({QStringLiteral("--compare"), left, right, QStringLiteral("-IMMEDIATE-SHUTDOWN")});
    QVERIFY(run.finished);
    const QList<QJsonObject> shown = compareEvents(run.lines(QStringLiteral("compare.jsonl")), "comparison");
    QCOMPARE(shown.size(), 1);
    const QJsonObject counts = shown.first().value("counts").toObject();
    QCOMPARE(counts.value("readerFeatureTypes").toObject().value("modified").toInt(), 1);
    QCOMPARE(shown.first().value("label").toString(), QStringLiteral("1/1\nChanges"));
}

// Theirs deleted TagSource and joined NameTidier to MeasureArea with a connection of its own. Copy to
// Left of the deletion alone asks with that connection named: copied without it, NameTidier is left
// unconnected on the left.
void TestCompareProgram::copyingADeletionNamesTheBridgeLeftApart()
{
    QTemporaryDir dir;
    const QString sample = zyvtest::sourceDir() + QStringLiteral("/examples/sample.zqw");
    const QString ours = dir.filePath(QStringLiteral("ours.zqw"));
    const QString theirs = dir.filePath(QStringLiteral("theirs.zqw"));
    QVERIFY(QFile::copy(sample, ours));
    {
        TLSuperDoc doc;
        QVERIFY(WorkspaceLoader(&doc, sample).loadFile(false, false, -1));
        TLMainDoc* main = doc.mainDocument();
        TLTransformerNode* tag = nullptr;
        for (TLTransformerNode* node : main->transformerNodes())
            if (node->name() == QLatin1String("TagSource"))
                tag = node;
        QVERIFY(tag);
        const QList<TLFeatLink*> in = tag->connectedLinks(TLNetworkNode::Upstream);
        const QList<TLFeatLink*> out = tag->connectedLinks(TLNetworkNode::Downstream);
        QCOMPARE(in.size(), 1);
        QCOMPARE(out.size(), 1);
        const TLObjectID from = in.first()->fromPort()->id();
        const TLObjectID to = out.first()->toPort()->id();
        main->deleteObjects({tag->id()});
        QVERIFY(main->addFeatureLink(from, to));
        QVERIFY(WorkspaceSaver(&doc, theirs).save());
    }
    zyvtest::ScriptedRun run;
    run.extra.insert(QStringLiteral("ZYV_COMPARE_MIN_DISPLAY_MS"), QStringLiteral("20"));
    QVERIFY(run.run(QStringLiteral("zyvtrellan"), {QStringLiteral("--compare"), ours, theirs},
                    QJsonArray{QJsonObject{{"press", QJsonObject{{"node", "TagSource"}}}, {"in", "GraphicsView_Main"}},
                               QJsonObject{{"click", "Copy\nto Left"}}, QJsonObject{{"quit", 0}}},
                    QJsonArray{QJsonObject{{"match", "Replace selected components"}, {"answer", "No"}}}));
    QCOMPARE(run.stepErrors(), QStringList());
    QString informative;
    for (const QJsonObject& dialog : run.lines(QStringLiteral("dialogs.jsonl")))
        if (dialog.value("text").toString() == QLatin1String("Replace selected components on the left side?"))
            informative = dialog.value("informative").toString();
    QVERIFY2(informative.contains(QLatin1String("listed apart")), qPrintable(informative));
    const QString named = informative.section(QStringLiteral("<br>"), -1);
    QVERIFY2(named.contains(QLatin1String("NameTidier")) && named.contains(QLatin1String("MeasureArea")), qPrintable(informative));
    // The connections TagSource takes with it are not named: they go with it.
    QVERIFY2(!informative.contains(QLatin1String("TagSource")), qPrintable(informative));
}

namespace {

// The line of a file's element that holds the attribute text (the element's own attributes only).
QByteArray lineHolding(const QByteArray& text, const QByteArray& attribute)
{
    for (const QByteArray& line : text.split('\n'))
        if (line.contains(attribute))
            return line.trimmed();
    return QByteArray();
}

} // namespace

// Copy to Left in the running editor: MajorRoads, changed and moved on the right, chosen on the canvas and
// copied over. The left side's copy stands where the right side has it, the annotation attached to it stays
// attached, and undo gives the left side its own MajorRoads and annotation back as they were.
void TestCompareProgram::copyToLeftKeepsPlaceAndAnnotation()
{
    QTemporaryDir dir;
    const QByteArray sample = zyvtest::readAll(zyvtest::sourceDir() + QStringLiteral("/examples/sample.zqw"));
    QByteArray edited = sample;
    edited.replace(R"(name="MajorRoads" version="2" x="750" y="0")", R"(name="MajorRoads" version="2" x="760" y="-40")");
    edited.replace("@Value(lanes),&gt;=,3", "@Value(lanes),&gt;=,4");
    QVERIFY(edited != sample);
    const QString left = dir.filePath(QStringLiteral("left.zqw"));
    const QString right = dir.filePath(QStringLiteral("right.zqw"));
    const QString merged = dir.filePath(QStringLiteral("merged.zqw"));
    const QString undone = dir.filePath(QStringLiteral("undone.zqw"));
    const QString shown = dir.filePath(QStringLiteral("shown.zqw"));
    QVERIFY(zyvtest::writeAll(left, sample));
    QVERIFY(zyvtest::writeAll(right, edited));

    zyvtest::ScriptedRun run;
    run.extra.insert(QStringLiteral("ZYV_COMPARE_MIN_DISPLAY_MS"), QStringLiteral("20"));
    QVERIFY(run.run(QStringLiteral("zyvtrellan"), {QStringLiteral("--compare"), left, right},
                    // The left side as the canvas shows it (the canvas gives the nodes their sizes), before
                    // the merge.
                    QJsonArray{QJsonObject{{"press", QJsonObject{{"node", "MajorRoads"}}}, {"in", "GraphicsView_Main"}},
                               QJsonObject{{"menu", "File > Save As"}}, QJsonObject{{"click", "Copy\nto Left"}},
                               QJsonObject{{"menu", "File > Save As"}}, QJsonObject{{"menu", "Edit > Undo"}},
                               QJsonObject{{"menu", "File > Save As"}}, QJsonObject{{"quit", 0}}},
                    QJsonArray{QJsonObject{{"match", "Replace selected components"}, {"answer", "Yes"}},
                               QJsonObject{{"match", "Save As"}, {"answer", shown}},
                               QJsonObject{{"match", "Save As"}, {"answer", merged}},
                               QJsonObject{{"match", "Save As"}, {"answer", undone}}}));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.stepErrors(), QStringList());
    bool mergeRecorded = false;
    for (const QJsonObject& line : run.lines(QStringLiteral("compare.jsonl")))
        mergeRecorded = mergeRecorded || line.value("event").toString() == QLatin1String("merge");
    QVERIFY(mergeRecorded);

    // The merged left side: the right side's MajorRoads in the right side's place, still annotated.
    TLSuperDoc after;
    QVERIFY(WorkspaceLoader(&after, merged).loadFile(false, false, -1));
    TLTransformerNode* major = nullptr;
    for (TLTransformerNode* node : after.mainDocument()->transformerNodes())
        if (node->name() == QLatin1String("MajorRoads"))
            major = node;
    QVERIFY(major);
    QCOMPARE(major->location(), QPointF(760, -40));
    QCOMPARE(major->getParameterValue(QStringLiteral("TEST_CLAUSES")), QStringLiteral("@Value(lanes),>=,4"));
    int notes = 0;
    for (TLObject* object : after.mainDocument()->topLevelObjects())
        if (auto* note = dynamic_cast<TLAnnotationNode*>(object)) {
            ++notes;
            QCOMPARE(note->anchorID(), major->id());
        }
    QCOMPARE(notes, 1);

    // Undone: the left side's own MajorRoads and annotation, as saved before the merge.
    const QByteArray before = zyvtest::readAll(shown);
    const QByteArray back = zyvtest::readAll(undone);
    for (const QByteArray& attribute : {QByteArray(R"(name="MajorRoads")"), QByteArray("<annotation "),
                                        QByteArray("@Value(lanes),&gt;=")}) {
        QVERIFY2(!lineHolding(before, attribute).isEmpty(), attribute.constData());
        QCOMPARE(lineHolding(back, attribute), lineHolding(before, attribute));
    }
}

// Both comparison canvases paint all of their area in their side's background colour, also after the
// left one zoomed to its full extent: no part of them stays black.
void TestCompareProgram::canvasesPaintTheirWholeArea()
{
    QTemporaryDir dir;
    const QString left = dir.filePath(QStringLiteral("left.zqw"));
    const QString right = dir.filePath(QStringLiteral("right.zqw"));
    QVERIFY(writeSides(left, right));
    const QJsonObject leftSide{{"record", "beforeSuperDocView"}, {"image", true}};
    const QJsonObject rightSide{{"record", "afterSuperDocView"}, {"image", true}};
    zyvtest::ScriptedRun run;
    run.extra.insert(QStringLiteral("ZYV_COMPARE_MIN_DISPLAY_MS"), QStringLiteral("20"));
    QVERIFY(run.run(QStringLiteral("zyvtrellan"), {QStringLiteral("--compare"), left, right},
                    QJsonArray{leftSide, rightSide, QJsonObject{{"menu", "View > Zoom to Full Extent"}}, leftSide,
                               rightSide, QJsonObject{{"quit", 0}}}));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.stepErrors(), QStringList());
    QList<QJsonObject> sides = run.recorded(QStringLiteral("beforeSuperDocView"));
    sides += run.recorded(QStringLiteral("afterSuperDocView"));
    QCOMPARE(sides.size(), 4);
    for (const QJsonObject& side : std::as_const(sides)) {
        QVERIFY(side.value("visible").toBool());
        const QJsonObject image = side.value("image").toObject();
        QVERIFY2(image.value("dark").toDouble(1) < 0.01,
                 qPrintable(QStringLiteral("%1 at step %2: %3 black")
                                .arg(side.value("record").toString())
                                .arg(side.value("step").toInt())
                                .arg(image.value("dark").toDouble())));
    }
    // Zoomed to its full extent, the left canvas shows mostly its own background.
    const QJsonArray zoomed = run.recorded(QStringLiteral("beforeSuperDocView")).last().value("image").toObject()
                                  .value("colours").toArray();
    QCOMPARE(zoomed.first().toArray().first().toString(), QStringLiteral("#fffafbfc"));
}

// The toolbar's buttons as a user presses them: "Nav" hides both navigators and shows them again; in the
// "Filter Changes" dialog, ticking only "Transformers" leaves the transformer cards (the filter button shows
// it filters), and a name typed filters the cards once it has been still for a moment, the change counter
// following once ("c": the added Counter, not the AttributeManager whose parameter changed).
void TestCompareProgram::filterAndNavigatorButtons()
{
    QTemporaryDir dir;
    const QString left = dir.filePath(QStringLiteral("left.zqw"));
    const QString right = dir.filePath(QStringLiteral("right.zqw"));
    QVERIFY(writeSides(left, right));
    const QJsonObject leftNavigator{{"record", "beforeNavigator"}};
    const QJsonObject rightNavigator{{"record", "afterNavigator"}};
    const QJsonObject cards{{"record", "beforeDiffSummaryCardView"}};
    const QJsonObject total{{"record", "lblTotalChanges"}};
    zyvtest::ScriptedRun run;
    run.extra.insert(QStringLiteral("ZYV_COMPARE_MIN_DISPLAY_MS"), QStringLiteral("20"));
    const QJsonArray script{
        leftNavigator, rightNavigator, QJsonObject{{"click", "Nav"}}, leftNavigator, rightNavigator,
        QJsonObject{{"click", "Nav"}}, leftNavigator, rightNavigator, cards,
        QJsonObject{{"click", "qpbDiffSummaryFilterBtn"}},
        // Every kind unticked, then the third one shown ticked: "Transformers".
        QJsonObject{{"click", "selectAll"}}, QJsonObject{{"focus", "selectionList"}}, QJsonObject{{"key", "Home"}},
        QJsonObject{{"key", "Down"}}, QJsonObject{{"key", "Down"}}, QJsonObject{{"key", "Space"}}, cards, total,
        // The filter's timer runs out while the next step waits.
        QJsonObject{{"focus", "compNameLineEdit"}}, QJsonObject{{"type", "c"}, {"wait", 300}}, cards, total,
        QJsonObject{{"click", "Close"}}, QJsonObject{{"quit", 0}}};
    QVERIFY(run.run(QStringLiteral("zyvtrellan"), {QStringLiteral("--compare"), left, right}, script));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.stepErrors(), QStringList());

    for (const QString& name : {QStringLiteral("beforeNavigator"), QStringLiteral("afterNavigator")}) {
        QList<bool> shown;
        for (const QJsonObject& line : run.recorded(name))
            shown.append(line.value("visible").toBool());
        QCOMPARE(shown, (QList<bool>{true, false, true}));
    }

    const QList<QJsonObject> views = run.recorded(QStringLiteral("beforeDiffSummaryCardView"));
    QCOMPARE(views.size(), 3);
    const auto items = [](const QJsonObject& line) {
        QStringList out;
        for (const QJsonValue& item : line.value("items").toArray())
            out.append(item.toString());
        return out;
    };
    // Unfiltered: every group (the kinds of custom transformers too, as the type list keeps them ticked).
    QVERIFY2(items(views[0]).contains(QStringLiteral("Readers (0/0)")), qPrintable(items(views[0]).join('|')));
    QVERIFY(items(views[0]).contains(QStringLiteral("Transformers (2/2)")));
    const QStringList transformersOnly = items(views[1]);
    QVERIFY2(transformersOnly.contains(QStringLiteral("Transformers (2/2)")), qPrintable(transformersOnly.join('|')));
    QVERIFY(!transformersOnly.contains(QStringLiteral("Readers (0/0)")));
    QVERIFY(!transformersOnly.contains(QStringLiteral("Junctions (0/0)")));
    QVERIFY2(items(views[2]).contains(QStringLiteral("Transformers (1/2)")), qPrintable(items(views[2]).join('|')));

    const QList<QJsonObject> totals = run.recorded(QStringLiteral("lblTotalChanges"));
    QCOMPARE(totals.size(), 2);
    QCOMPARE(totals[0].value("texts").toArray().first().toString(), QStringLiteral("2/2\nChanges"));
    QCOMPARE(totals[1].value("texts").toArray().first().toString(), QStringLiteral("1/2\nChanges"));

    const QList<QJsonObject> lines = run.lines(QStringLiteral("compare.jsonl"));
    QList<int> filters;
    for (const QJsonObject& filter : compareEvents(lines, "filter")) {
        filters.append(filter.value("filters").toInt());
        QCOMPARE(filter.value("icon").toString(), QStringLiteral(":/images/filter_on.svg"));
    }
    // Unticked: the two kinds of custom transformers stay ticked, out of sight, and no name is typed;
    // then "Transformers"; then a name.
    QCOMPARE(filters, (QList<int>{3, 4, 3}));
    int byName = 0;
    for (const QJsonObject& counts : compareEvents(lines, "counts"))
        byName += counts.value("shown").toInt() == 1 ? 1 : 0;
    QCOMPARE(byName, 1);
}

// The property comparison of a changed transformer, as a user reaches it: a double click on the node on
// the right canvas shows both sides with the changed parameter highlighted; on the left canvas the
// dialog's Edit... opens the transformer's own dialog, whose change is one undo step (the clicks move
// nothing), the comparison is made again and shows the transformer identical, its dialog opens again
// on it; undo brings the difference back.
void TestCompareProgram::propertyDialogEditsTheLeftSide()
{
    QTemporaryDir dir;
    const QByteArray sample = zyvtest::readAll(zyvtest::sourceDir() + QStringLiteral("/examples/sample.zqw"));
    QByteArray edited = sample;
    edited.replace(R"(name="MISSING_INPUT_ATTR_HANDLING" value="KEEP")", R"(name="MISSING_INPUT_ATTR_HANDLING" value="REJECT")");
    QVERIFY(edited != sample);
    const QString left = dir.filePath(QStringLiteral("left.zqw"));
    const QString right = dir.filePath(QStringLiteral("right.zqw"));
    QVERIFY(zyvtest::writeAll(left, sample));
    QVERIFY(zyvtest::writeAll(right, edited));

    zyvtest::ScriptedRun run;
    run.extra.insert(QStringLiteral("ZYV_COMPARE_MIN_DISPLAY_MS"), QStringLiteral("20"));
    const QJsonObject lane{{"node", "LaneKilometres"}};
    QVERIFY(run.run(QStringLiteral("zyvtrellan"), {QStringLiteral("--compare"), left, right},
                    QJsonArray{QJsonObject{{"doubleclick", lane}, {"in", "afterSuperDocView"}},
                               QJsonObject{{"doubleclick", lane}, {"in", "beforeSuperDocView"}},
                               QJsonObject{{"record", "workspace"}}, QJsonObject{{"menu", "Edit > Undo"}},
                               QJsonObject{{"record", "workspace"}}, QJsonObject{{"quit", 0}}},
                    QJsonArray{QJsonObject{{"match", "Properties Comparison"}, {"answer", "Close"}},
                               QJsonObject{{"match", "Properties Comparison"}, {"answer", "Edit..."}},
                               QJsonObject{{"match", "Edit 'LaneKilometres' Parameters"},
                                           {"answer", "Ok"},
                                           {"values", QJsonObject{{"MISSING_INPUT_ATTR_HANDLING", "REJECT"}}}},
                               QJsonObject{{"match", "Properties Comparison"}, {"answer", "Close"}}}));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.stepErrors(), QStringList());

    QList<QJsonObject> comparisons;
    QList<QJsonObject> parameterDialogs;
    for (const QJsonObject& dialog : run.lines(QStringLiteral("dialogs.jsonl"))) {
        QVERIFY2(dialog.value("scripted").toBool(), qPrintable(dialog.value("title").toString()));
        if (dialog.value("title").toString() == QLatin1String("'LaneKilometres' Properties Comparison"))
            comparisons.append(dialog);
        else if (dialog.value("title").toString() == QLatin1String("Edit 'LaneKilometres' Parameters"))
            parameterDialogs.append(dialog);
    }
    QCOMPARE(comparisons.size(), 3);
    QCOMPARE(parameterDialogs.size(), 1);
    // Both double clicks show both sides, the changed parameter highlighted on each.
    const QString changed = QStringLiteral("MISSING_INPUT_ATTR_HANDLING");
    for (int shown : {0, 1}) {
        const QJsonObject sides = comparisons.at(shown).value("values").toObject();
        const QJsonObject before = sides.value("beforeDiffPropView").toObject();
        const QJsonObject after = sides.value("afterDiffPropView").toObject();
        QCOMPARE(zyvtest::ScriptedRun::texts(before.value("highlighted")), QStringList{changed});
        QCOMPARE(zyvtest::ScriptedRun::texts(after.value("highlighted")), QStringList{changed});
        QCOMPARE(before.value("values").toObject().value(changed).toString(), QStringLiteral("KEEP"));
        QCOMPARE(after.value("values").toObject().value(changed).toString(), QStringLiteral("REJECT"));
    }
    QCOMPARE(comparisons.at(0).value("answer").toString(), QStringLiteral("Close"));
    QCOMPARE(comparisons.at(1).value("answer").toString(), QStringLiteral("Edit..."));
    // After the edit: compared again, the dialog opens again on the now identical transformer.
    const QJsonObject identical = comparisons.at(2).value("values").toObject().value("DiffPropView").toObject();
    QCOMPARE(zyvtest::ScriptedRun::texts(identical.value("highlighted")), QStringList());
    QCOMPARE(identical.value("values").toObject().value(changed).toString(), QStringLiteral("REJECT"));

    QList<int> modified;
    for (const QJsonObject& line : compareEvents(run.lines(QStringLiteral("compare.jsonl")), "comparison"))
        modified.append(line.value("counts").toObject().value("transformers").toObject().value("modified").toInt());
    QCOMPARE(modified, (QList<int>{1, 0, 1}));

    const QList<QJsonObject> workspaces = run.recorded(QStringLiteral("workspace"));
    QCOMPARE(workspaces.size(), 2);
    QCOMPARE(zyvtest::ScriptedRun::texts(workspaces.at(0).value("undo")),
             QStringList{"Update 'Missing Input Attributes' for 'LaneKilometres'"});
    QCOMPARE(zyvtest::ScriptedRun::texts(workspaces.at(1).value("undo")), QStringList());
}

// The property comparison of other kinds, as a user reaches them: a double click on the reader feature
// type on the right canvas shows its user attributes tab marked on both sides (one attribute more on
// the right); the summary's card of an added user parameter, chosen with the keys and opened with
// Return, shows the parameter's definition.
void TestCompareProgram::propertyDialogsOfOtherKinds()
{
    QTemporaryDir dir;
    const QString sample = zyvtest::sourceDir() + QStringLiteral("/examples/sample.zqw");
    const QString left = dir.filePath(QStringLiteral("left.zqw"));
    const QString right = dir.filePath(QStringLiteral("right.zqw"));
    QVERIFY(QFile::copy(sample, left));
    {
        TLSuperDoc doc;
        QVERIFY(WorkspaceLoader(&doc, sample).loadFile(false, false, -1));
        TLMainDoc* main = doc.mainDocument();
        TLRecordNode* roads = nullptr;
        for (TLRecordNode* node : main->recordNodeMgr()->getList())
            if (node->name() == QLatin1String("roads"))
                roads = node;
        QVERIFY(roads);
        roads->recordFeatureType()->addAttribute(
            zqw::AttributeDef{QStringLiteral("width"), QStringLiteral("zyv_real64"), {}, {}});
        TLParameterDef definition;
        definition.name = QStringLiteral("MIN_LANES");
        definition.guiType = QStringLiteral("INTEGER");
        definition.prompt = QStringLiteral("Fewest lanes:");
        definition.kind = kUserParameter;
        main->globalParameterManager()->addGlobalParameter(nullptr, definition.name, QString(), -1, definition, 0,
                                                          nullptr, QStringLiteral("3"));
        QVERIFY(WorkspaceSaver(&doc, right).save());
    }

    zyvtest::ScriptedRun run;
    run.extra.insert(QStringLiteral("ZYV_COMPARE_MIN_DISPLAY_MS"), QStringLiteral("20"));
    QVERIFY(run.run(QStringLiteral("zyvtrellan"), {QStringLiteral("--compare"), left, right},
                    QJsonArray{QJsonObject{{"doubleclick", QJsonObject{{"node", "roads"}}}, {"in", "afterSuperDocView"}},
                               QJsonObject{{"focus", "afterDiffSummaryCardView"}},
                               QJsonObject{{"record", "afterDiffSummaryCardView"}}, QJsonObject{{"quit", 0}}},
                    QJsonArray{QJsonObject{{"match", "Properties Comparison"}, {"answer", "Close"}, {"repeat", true}}}));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.stepErrors(), QStringList());
    const QList<QJsonObject> dialogs = run.lines(QStringLiteral("dialogs.jsonl"));
    QCOMPARE(dialogs.size(), 1);
    QCOMPARE(dialogs.first().value("title").toString(), QStringLiteral("'roads' Properties Comparison"));
    const QJsonObject sides = dialogs.first().value("values").toObject();
    for (const char* side : {"beforeDiffPropView", "afterDiffPropView"})
        QCOMPARE(sides.value(side).toObject().value("markedTabs").toArray(), QJsonArray{1});

    // The cards of the right side: the user parameter's card, two rows below the top.
    const QStringList cards =
        zyvtest::ScriptedRun::texts(run.recorded(QStringLiteral("afterDiffSummaryCardView")).first().value("items"));
    const int userCard = cards.indexOf(QStringLiteral("[MIN_LANES] Fewest lanes"));
    QVERIFY2(userCard > 0, qPrintable(cards.join(QLatin1String(" | "))));

    zyvtest::ScriptedRun keys;
    keys.extra.insert(QStringLiteral("ZYV_COMPARE_MIN_DISPLAY_MS"), QStringLiteral("20"));
    QJsonArray steps{QJsonObject{{"focus", "afterDiffSummaryCardView"}}};
    for (int row = 0; row < userCard; ++row)
        steps.append(QJsonObject{{"key", "Down"}});
    steps.append(QJsonObject{{"key", "Return"}});
    steps.append(QJsonObject{{"quit", 0}});
    QVERIFY(keys.run(QStringLiteral("zyvtrellan"), {QStringLiteral("--compare"), left, right}, steps,
                     QJsonArray{QJsonObject{{"match", "Properties Comparison"}, {"answer", "Close"}}}));
    QCOMPARE(keys.exitCode, 0);
    const QList<QJsonObject> opened = keys.lines(QStringLiteral("dialogs.jsonl"));
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first().value("title").toString(), QStringLiteral("'[MIN_LANES] Fewest lanes' Properties Comparison"));
    const QJsonObject added = opened.first().value("values").toObject().value("DiffPropView").toObject();
    QCOMPARE(added.value("values").toObject().value("PARAMETER_NAME").toString(), QStringLiteral("MIN_LANES"));
    QCOMPARE(added.value("values").toObject().value("PARAMETER_TYPE").toString(), QStringLiteral("INTEGER"));
}

ZYV_TEST_MAIN(TestCompareProgram)
#include "tst_compareprogram.moc"
