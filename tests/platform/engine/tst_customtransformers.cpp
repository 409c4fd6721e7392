// Custom transformers in a run: a linked one runs the definition file the lookup finds (the user's
// transformer folder, then the workspace's own folder), at the instance's version and with the
// instance's values of the published parameters, as an embedded one runs its copy.
#include "zyvenginefixture.h"
#include "zyvtest.h"

#include "catalogue/linkedtransformerlookup.h"
#include "catalogue/resourcedirectories.h"
#include "catalogue/transformercfg.h"
#include "catalogue/transformermgr.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/workspaceloader.h"
#include "wsmodel/workspacesaver.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace zyvenginetest;

namespace {

// Serves as the transformer's type, as the name inside its definition and, with .zqx added, as the
// usual name of the definition file. As the first step of a chain its instance is called
// NameTidier_2 in the log.
const QString kTidier = QStringLiteral("NameTidier");

// The body of most definitions here. Changing name to "Upper" or "Lower" leaves a mark in the
// output that tells which definition, or which version of it, was run.
Step caseStep(const QString& change)
{
    return {QStringLiteral("CaseChanger"), {{QStringLiteral("CASE_ATTRS"), QStringLiteral("name")}, {QStringLiteral("CASE_CHANGE"), change}}};
}

// The attribute tag is kept for the test of published parameters, whose definition creates it. In
// the other tests no feature has it, and no column for it is written.
Step keepNames()
{
    return {QStringLiteral("AttributeKeeper"), {{QStringLiteral("KEEP_ATTRS"), QStringLiteral("id name tag")}}};
}

// The roads' ids and names as the writer writes them, each name passed through `name`.
QByteArray roadNames(const std::function<QString(const QString&)>& name)
{
    // The order and the ids follow kRoadsCsv. The names hold no commas or quotes, so they are
    // joined without CSV quoting.
    QByteArray out = "id,name\n";
    int id = 1;
    for (const char* road : {"Harbour Road", "Mill Lane", "Ridge Way", "Station Street", "Old Quarry Track"})
        out += QByteArray::number(id++) + ',' + name(QString::fromLatin1(road)).toUtf8() + '\n';
    return out;
}

} // namespace

// The tests place definition files in two folders, the user's transformer folder and the test's
// own folder(), which holds the workspace. They then run a chain and tell from the result or the
// log which definition was used. The editor's side, exporting a definition and looking one up, is
// called directly.
class TestCustomTransformers : public RuleTest
{
    Q_OBJECT

private:
    // Definitions written here are to be found by the engine program, so it has to arrive at the
    // same folder as this test process does.
    QString userFolder() const { return ZYV_userResourceDirectory(ResourceType::Transformer); }

    // The chain roads -> the linked NameTidier (at `version`) -> AttributeKeeper -> result.csv.
    Chain linkedChain(int version = 1, const Parameters& values = {}) const
    {
        // The version belongs to the step, that is, to the instance. The definition file may hold
        // other versions, and linkedDefinitionRuns() relies on that.
        Step tidier{kTidier, values};
        tidier.version = version;
        Chain chain = chainOf({tidier, keepNames()});
        chain.linkedTransformers = {kTidier};
        return chain;
    }

private Q_SLOTS:
    // Qt Test calls this after each test function and after each row of its data. The user's
    // folder is searched before the workspace's, so a definition left there would be taken by the
    // next row in place of its own.
    void cleanup()
    {
        QDir(userFolder()).removeRecursively();
    }

    // Where the definition is looked for and which one is taken.
    void linkedDefinitionRuns_data()
    {
        QTest::addColumn<QStringList>("files"); // "<user|workspace>/<file name>:<Upper|Lower>[,<v2 change>]"
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("expected"); // Upper or Lower
        QTest::newRow("the user's folder") << QStringList{"user/NameTidier.zqx:Upper"} << 1 << "Upper";
        QTest::newRow("the workspace's folder") << QStringList{"workspace/NameTidier.zqx:Lower"} << 1 << "Lower";
        QTest::newRow("the user's folder before the workspace's")
            << QStringList{"workspace/NameTidier.zqx:Lower", "user/NameTidier.zqx:Upper"} << 1 << "Upper";
        // The definition is recognised by the name inside the file, not by the file's name. The
        // file aaa.zqx holds a transformer called Other and must be passed over, although it comes
        // first by name.
        QTest::newRow("a file of another name") << QStringList{"user/aaa.zqx:Upper", "user/tidy copy.zqx:Lower"} << 1 << "Lower";
        QTest::newRow("downloaded") << QStringList{"user/Pellox/NameTidier.zqx:Upper"} << 1 << "Upper";
        // "Upper,Lower" writes one file with version 1 changing to upper case and version 2 to
        // lower case. This row and the next use the same file and differ in the instance's
        // version.
        QTest::newRow("the instance's version, not the newest") << QStringList{"user/NameTidier.zqx:Upper,Lower"} << 1 << "Upper";
        QTest::newRow("a newer version") << QStringList{"user/NameTidier.zqx:Upper,Lower"} << 2 << "Lower";
    }

    void linkedDefinitionRuns()
    {
        QFETCH(QStringList, files);
        QFETCH(int, version);
        QFETCH(QString, expected);
        for (const QString& file : std::as_const(files)) {
            const qsizetype colon = file.lastIndexOf(QLatin1Char(':'));
            QString path = file.left(colon);
            // The folder word is cut off and its slash kept: "user/NameTidier.zqx" becomes the
            // user folder plus "/NameTidier.zqx". The 4 and the 9 are the lengths of "user" and
            // "workspace".
            path = path.startsWith(QLatin1String("user/")) ? userFolder() + path.mid(4) : folder() + path.mid(9);
            QList<DefinitionVersion> versions;
            // Versions are numbered from 1 in the order of the changes listed after the colon.
            int number = 1;
            for (const QString& change : file.mid(colon + 1).split(QLatin1Char(',')))
                versions.append({number++, {caseStep(change)}, {}});
            // "aaa.zqx" holds another transformer: it is passed over.
            writeFile(path, definitionFile(path.endsWith(QLatin1String("aaa.zqx")) ? QStringLiteral("Other") : kTidier, versions));
        }
        QString log;
        const QByteArray written = runChain(folder(), linkedChain(version), kRoadsCsv, &log);
        QVERIFY2(log.startsWith(QStringLiteral("exit 0\n")), qPrintable(log));
        // The expected names are worked out from the originals, so a run that used no definition
        // at all would fail too, its names being in mixed case.
        QCOMPARE(written, roadNames([&](const QString& name) { return expected == QLatin1String("Upper") ? name.toUpper() : name.toLower(); }));
    }

    // The instance's values of the published parameters reach the definition; the definition's default
    // serves an instance without one.
    void publishedParametersTakeTheInstancesValues_data()
    {
        QTest::addColumn<bool>("linked");
        QTest::addColumn<Parameters>("values");
        QTest::addColumn<QString>("expected");
        const Parameters chosen{{QStringLiteral("TAG"), QStringLiteral("chosen")}};
        QTest::newRow("linked, the instance's value") << true << chosen << "chosen";
        QTest::newRow("linked, the definition's default") << true << Parameters{} << "fallback";
        QTest::newRow("embedded, the instance's value") << false << chosen << "chosen";
        QTest::newRow("embedded, the copy's value") << false << Parameters{} << "fallback";
    }

    // Runs the same one-step body, which writes $(TAG) into the attribute tag, once from a
    // definition file and once from a copy in the workspace. An instance without a value must get
    // "fallback" in both forms.
    void publishedParametersTakeTheInstancesValues()
    {
        QFETCH(bool, linked);
        QFETCH(Parameters, values);
        QFETCH(QString, expected);
        const Step tag{QStringLiteral("AttributeCreator"), {{QStringLiteral("NEW_ATTRIBUTES"), QStringLiteral("tag,$(TAG)")}}};
        Chain chain = linkedChain(1, values);
        if (linked) {
            writeFile(userFolder() + QStringLiteral("/NameTidier.zqx"),
                      definitionFile(kTidier, {{1, {tag}, {{QStringLiteral("TAG"), QStringLiteral("fallback")}}}}));
        } else {
            // linkedChain() has marked the type as linked. The mark is removed here so that the
            // embedded copy given next is what the instance refers to.
            chain.linkedTransformers.clear();
            chain.customTransformers = {{kTidier, {tag}}};
            // The embedded form of the published parameter: its value is kept with the copy, as
            // the linked form keeps it with the version in the file.
            chain.customGlobals.insert(kTidier, {{QStringLiteral("TAG"), QStringLiteral("fallback")}});
        }
        // Only id and tag are written, which leaves the roads' names out of the comparison.
        chain.writerAttributes = {QStringLiteral("id"), QStringLiteral("tag")};
        QString log;
        const QByteArray written = runChain(folder(), chain, kRoadsCsv, &log);
        QVERIFY2(log.startsWith(QStringLiteral("exit 0\n")), qPrintable(log));
        QByteArray wanted = "id,tag\n";
        for (int id = 1; id <= 5; ++id)
            wanted += QByteArray::number(id) + ',' + expected.toUtf8() + '\n';
        QCOMPARE(written, wanted);
    }

    // A definition that cannot be found, or lacks the instance's version, refuses the run before it reads
    // anything, saying where it looked and what it found.
    void missingDefinitionRefusesTheRun_data()
    {
        // In the reasons, %1 stands for the user's folder and %2 for the workspace's; the test
        // function puts in the real paths.
        QTest::addColumn<bool>("file");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no file") << false << "its definition NameTidier.zqx is in none of the folders %1, %1/Pellox, %2";
        QTest::newRow("no such version") << true << "its definition %1/NameTidier.zqx holds no version 3";
    }

    void missingDefinitionRefusesTheRun()
    {
        QFETCH(bool, file);
        QFETCH(QString, reason);
        // The file holds version 1 only, while the chain below asks for version 3. So the same
        // instance meets no file in one row and a file without its version in the other.
        if (file)
            writeFile(userFolder() + QStringLiteral("/NameTidier.zqx"), definitionFile(kTidier, {{1, {caseStep(QStringLiteral("Upper"))}, {}}}));
        // An earlier result is put where the chain writes. Finding it unchanged afterwards shows
        // that the refused run did not open, empty or replace its output.
        writeFile(folder() + QStringLiteral("/out/result.csv"), "earlier\n");
        QString log;
        const QByteArray written = runChain(folder(), linkedChain(3), kRoadsCsv, &log);
        QVERIFY2(log.startsWith(QStringLiteral("exit 1\n")), qPrintable(log));
        // The refusal must come before the first reader starts, not once features reach the
        // transformer.
        QVERIFY2(!log.contains(QStringLiteral("Reading source dataset")), qPrintable(log));
        QCOMPARE(written, QByteArray("earlier\n"));
        // The message names the folders in cleaned form, so they are cleaned here as well.
        // replace() accepts a reason without %2, as in the second row, where QString::arg() would
        // warn about the absent marker.
        const QString user = QDir::cleanPath(userFolder());
        QVERIFY2(log.contains(QStringLiteral("ws.zqw: Transformer 'NameTidier_2' (NameTidier) cannot run in this engine: ")
                              + QString(reason).replace(QLatin1String("%1"), user).replace(QLatin1String("%2"), QDir::cleanPath(folder()))),
                 qPrintable(log));
        QVERIFY2(log.endsWith(QStringLiteral("Translation FAILED.\n")), qPrintable(log));
    }

    // The way a user gets there: the sample's NameTidier exported as a linked definition into the user's
    // folder, its instance made linked and the workspace saved, as the editor does; the run writes what
    // the embedded form writes.
    void exportedLinkedDefinitionRunsAsTheEmbeddedOne()
    {
        const QString examples = zyvtest::sourceDir() + QStringLiteral("/examples");
        // QFile::copy() does not create folders, so the target has to exist first.
        QVERIFY(QDir().mkpath(folder() + QStringLiteral("/data")));
        for (const QString& data : {QStringLiteral("roads.csv"), QStringLiteral("parks.geojson")})
            QVERIFY(QFile::copy(examples + QStringLiteral("/data/") + data, folder() + QStringLiteral("/data/") + data));
        const QString embedded = folder() + QStringLiteral("/embedded.zqw");
        QVERIFY(QFile::copy(examples + QStringLiteral("/sample.zqw"), embedded));
        // The embedded form is run first, and its output is the measure for the linked one.
        const EngineResult before = runEngine({embedded}, folder());
        QCOMPARE(before.exitCode, 0);
        const QByteArray expected = readFile(folder() + QStringLiteral("/output/parks_tagged.geojson"));
        // Makes sure the comparison at the end has real content: two empty or absent outputs would
        // also be equal.
        QVERIFY(expected.contains("\"name\":\"Riverside Meadow\""));
        // Both runs write to the same path. Without removing the first output, a second run that
        // wrote nothing would be compared with the first one's file and pass.
        QVERIFY(QDir(folder() + QStringLiteral("/output")).removeRecursively());

        // The catalogue of this test process gets the same user folder as the lookup, so that the
        // export goes there and the reload picks it up.
        TransformerMgr& catalogue = TransformerMgr::instance();
        catalogue.setFolders(zyvtest::sourceDir() + QStringLiteral("/data/catalogue"), userFolder());
        const QString linked = folder() + QStringLiteral("/linked.zqw");
        {
            // The block ends the life of the document, the loader and the saver before the saved
            // file is read back and run.
            TLSuperDoc superDoc;
            WorkspaceLoader loader(&superDoc, embedded);
            QVERIFY(loader.loadFile(true, false, -1));
            TLSubDoc* sub = superDoc.subDocument(kTidier);
            QVERIFY(sub);
            const TLSuperDoc::ZQXConversion exported =
                superDoc.convertToZQX(kTidier, kTidier, QStringLiteral("Names"), QStringLiteral("Linked Always"), QString(), false);
            QVERIFY2(exported.written, qPrintable(exported.error));
            // The export chooses the path itself. It must lie directly in the user's folder, or
            // the lookup of the second run could miss it.
            QCOMPARE(QFileInfo(exported.path).absolutePath(), QDir(userFolder()).absolutePath());
            // The definition has just been written, so the catalogue reads its folders again
            // before the instances ask for their linked replacement.
            catalogue.reloadTransformers();
            for (TLTransformerNode* node : superDoc.primaryDocument()->transformerNodes()) {
                // Instances are recognised by the sub-document they refer to, so this loop has to
                // run while the sub-document is still there.
                if (node->subDocument() != sub)
                    continue;
                std::unique_ptr<TransformerCfg> cfg = node->transformerCfg()->linkedReplacement(kTidier);
                QVERIFY(cfg);
                node->setTransformerKind(TLTransformerNode::LinkedCustomTransformer);
                // The node takes over the new configuration; cfg is empty after the move and must
                // not be used again.
                node->setTransformerCfg(std::move(cfg), true, true);
            }
            // Comes after the instances have been switched to the linked kind, so that none still
            // depends on the embedded copy. From here on sub must not be used.
            superDoc.removeSubDocument(sub);
            WorkspaceSaver saver(&superDoc, linked, false, QString());
            QVERIFY2(saver.saveCurrentVersionOnly(true), qPrintable(saver.errorString()));
        }
        const QByteArray saved = readFile(linked);
        // The saved file must show the instance as linked, here as kind 1, and hold no
        // sub-document. Otherwise the run below might use an embedded copy and prove nothing about
        // the definition file.
        QVERIFY(saved.contains("type=\"NameTidier\" name=\"NameTidier\" kind=\"1\""));
        QVERIFY(!saved.contains("role=\"sub\""));

        const EngineResult after = runEngine({linked}, folder());
        QVERIFY2(after.exitCode == 0, qPrintable(after.output));
        QVERIFY2(after.output.contains(QStringLiteral("Translation was SUCCESSFUL")), qPrintable(after.output));
        QCOMPARE(readFile(folder() + QStringLiteral("/output/parks_tagged.geojson")), expected);
    }

    // Ports meet the definition's input and output nodes (here "Input" and "Output") by name without
    // regard to case, as the general SubDocumentTransformer's catalogue ports INPUT and OUTPUT do.
    void portsMeetTheDefinitionWithoutRegardToCase_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("ports");
        QTest::newRow("SubDocumentTransformer's ports") << "SubDocumentTransformer" << "INPUT/OUTPUT";
        QTest::newRow("an embedded instance's") << "NameTidier" << "input/OutPut";
        QTest::newRow("a linked instance's") << "linked" << "INPUT/OUTPUT";
    }

    // Runs the same upper-casing body through three kinds of instance whose port names differ from
    // the definition's "Input" and "Output" in case alone.
    void portsMeetTheDefinitionWithoutRegardToCase()
    {
        QFETCH(QString, type);
        QFETCH(QString, ports);
        // "linked" is a mark in the test data, not a transformer type; such a row uses NameTidier
        // with a definition file. The other two rows use an embedded copy.
        Step tidier{type == QLatin1String("linked") ? kTidier : type};
        // The general transformer has no definition tied to its type, so this parameter names the
        // one to run.
        if (type == QLatin1String("SubDocumentTransformer"))
            tidier.parameters = {{QStringLiteral("SUB_DOC_NAME"), kTidier}};
        // The text before the slash is the input port and the text after it the output port:
        // "input/OutPut" gives "input" and "OutPut".
        tidier.inputs = {ports.section(QLatin1Char('/'), 0, 0)};
        tidier.outputs = {ports.section(QLatin1Char('/'), 1, 1)};
        Chain chain = chainOf({tidier, keepNames()});
        if (type == QLatin1String("linked")) {
            chain.linkedTransformers = {kTidier};
            writeFile(userFolder() + QStringLiteral("/NameTidier.zqx"), definitionFile(kTidier, {{1, {caseStep(QStringLiteral("Upper"))}, {}}}));
        } else {
            chain.customTransformers = {{kTidier, {caseStep(QStringLiteral("Upper"))}}};
        }
        QString log;
        const QByteArray written = runChain(folder(), chain, kRoadsCsv, &log);
        QVERIFY2(log.startsWith(QStringLiteral("exit 0\n")), qPrintable(log));
        QCOMPARE(written, roadNames([](const QString& name) { return name.toUpper(); }));
        // A port that met no node would show up as a warning, as the next test expects, so no
        // warnings means that both ports were matched.
        QVERIFY2(log.contains(QStringLiteral("SUCCESSFUL with 0 warning(s)")), qPrintable(log));
    }

    // Features at a port the definition has no node for are named in a warning.
    void featuresAtAPortTheDefinitionLacksAreNamed()
    {
        // An input the definition does not have, fed by a second reader; the output it has is written.
        Step extraInput{kTidier};
        extraInput.inputs = {QStringLiteral("Input"), QStringLiteral("Extra")};
        Chain chain = chainOf({extraInput, keepNames()});
        chain.customTransformers = {{kTidier, {caseStep(QStringLiteral("Upper"))}}};
        // Connects the second reader to the first step of the chain; the log below shows its
        // features arriving at the port Extra.
        chain.secondStep = 0;
        chain.secondSource = QStringLiteral("more.csv");
        chain.secondFeatureType = QStringLiteral("more");
        writeFile(folder() + QStringLiteral("/more.csv"), "id,name\n7,a\n8,b\n");
        QString log;
        QByteArray written = runChain(folder(), chain, kRoadsCsv, &log);
        QVERIFY2(log.startsWith(QStringLiteral("exit 0\n")), qPrintable(log));
        // The two features from more.csv, ids 7 and 8, must not be in the result, while the five
        // roads go through as usual.
        QCOMPARE(written, roadNames([](const QString& name) { return name.toUpper(); }));
        QVERIFY2(log.contains(QStringLiteral("NameTidier_2: 2 feature(s) reached the input port 'Extra', which the definition "
                                             "'NameTidier' has no input for; they are not processed")),
                 qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("SUCCESSFUL with 1 warning(s)")), qPrintable(log));

        // An output the instance does not have.
        Step otherOutput{kTidier};
        // The definition sends its features to "Output", but the instance has a port called
        // "Tidied" only. All five roads are dropped there, with one warning that counts them, and
        // the run still succeeds.
        otherOutput.outputs = {QStringLiteral("Tidied")};
        chain = chainOf({otherOutput});
        chain.customTransformers = {{kTidier, {caseStep(QStringLiteral("Upper"))}}};
        written = runChain(folder(), chain, kRoadsCsv, &log);
        QVERIFY2(log.startsWith(QStringLiteral("exit 0\n")), qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("NameTidier_2: 5 feature(s) reached the output 'Output' of the definition "
                                             "'NameTidier', which the transformer has no port for; they are not passed on")),
                 qPrintable(log));
    }

    // The editor finds a definition through the same lookup, in the same order.
    void lookupOrder()
    {
        // The second folder ends in a slash on purpose: the search list below gives it without
        // one.
        const QStringList users{folder() + QStringLiteral("/a"), folder() + QStringLiteral("/b/")};
        // Each user folder is followed at once by its own subfolder for downloads, and the
        // workspace's folder comes last.
        QCOMPARE(LinkedTransformerLookup::searchFolders(folder() + QStringLiteral("/ws"), users),
                 (QStringList{folder() + "/a", folder() + "/a/Pellox", folder() + "/b", folder() + "/b/Pellox", folder() + "/ws"}));
        // Nothing has been written yet and the folders do not even exist; the lookup must answer
        // with no result and not fail.
        QVERIFY(!LinkedTransformerLookup::find(kTidier, folder() + QStringLiteral("/ws"), users));
        writeFile(folder() + QStringLiteral("/ws/NameTidier.zqx"), definitionFile(kTidier, {{1, {caseStep("Upper")}, {}}}));
        // This file has another name, lies in a subfolder and belongs to the second user folder,
        // yet it must win over the properly named one beside the workspace. The order of the
        // folders decides, not the file name.
        writeFile(folder() + QStringLiteral("/b/Pellox/x.zqx"), definitionFile(kTidier, {{4, {caseStep("Upper")}, {}}}));
        const auto found = LinkedTransformerLookup::find(kTidier, folder() + QStringLiteral("/ws"), users);
        QVERIFY(found);
        QCOMPARE(found->path, folder() + QStringLiteral("/b/Pellox/x.zqx"));
        // The version numbers tell the two files apart as well: the workspace's holds 1, the one
        // found holds 4.
        QCOMPARE(found->newestVersion()->number, 4);
    }
};

ZYV_TEST_MAIN(TestCustomTransformers)
#include "tst_customtransformers.moc"
