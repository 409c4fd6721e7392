#include "zyvtest.h"

#include "zqwfixture.h"

#include "../../../bench/workspacegenerator.h"

#include <cerrno>
#include <cstring>

#include "wsmodel/datasetmgr.h"
#include "wsmodel/documentexecutor.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdocdelegate.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/workspaceloader.h"
#include "wsmodel/workspacepassword.h"
#include "wsmodel/workspacesaver.h"
#include "wsmodel/zqwheader.h"
#include "wsmodel/zqwutildocument.h"

#include "toolkit/ustring.h"

#include <thread>

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QIODevice>
#include <QPair>
#include <QSet>
#include <QtCore/QHash>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

using namespace zqwfixture;

namespace {

// A delegate that answers the password question from a script and records what it was told.
class PasswordDelegate : public TLSuperDocDelegate
{
public:
    QStringList answers; // in order; then nothing, as Cancel answers
    int asked = 0;
    QStringList errors;
    QStringList saved;
    QString promptForPassword(const QString&, const QString&) override
    {
        return asked < answers.size() ? answers[asked++] : (++asked, QString());
    }
    void showError(const QString& text, const QString& informative, const QString&, const QString&) override
    {
        errors.append(text + QLatin1Char('|') + informative);
    }
    void notifyOfDocSaved(TLSuperDoc*, const QString& path, bool) override { saved.append(path); }
};

QByteArray readAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

struct Opaque
{
    int value;
};

bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

Q_DECLARE_METATYPE(Opaque)

class TestZqwFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundTripKeepsEveryObjectParameterAndPersistentId();
    void translationFileKeepsTheEditorsIds();
    void savingALoadedFileWritesTheSameBytes();
    void savingALoadedGeneratedWorkspaceWritesTheSameBytes();
    void headerCarriesBuildAndDocumentValues();
    void bodyIsOneElementPerLineInIdOrder();
    void protectedWorkspaceOpensOnlyWithItsPassword_data();
    void protectedWorkspaceOpensOnlyWithItsPassword();
    void passwordIsStoredAsAHashAndSavedStably();
    void hostileHashCostsAreRefusedWithoutComputing();
    void saveContentStampsTheBuildAndTakesThePath();
    void loaderReportsTheBuildThatSavedTheFile();
    void failedSaveLeavesTheFormerFileWhole();
    void fullDiskSaveSaysWhy();
    void failedLoadLeavesTheDocumentEmpty();
    void datasetsOfAnotherWorkspaceAreAdded();
    void comparisonDocumentLoadsOnAWorkerThread();
    void zoomAndBookmarkOrderAreSaved();
    void schemaReadersAndDatasetBuildsAreSaved();
    void keptFeatureTypeChoicesAreSaved_data();
    void keptFeatureTypeChoicesAreSaved();
    void dataVirtualizationRecordIsSaved_data();
    void dataVirtualizationRecordIsSaved();
    void serverParametersAreSaved();
    void descriptionsAreSavedOnlyWhenGiven_data();
    void descriptionsAreSavedOnlyWhenGiven();
    void featureTypeDefinitionSettingsSurviveSaveAndOpen_data();
    void featureTypeDefinitionSettingsSurviveSaveAndOpen();
    void deprecatedParametersWithoutALastValueAreRefused();
};

namespace {

// The definition-line and dynamic-schema settings of a dataset's feature type, as one comparable text.
QString recordDefinitionSettings(const TLRecordNode* r)
{
    const QHash<QString, QString> deprecated = r->deprecatedDeflineParms();
    QStringList pairs;
    for (auto it = deprecated.cbegin(); it != deprecated.cend(); ++it)
        pairs.append(it.key() + QLatin1Char('=') + it.value());
    pairs.sort();
    return QStringLiteral("auto=%1 edited=%2 hidden=[%3] deprecated=[%4] constant=%5 fanout=%6")
        .arg(r->dynamicSchemaAuto())
        .arg(r->paramsEdited())
        .arg(r->nonGUIDeflineParm(), pairs.join(QLatin1Char('|')))
        .arg(r->hasConstantFeatureTypeIndicator())
        .arg(r->autoFanout());
}

} // namespace

void TestZqwFiles::featureTypeDefinitionSettingsSurviveSaveAndOpen_data()
{
    // Which settings to change (blank-separated), on the reader's ("source") or the writer's feature type.
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("onSource");
    QTest::newRow("nothing changed") << "" << false;
    QTest::newRow("dynamic-schema choices not automatic") << "auto" << false;
    QTest::newRow("definition-line parameters edited") << "edited" << true;
    QTest::newRow("hidden definition-line parameter") << "hidden" << true;
    QTest::newRow("deprecated parameters, empty value, blanks") << "deprecated" << true;
    QTest::newRow("constant feature type") << "constant" << false;
    QTest::newRow("fan-out on the feature type") << "fanout" << false;
    QTest::newRow("all at once") << "auto edited hidden deprecated constant fanout" << false;
}

// An edit made in the feature-type dialog is written with the workspace and read back as it was; a
// feature type with the default settings writes nothing, so its file is the one it always was.
void TestZqwFiles::featureTypeDefinitionSettingsSurviveSaveAndOpen()
{
    QFETCH(QString, change);
    QFETCH(bool, onSource);
    TLSuperDoc original;
    const Rich rich = buildRich(original);
    const QByteArray plain = WorkspaceSaver::workspaceText(&original);
    TLRecordNode* node = onSource ? rich.source : rich.destination;
    const QString before = recordDefinitionSettings(node);
    const QStringList changes = change.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (changes.contains(QLatin1String("auto")))
        node->setDynamicSchemaAuto(false);
    if (changes.contains(QLatin1String("edited")))
        node->setParamsEdited(true);
    if (changes.contains(QLatin1String("hidden")))
        node->setNonGUIDeflineParm(QStringLiteral("RTREE <on> & \"fast\" a,b"));
    if (changes.contains(QLatin1String("deprecated")))
        node->setDeprecatedDeflineParms({{QStringLiteral("OLD_SPACING"), QStringLiteral("2 4  6")},
                                         {QStringLiteral("OLD_EMPTY"), QString()},
                                         {QStringLiteral("OLD <name>"), QStringLiteral("\u00e9t\u00e9")}});
    if (changes.contains(QLatin1String("constant")))
        node->setConstantFeatureTypeIndicator();
    if (changes.contains(QLatin1String("fanout")))
        node->setAutoFanout(true);
    const QString expected = recordDefinitionSettings(node);
    QCOMPARE(expected == before, changes.isEmpty());

    const QByteArray saved = WorkspaceSaver::workspaceText(&original);
    if (changes.isEmpty())
        QCOMPARE(saved, plain);
    else
        QVERIFY(saved != plain);

    TLSuperDoc copy;
    WorkspaceLoader(&copy, QStringLiteral("definition.zqw")).loadFromBuffer(saved);
    for (const TLRecordNode* r : {rich.source, rich.destination}) {
        const auto* loaded = dynamic_cast<const TLRecordNode*>(copy.mainDocument()->objectWithPersistentID(r->persistentID()));
        QVERIFY(loaded);
        QCOMPARE(recordDefinitionSettings(loaded), recordDefinitionSettings(r));
    }
    // Saved again, the file is the same bytes (the deprecated parameters in a stable order).
    QCOMPARE(WorkspaceSaver::workspaceText(&copy), saved);
}

void TestZqwFiles::deprecatedParametersWithoutALastValueAreRefused()
{
    TLSuperDoc sd;
    const Rich rich = buildRich(sd);
    rich.source->setDeprecatedDeflineParms({{QStringLiteral("OLD_A"), QStringLiteral("1")}});
    QByteArray text = WorkspaceSaver::workspaceText(&sd);
    QVERIFY(text.contains("deprecatedparms=\"OLD_A 1\""));
    text.replace("deprecatedparms=\"OLD_A 1\"", "deprecatedparms=\"OLD_A 1 OLD_B\"");
    TLSuperDoc target;
    QVERIFY_THROWS_EXCEPTION(WorkspaceLoaderException,
                             WorkspaceLoader(&target, QStringLiteral("odd.zqw")).loadFromBuffer(text));
    QCOMPARE(target.mainDocument()->objectCount(), 0);
}

void TestZqwFiles::descriptionsAreSavedOnlyWhenGiven_data()
{
    QTest::addColumn<QString>("object"); // "transformer", "feature type", "link" or "bookmark" of the rich workspace
    QTest::addColumn<QString>("text");
    QTest::newRow("a transformer") << "transformer" << "Keeps the roads";
    QTest::newRow("a feature type, markup and quotes") << "feature type" << "<b>\"dbo\" & 'gis'</b>";
    QTest::newRow("a link, several lines") << "link" << "first line\nsecond line\r\n\tthird";
    QTest::newRow("a bookmark, none") << "bookmark" << "";
}

// A description is written on its object's element and read back as it was; an object without one
// writes nothing, so the file is the one it was before descriptions existed.
void TestZqwFiles::descriptionsAreSavedOnlyWhenGiven()
{
    QFETCH(QString, object);
    QFETCH(QString, text);
    TLSuperDoc original;
    const Rich rich = buildRich(original);
    const QByteArray plain = WorkspaceSaver::workspaceText(&original);
    QVERIFY(!plain.contains("description="));
    TLObject* o = object == QLatin1String("transformer") ? static_cast<TLObject*>(rich.manager)
        : object == QLatin1String("feature type")       ? static_cast<TLObject*>(rich.source)
        : object == QLatin1String("link")               ? static_cast<TLObject*>(rich.breakpointLink)
                                                        : static_cast<TLObject*>(rich.bookmark);
    o->setDescription(text);
    const QByteArray saved = WorkspaceSaver::workspaceText(&original);
    QCOMPARE(saved.count("description="), text.isEmpty() ? 0 : 1);
    if (text.isEmpty())
        QCOMPARE(saved, plain);

    TLSuperDoc copy;
    WorkspaceLoader(&copy, QStringLiteral("described.zqw")).loadFromBuffer(saved);
    const TLObject* loaded = copy.mainDocument()->objectWithPersistentID(o->persistentID());
    QVERIFY(loaded);
    QCOMPARE(loaded->description(), text);
    QCOMPARE(WorkspaceSaver::workspaceText(&copy), saved);
    // The objects that had none have none.
    int described = 0;
    for (const TLObject* top : copy.mainDocument()->topLevelObjects())
        described += top->description().isEmpty() ? 0 : 1;
    QCOMPARE(described, text.isEmpty() ? 0 : 1);
}

void TestZqwFiles::roundTripKeepsEveryObjectParameterAndPersistentId()
{
    TLSuperDoc original;
    buildRich(original);
    const QByteArray text = WorkspaceSaver::workspaceText(&original);
    QVERIFY(!text.isEmpty());
    if (qEnvironmentVariableIsSet("ZQW_DUMP"))
        writeAll(qEnvironmentVariable("ZQW_DUMP"), text);

    TLSuperDoc copy;
    WorkspaceLoader(&copy, QStringLiteral("rich.zqw")).loadFromBuffer(text);
    // A document that was never saved gains the build that wrote it, as its first value.
    QCOMPARE(copy.primaryDocument()->parameterNames().first(), QStringLiteral("LAST_SAVE_BUILD"));
    copy.primaryDocument()->removeParameter(QStringLiteral("LAST_SAVE_BUILD"));
    QCOMPARE(modelText(copy), modelText(original));
    // Same persistent ids, new object ids.
    const TLObject* first = original.mainDocument()->topLevelObjects().first();
    const TLObject* copied = copy.mainDocument()->objectWithPersistentID(first->persistentID());
    QVERIFY(copied);
    QVERIFY(copied->id() != first->id());
}

// A run's translation file names the objects by the ids the editor gave them, in every document, and the
// engine's load keeps them, so that the counts it reports name the editor's links and ports; a workspace
// opened after another one has ids that are not its places.
void TestZqwFiles::translationFileKeepsTheEditorsIds()
{
    TLSuperDoc earlier;
    buildRich(earlier);
    TLSuperDoc edited;
    buildRich(edited);
    QBuffer file;
    QVERIFY(file.open(QIODevice::WriteOnly));
    QString error;
    QVERIFY2(DocumentExecutor::serialize(&edited, file, {}, &error), qPrintable(error));

    TLSuperDoc engine;
    WorkspaceLoader loader(&engine, QStringLiteral("run.zqw"));
    loader.setKeepFileIds(true);
    loader.loadFromBuffer(file.data());
    QCOMPARE(engine.documents().size(), edited.documents().size());
    TLObjectID highest = 0;
    int links = 0;
    for (qsizetype d = 0; d < edited.documents().size(); ++d) {
        const TLDoc* from = edited.documents().at(d);
        const TLDoc* to = engine.documents().at(d);
        for (const TLObject* o : from->topLevelObjects()) {
            const TLObject* kept = to->objectWithID(o->id());
            QVERIFY2(kept && kept->persistentID() == o->persistentID(), qPrintable(o->persistentID().toString()));
            highest = std::max(highest, o->id());
        }
        for (const TLFeatLink* link : from->featureLinks()) {
            const auto* kept = dynamic_cast<const TLFeatLink*>(to->objectWithID(link->id()));
            QVERIFY(kept && kept->fromPort() && kept->toPort());
            QCOMPARE(kept->fromPort()->id(), link->fromPort()->id());
            QCOMPARE(kept->toPort()->id(), link->toPort()->id());
            ++links;
        }
    }
    QVERIFY(links > 0);
    // The engine's own new objects never take an id the file gave.
    QVERIFY(TLObject::newTopLevelID() > highest);

    // A saved workspace numbers each document from 1: kept where they are free, the ids still name one
    // object each.
    TLSuperDoc numbered;
    WorkspaceLoader places(&numbered, QStringLiteral("saved.zqw"));
    places.setKeepFileIds(true);
    places.loadFromBuffer(WorkspaceSaver::workspaceText(&edited));
    QCOMPARE(numbered.documents().size(), edited.documents().size());
    QSet<TLObjectID> ids;
    qsizetype objects = 0;
    for (const TLDoc* doc : numbered.documents())
        for (const TLObject* o : doc->topLevelObjects()) {
            ids.insert(o->id());
            ++objects;
        }
    QCOMPARE(ids.size(), objects);

    // Opened as a workspace, the same file gives new ids.
    TLSuperDoc opened;
    WorkspaceLoader(&opened, QStringLiteral("run.zqw")).loadFromBuffer(file.data());
    const TLObject* first = edited.mainDocument()->topLevelObjects().first();
    const TLObject* copied = opened.mainDocument()->objectWithPersistentID(first->persistentID());
    QVERIFY(copied && copied->id() != first->id());
}

void TestZqwFiles::savingALoadedFileWritesTheSameBytes()
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.zqw"));
    const QString b = dir.filePath(QStringLiteral("b.zqw"));
    TLSuperDoc original;
    buildRich(original);
    WorkspaceSaver first(&original, a);
    QVERIFY2(first.save(), qPrintable(first.errorString()));

    TLSuperDoc loaded;
    WorkspaceLoader loader(&loaded, a);
    QVERIFY2(loader.loadFile(true, false, -1), qPrintable(loader.errorString()));
    QCOMPARE(loaded.pathName(), a);
    WorkspaceSaver second(&loaded, b);
    QVERIFY(second.save());
    QCOMPARE(readAll(b), readAll(a));

    // And once more, from the second file.
    TLSuperDoc again;
    QVERIFY(WorkspaceLoader(&again, b).loadFile(false, false, -1));
    QCOMPARE(WorkspaceSaver::workspaceText(&again), readAll(a));
}

// A workspace with every kind the generator makes (custom transformers, user parameters, datasets with
// feature types and attributes, bookmarks, annotations, links) saves, loads and saves again to the byte.
void TestZqwFiles::savingALoadedGeneratedWorkspaceWritesTheSameBytes()
{
    TLSuperDoc generated;
    WorkspaceShape shape;
    shape.nodes = 600;
    shape.links = 720;
    shape.datasets = 6;
    shape.featureTypesPerDataset = 4;
    shape.customTransformers = 3;
    shape.bookmarks = 5;
    shape.annotations = 5;
    WorkspaceGenerator::generate(generated, shape);
    const QByteArray text = WorkspaceSaver::workspaceText(&generated);
    QVERIFY(text.contains("<transformer ") && text.contains("<link ") && text.contains("<bookmark ")
            && text.contains("<annotation ") && text.contains("role=\"sub\""));

    TLSuperDoc loaded;
    WorkspaceLoader(&loaded, QStringLiteral("generated.zqw")).loadFromBuffer(text);
    QCOMPARE(loaded.mainDocument()->objectCount(), generated.mainDocument()->objectCount());
    QCOMPARE(WorkspaceSaver::workspaceText(&loaded), text);
}

void TestZqwFiles::headerCarriesBuildAndDocumentValues()
{
    TLSuperDoc sd;
    buildRich(sd);
    const QByteArray text = WorkspaceSaver::workspaceText(&sd);
    const QList<QByteArray> lines = text.split('\n');
    QCOMPARE(lines.first(), QByteArray("ZQW0001"));
    QCOMPARE(lines.at(1), QByteArray("#! LAST_SAVE_BUILD=\"26345\""));
    // Values are in the parsable-text form: no blank, quote or line break inside a header line.
    QVERIFY(text.contains("#! "
                          "DESCRIPTION=\"<lt>b<gt>Roads<lt><solidus>b<gt><space><u0026><space><quote>rivers<quote><lf>"
                          "second<space>line\""));
    const ZQWHeader header = ZQWHeader::read(text);
    QCOMPARE(header.value(QStringLiteral("DESCRIPTION")), QStringLiteral("<b>Roads</b> & \"rivers\"\nsecond line"));
    QCOMPARE(header.value(QStringLiteral("PYTHON_COMPATIBILITY")), QStringLiteral("311"));
    // The edit history keeps its cells' own encoding inside the header's.
    QCOMPARE(header.value(QStringLiteral("HISTORY")),
             QStringLiteral("2024-01-02,ann,first<comma>version,2024-02-03,bob,"));
    // A value whose name cannot be a header tag lives in the body.
    QVERIFY(!header.contains(QStringLiteral("my.setting")));
    // The embedded definitions and their versions can be read without loading.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("h.zqw"));
    QVERIFY(WorkspaceSaver(&sd, path).save());
    QCOMPARE(WorkspaceLoader::embeddedDefinitions(path), (QList<QPair<QString, int>>{{QStringLiteral("MyCustom"), 2}}));
    QVERIFY(WorkspaceLoader::embeddedDefinitions(dir.filePath(QStringLiteral("none.zqw"))).isEmpty());
    QVERIFY(
        text.contains("<setting name=\"my.setting\" value=\"v = 1\" prompt=\"Mine\" after=\"PYTHON_COMPATIBILITY\"/>"));
}

void TestZqwFiles::bodyIsOneElementPerLineInIdOrder()
{
    TLSuperDoc sd;
    Rich r = buildRich(sd);
    const QByteArray text = WorkspaceSaver::workspaceText(&sd);
    const ZQWHeader header = ZQWHeader::read(text);
    const QList<QByteArray> body = text.mid(header.bodyOffset).split('\n');
    for (const QByteArray& line : body) {
        if (line.isEmpty())
            continue;
        // Every line holds exactly one tag.
        QCOMPARE(line.count('<'), 1);
    }
    // Objects are numbered by their place: the record node made first is 1.
    QVERIFY(text.contains("  <record id=\"1\" pid=\"" + r.source->persistentID().toString().toUtf8()
                          + "\" keyword=\"CSV_1\""));
    // Line breaks and quotes of values are character references.
    QVERIFY(text.contains("text=\"line one&#10;line &lt;two&gt; &amp; &quot;three&quot;&#9;tab\""));
}

void TestZqwFiles::protectedWorkspaceOpensOnlyWithItsPassword_data()
{
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<bool>("preset");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<int>("asked");
    const QString right = QStringLiteral("s3cret \u00e9");
    QTest::newRow("right password asked") << QStringList{right} << false << true << 1;
    QTest::newRow("right password given") << QStringList{right} << true << true << 0;
    QTest::newRow("wrong password given") << QStringList{QStringLiteral("s3cret")} << true << false << 0;
    QTest::newRow("wrong, then right") << QStringList{QStringLiteral("s3cret"), right} << false << true << 2;
    QTest::newRow("wrong, then cancel") << QStringList{QStringLiteral("s3cret")} << false << false << 2;
    QTest::newRow("cancel") << QStringList() << false << false << 1;
    QTest::newRow("always wrong: asking stops") << QStringList(20, QStringLiteral("no")) << false << false << 10;
}

void TestZqwFiles::protectedWorkspaceOpensOnlyWithItsPassword()
{
    QFETCH(QStringList, answers);
    QFETCH(bool, preset);
    QFETCH(bool, opens);
    QFETCH(int, asked);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.zqw"));
    {
        TLSuperDoc sd;
        buildRich(sd);
        sd.primaryDocument()->setParameterValue(WorkspacePassword::kParmPassword, QStringLiteral("s3cret \u00e9"));
        QVERIFY(WorkspaceSaver(&sd, path).save());
    }
    PasswordDelegate delegate;
    delegate.answers = preset ? QStringList() : answers;
    TLSuperDoc sd(&delegate);
    WorkspaceLoader loader(&sd, path);
    if (preset)
        loader.setPassword(answers.first());
    QCOMPARE(loader.loadFile(true, true, -1), opens);
    QCOMPARE(delegate.asked, asked);
    if (opens) {
        QVERIFY(sd.mainDocument()->objectCount() > 0);
    } else {
        QVERIFY(loader.error()->isUserChoice());
        QCOMPARE(sd.mainDocument()->objectCount(), 0);
        QCOMPARE(sd.pathName(), QString());
        QCOMPARE(delegate.errors.size(), 1);
    }
}

void TestZqwFiles::passwordIsStoredAsAHashAndSavedStably()
{
    TLSuperDoc sd;
    sd.primaryDocument()->setParameterValue(WorkspacePassword::kParmPassword, QStringLiteral("open sesame"));
    const QByteArray first = WorkspaceSaver::workspaceText(&sd);
    QVERIFY(!first.contains("open"));
    const QString stored = ZQWHeader::read(first).value(WorkspacePassword::kParmPassword);
    QVERIFY(stored.startsWith(QLatin1String("$argon2id$v=19$")));
    QVERIFY(WorkspacePassword::verify(QStringLiteral("open sesame"), stored));
    QVERIFY(!WorkspacePassword::verify(QStringLiteral("open sesame "), stored));
    // The document now holds the hash, so saving again writes the same text.
    QCOMPARE(sd.primaryDocument()->getParameterValue(WorkspacePassword::kParmPassword), stored);
    QCOMPARE(WorkspaceSaver::workspaceText(&sd), first);
    QVERIFY(ui::core::verifyWorkspacePassword(QStringLiteral("open sesame"), stored));
}

void TestZqwFiles::hostileHashCostsAreRefusedWithoutComputing()
{
    // A file may carry a hash asking for 4 TiB of memory or 99999 passes; it must be refused, not computed
    // (computing the second would outlast the test's time limit).
    QVERIFY(!WorkspacePassword::verify(
        QStringLiteral("x"),
        QStringLiteral("$argon2id$v=19$m=4294967295,t=1,p=1$c2FsdHNhbHRzYWx0$aGFzaGhhc2hoYXNoaGFzaGhhc2hoYXNoaGFzaA")));
    QVERIFY(!WorkspacePassword::verify(
        QStringLiteral("x"),
        QStringLiteral("$argon2id$v=19$m=19456,t=99999,p=1$c2FsdHNhbHRzYWx0$aGFzaGhhc2hoYXNoaGFzaGhhc2hoYXNoaGFzaA")));
    // Nor anything dearer than what the saver writes (19 MiB, two passes, one lane): 256 MiB and 16
    // passes would cost seconds per attempt.
    for (const char* costs : {"m=262144,t=16,p=16", "m=19457,t=2,p=1", "m=19456,t=3,p=1", "m=19456,t=2,p=2"})
        QVERIFY2(!WorkspacePassword::verify(
                     QStringLiteral("x"), QStringLiteral("$argon2id$v=19$%1$c2FsdHNhbHRzYWx0$aGFzaGhhc2hoYXNoaGFzaGhhc2hoYXNoaGFzaA")
                                              .arg(QLatin1String(costs))),
                 costs);
    const QString own = WorkspacePassword::hash(QStringLiteral("x"));
    QVERIFY(own.contains(QLatin1String("m=19456,t=2,p=1")));
    QVERIFY(WorkspacePassword::verify(QStringLiteral("x"), own));
}

void TestZqwFiles::saveContentStampsTheBuildAndTakesThePath()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stamped.zqw"));
    PasswordDelegate delegate;
    TLSuperDoc sd(&delegate);
    buildRich(sd);
    sd.primaryDocument()->setParameterValue(WorkspaceSaver::kParmLastSaveBuild, QStringLiteral("25001"));
    QVERIFY(sd.saveContent(path));
    QCOMPARE(sd.pathName(), path);
    QCOMPARE(sd.lastSaveBuildNumber(), WorkspaceSaver::kBuildNumber);
    QCOMPARE(delegate.saved, QStringList{path});
    const ZQWHeader header = ZQWHeader::read(readAll(path));
    QCOMPARE(header.value(WorkspaceSaver::kParmLastSaveBuild), QStringLiteral("26345"));
    QVERIFY(QDateTime::fromString(header.value(WorkspaceSaver::kParmLastSaveDate), Qt::ISODate).isValid());
    // The stamps are not edits of the user.
    QVERIFY(!sd.operationStack().canUndo());
}

void TestZqwFiles::loaderReportsTheBuildThatSavedTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.zqw"));
    TLSuperDoc sd;
    sd.primaryDocument()->setParameterValue(WorkspaceSaver::kParmLastSaveBuild, QStringLiteral("26001"));
    QVERIFY(WorkspaceSaver(&sd, path).save());
    TLSuperDoc loaded;
    WorkspaceLoader loader(&loaded, path);
    QVERIFY(loader.loadFile(true, false, 7));
    QCOMPARE(loader.lastSaveBuild(), 26001);
    QCOMPARE(loaded.lastSaveBuildNumber(), 26001);
    QCOMPARE(loader.loadOption(), 7);
}

void TestZqwFiles::failedSaveLeavesTheFormerFileWhole()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.zqw"));
    QVERIFY(writeAll(path, "former content"));
    // The last object holds a display property that cannot be written: the save fails half-way.
    TLSuperDoc sd;
    Rich r = buildRich(sd);
    r.custom->setStoredProperty(TLObjProps::ObjectImageProperty, QVariant::fromValue(Opaque{1}));
    WorkspaceSaver saver(&sd, path);
    QVERIFY(!saver.save());
    QVERIFY2(saver.errorString().contains(QLatin1String("ObjectImageProperty")), qPrintable(saver.errorString()));
    QCOMPARE(readAll(path), QByteArray("former content"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("keep.zqw")});
}

// A save that the disk cannot take says why, as the system tells it, and leaves the former file whole.
void TestZqwFiles::fullDiskSaveSaysWhy()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.zqw"));
    QVERIFY(writeAll(path, "former content"));
    TLSuperDoc sd;
    buildRich(sd);
    WorkspaceSaver saver(&sd, path, true);
    bool saved = true;
    {
        const zqwfixture::FileSizeLimit full(256);
        saved = saver.save();
    }
    QVERIFY2(!saved, qPrintable(QStringLiteral("a cut file of %1 bytes was taken for a save").arg(QFileInfo(path).size())));
    QVERIFY2(saver.errorString().contains(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(saver.errorString()));
    QCOMPARE(readAll(path), QByteArray("former content"));
}

void TestZqwFiles::failedLoadLeavesTheDocumentEmpty()
{
    TLSuperDoc sd;
    buildRich(sd);
    QByteArray text = WorkspaceSaver::workspaceText(&sd);
    // Damage the last link: its port does not exist.
    const qsizetype at = text.lastIndexOf("<link ");
    const qsizetype to = text.indexOf(" to=\"", at);
    text.insert(to + 5, "9");
    TLSuperDoc target;
    buildRich(target);
    QVERIFY_THROWS_EXCEPTION(WorkspaceLoaderException,
                             WorkspaceLoader(&target, QStringLiteral("bad.zqw")).loadFromBuffer(text));
    QCOMPARE(target.mainDocument()->objectCount(), 0);
    QCOMPARE(target.subDocuments().size(), 0);
    QCOMPARE(target.mainDocument()->keywords().size(), 0);
}

void TestZqwFiles::datasetsOfAnotherWorkspaceAreAdded()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("generated.zqw"));
    {
        TLSuperDoc generated;
        buildRich(generated);
        QVERIFY(WorkspaceSaver(&generated, path).save());
    }
    TLSuperDoc sd;
    TLMainDoc* main = sd.mainDocument();
    main->addReader(QStringLiteral("CSV"), QStringLiteral("/elsewhere.csv"), QStringLiteral("CSV_1"));
    WorkspaceLoader loader(&sd, path);
    QVERIFY2(loader.loadDataset(true, 0, true), qPrintable(loader.errorString()));
    // CSV_1 of the file differs from the one here: it comes in under a new keyword, with its
    // keyword-named parameters renamed and its feature type; CSV_2 of the file then clashes too.
    QCOMPARE(main->readers(), (QStringList{QStringLiteral("CSV_1"), QStringLiteral("CSV_2"), QStringLiteral("CSV_3")}));
    QCOMPARE(main->datasetMgr(QStringLiteral("CSV_2"))->getParameterValue(QStringLiteral("CSV_2_SEPARATOR")),
             QStringLiteral(","));
    QCOMPARE(main->datasetMgr(QStringLiteral("CSV_2"))->dataset(), QStringLiteral("$(ROADS)"));
    QCOMPARE(main->recordNodeMgr()->getList(QStringLiteral("CSV_2")).size(), 1);
    QCOMPARE(main->datasetMgr(QStringLiteral("CSV_3"))->dataset(), QStringLiteral("/data/other.csv"));
    QVERIFY(main->writers().isEmpty());
    // The user parameters the dataset uses came with it.
    QCOMPARE(main->globalParameterManager()->getParameterValue(QStringLiteral("ROADS")),
             QStringLiteral("$(SRC_DIR)/roads.csv"));
    QVERIFY(main->globalParameterManager()->hasParameter(QStringLiteral("SRC_DIR")));
}

void TestZqwFiles::comparisonDocumentLoadsOnAWorkerThread()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.zqw"));
    QString expected;
    {
        TLSuperDoc sd;
        buildRich(sd);
        sd.primaryDocument()->setParameterValue(WorkspacePassword::kParmPassword, QStringLiteral("pw"));
        QVERIFY(WorkspaceSaver(&sd, path).save());
        expected = modelText(sd);
    }
    // The comparison asked for the password beforehand; its delegate hands it over when asked.
    PasswordDelegate delegate;
    delegate.answers = {QStringLiteral("pw")};
    zqwutil::Document document(&delegate, true, true);
    QString failure;
    std::thread worker([&] {
        try {
            document.load(vxk::UString::fromQString(path));
        } catch (const zqwutil::DocumentException& e) {
            failure = e.message();
        }
    });
    worker.join();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(document.doc()->mainDocument()->transformerNodes().size(), 4);
    QVERIFY(delegate.errors.isEmpty());

    // Without a password to give, a protected workspace does not load; nothing is shown.
    PasswordDelegate silent;
    zqwutil::Document refused(&silent, true, false);
    QVERIFY_THROWS_EXCEPTION(zqwutil::DocumentException, refused.load(vxk::UString::fromQString(path)));
    QCOMPARE(silent.asked, 0);
    QVERIFY(silent.errors.isEmpty());
    try {
        refused.load(vxk::UString::fromQString(dir.filePath(QStringLiteral("missing.zqw"))));
        QFAIL("a missing file loaded");
    } catch (const zqwutil::DocumentException& e) {
        QVERIFY2(e.message().contains(QLatin1String("does not exist")), qPrintable(e.message()));
    }
}

ZYV_TEST_MAIN(TestZqwFiles)
#include "tst_zqwfiles.moc"

// The canvas zoom, the bookmark order the user gave and the navigator's document-order switch go
// with the file; a workspace that keeps the defaults writes none of them.
void TestZqwFiles::zoomAndBookmarkOrderAreSaved()
{
    TLSuperDoc original;
    TLMainDoc* main = original.mainDocument();
    for (const char* name : {"B1", "B2", "B3"})
        main->addBookmark(QString::fromLatin1(name), QRectF(0, 0, 100, 100));
    const QByteArray plain = WorkspaceSaver::workspaceText(&original);
    for (const char* attribute : {" zoom=", " bookmarks=", " bookmarkorder="})
        QVERIFY2(!plain.contains(attribute), attribute);

    main->moveBookmark(main->orderedBookmarkNodes().first()->id(), -1); // B2, B3, B1
    main->setZoomScale(150);
    original.setBookmarkDocumentOrder(true);
    const QByteArray text = WorkspaceSaver::workspaceText(&original);
    QVERIFY(text.contains(" zoom=\"150\""));
    QVERIFY(text.contains(" bookmarkorder=\"1\""));

    TLSuperDoc copy;
    copy.mainDocument()->setZoomScale(70); // what the loaded file says replaces what was there
    WorkspaceLoader(&copy, QStringLiteral("order.zqw")).loadFromBuffer(text);
    QStringList names;
    for (const TLBookmarkNode* b : copy.mainDocument()->orderedBookmarkNodes())
        names.append(b->name());
    QCOMPARE(names, (QStringList{"B2", "B3", "B1"}));
    QCOMPARE(copy.mainDocument()->zoomScale(), 150);
    QVERIFY(copy.bookmarkDocumentOrder());
    QCOMPARE(WorkspaceSaver::workspaceText(&copy), text);

    // A file without them gives the defaults back.
    WorkspaceLoader(&copy, QStringLiteral("plain.zqw")).loadFromBuffer(plain);
    QCOMPARE(copy.mainDocument()->zoomScale(), 100);
    QVERIFY(!copy.bookmarkDocumentOrder());
    QCOMPARE(copy.mainDocument()->orderedBookmarkNodes().first()->name(), QStringLiteral("B1"));

    // A zoom that is no number is refused with its place.
    QByteArray bad = text;
    bad.replace(" zoom=\"150\"", " zoom=\"big\"");
    TLSuperDoc refused;
    try {
        WorkspaceLoader(&refused, QStringLiteral("bad.zqw")).loadFromBuffer(bad);
        QFAIL("a zoom that is no number loaded");
    } catch (const WorkspaceLoaderException& e) {
        QVERIFY2(e.reason().contains(QLatin1String("zoom")), qPrintable(e.reason()));
        QVERIFY(e.line() > 0);
    }
}

// The feature types a reader last offered for choosing what to read belong to the workspace: they go
// into the file and come back, markup, blanks, empty and non-ASCII names included; a reader that keeps
// none writes nothing, so a file without the list saves byte for byte as it was.
void TestZqwFiles::keptFeatureTypeChoicesAreSaved_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::newRow("none") << QStringList{};
    QTest::newRow("plain") << QStringList{QStringLiteral("roads"), QStringLiteral("rivers")};
    QTest::newRow("blanks and markup") << QStringList{QStringLiteral("rail lines"), QStringLiteral("<a href=\"x\">&amp;'")};
    QTest::newRow("empty and non-ASCII") << QStringList{QString(), QStringLiteral("Straße"), QStringLiteral("道路")};
}

void TestZqwFiles::keptFeatureTypeChoicesAreSaved()
{
    QFETCH(QStringList, names);
    TLSuperDoc original;
    DatasetMgr* csv = original.mainDocument()->addReader(QStringLiteral("CSV"), QStringLiteral("/a.csv"), QStringLiteral("CSV_1"));
    csv->saveModifiedFeatureTypesList(names, QSet<QString>(names.cbegin(), names.cend()));
    const QByteArray text = WorkspaceSaver::workspaceText(&original);
    QCOMPARE(text.contains(" modifiedfts="), !names.isEmpty());
    TLSuperDoc copy;
    WorkspaceLoader(&copy, QStringLiteral("kept.zqw")).loadFromBuffer(text);
    QCOMPARE(QStringList(copy.mainDocument()->modifiedFeatureTypesList(QStringLiteral("CSV_1"))), names);
    QCOMPARE(WorkspaceSaver::workspaceText(&copy), text);
}

// A data-virtualization workspace's server record goes into the file and comes back, every text and
// flag as it was (empty texts and false flags left out); a workspace without one writes nothing, so a
// file without it saves byte for byte as it was. It appears at most once.
void TestZqwFiles::dataVirtualizationRecordIsSaved_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<bool>("full");
    QTest::newRow("none") << false << false;
    QTest::newRow("empty record") << true << false;
    QTest::newRow("every field") << true << true;
}

void TestZqwFiles::dataVirtualizationRecordIsSaved()
{
    QFETCH(bool, present);
    QFETCH(bool, full);
    TLSuperDoc original;
    original.setDocumentType(TLSuperDoc::DataVirtualization);
    TLMainDoc* main = original.mainDocument();
    main->addReader(QStringLiteral("CSV"), QStringLiteral("/a.csv"), QStringLiteral("CSV_1"));
    std::optional<ZYVCorvixMetadata::DataVirtualization> record;
    if (present) {
        record.emplace();
        if (full)
            *record = {QStringLiteral("https://corvix.example"), QStringLiteral("Roads & <Rails>"), QStringLiteral("roads api"),
                       QStringLiteral("/data/roads.csv"), QStringLiteral("/tmp/directives.txt"), QStringLiteral("3"),
                       true, true};
    }
    main->setDataVirtualizationMetadata(record);
    const QByteArray text = WorkspaceSaver::workspaceText(&original);
    QCOMPARE(text.contains("<dvmetadata"), present);
    QCOMPARE(text.contains(" refreshreader=\"1\" saveafteropening=\"1\""), full);
    TLSuperDoc copy;
    WorkspaceLoader(&copy, QStringLiteral("dv.zqw")).loadFromBuffer(text);
    QCOMPARE(copy.mainDocument()->dataVirtualizationMetadata(), record);
    QCOMPARE(WorkspaceSaver::workspaceText(&copy), text);
    if (!present)
        return;

    QByteArray twice = text;
    twice.replace("<dvmetadata", "<dvmetadata/>\n    <dvmetadata");
    TLSuperDoc refused;
    try {
        WorkspaceLoader(&refused, QStringLiteral("twice.zqw")).loadFromBuffer(twice);
        QFAIL("a second record loaded");
    } catch (const WorkspaceLoaderException& e) {
        QVERIFY2(e.reason().contains(QLatin1String("dvmetadata")), qPrintable(e.reason()));
    }
}

// What publishing remembered comes back from the file, and the file reads the same when saved again; a
// workspace that remembers nothing writes nothing of it, and a connection named twice is refused.
void TestZqwFiles::serverParametersAreSaved()
{
    TLSuperDoc original;
    QVERIFY(!WorkspaceSaver::workspaceText(&original).contains("<serverparameters"));
    ServerParameterMgr* server = original.mainDocument()->serverParameterMgr();
    server->setProperties({QStringLiteral("share=public"), QStringLiteral("a & <b>")});
    server->setFirstName(QStringLiteral("Roads"));
    server->setSecondName(QStringLiteral("roads.zqw"));
    server->setResourcePaths({{QStringLiteral("/data/b.csv"), QStringLiteral("$(ZYV_MF_DIR)/b.csv")},
                              {QStringLiteral("/data/a.csv"), QStringLiteral("$(ZYV_MF_DIR)/a.csv")}});
    server->setConnectionUploadMode(QStringLiteral("Roads DB"), 0);
    server->setConnectionUploadMode(QStringLiteral("Blob"), 3);
    const QByteArray text = WorkspaceSaver::workspaceText(&original);
    TLSuperDoc copy;
    WorkspaceLoader(&copy, QStringLiteral("server.zqw")).loadFromBuffer(text);
    QCOMPARE(*copy.mainDocument()->serverParameterMgr(), *server);
    QCOMPARE(WorkspaceSaver::workspaceText(&copy), text);

    QByteArray twice = text;
    twice.replace("<connection name=\"Blob\"", "<connection name=\"Roads DB\" upload=\"1\"/>\n      <connection name=\"Blob\"");
    QVERIFY(twice != text);
    TLSuperDoc refused;
    try {
        WorkspaceLoader(&refused, QStringLiteral("twice.zqw")).loadFromBuffer(twice);
        QFAIL("a connection named twice loaded");
    } catch (const WorkspaceLoaderException& e) {
        QVERIFY2(e.reason().contains(QLatin1String("Roads DB")), qPrintable(e.reason()));
    }
}

// A reader added as a resource stays one through save and load, and each dataset keeps the build that
// added it; a file that does not say which build added a dataset credits the build that saved it.
void TestZqwFiles::schemaReadersAndDatasetBuildsAreSaved()
{
    TLSuperDoc original;
    TLMainDoc* main = original.mainDocument();
    main->addReader(QStringLiteral("CSV"), QStringLiteral("/a.csv"), QStringLiteral("PLAIN"));
    main->addReader(QStringLiteral("CSV"), QStringLiteral("/s.csv"), QStringLiteral("SCHEMA"))->setSchemaReader(true);
    main->addWriter(QStringLiteral("CSV"), QStringLiteral("/w.csv"), QStringLiteral("OUT"))->setSchemaReader(true);
    main->datasetMgr(QStringLiteral("PLAIN"))->setBuildNumber(25100);
    QCOMPARE(main->schemaReaders(), QStringList{QStringLiteral("SCHEMA")}); // a writer is never one
    QVERIFY(main->isSchemaReader(QStringLiteral("SCHEMA")));
    QVERIFY(!main->isSchemaReader(QStringLiteral("schema")));
    QCOMPARE(main->generateBuildNum(QStringLiteral("SCHEMA")), WorkspaceSaver::kBuildNumber);
    QCOMPARE(main->generateBuildNum(QStringLiteral("PLAIN")), 25100);
    QCOMPARE(main->generateBuildNum(QStringLiteral("NONE")), 0);

    const QByteArray text = WorkspaceSaver::workspaceText(&original);
    QVERIFY(text.contains(" role=\"SCHEMA_READER\""));
    TLSuperDoc copy;
    WorkspaceLoader(&copy, QStringLiteral("schema.zqw")).loadFromBuffer(text);
    TLMainDoc* loaded = copy.mainDocument();
    QCOMPARE(loaded->schemaReaders(), QStringList{QStringLiteral("SCHEMA")});
    QCOMPARE(loaded->generateBuildNum(QStringLiteral("PLAIN")), 25100);
    QCOMPARE(WorkspaceSaver::workspaceText(&copy), text);

    // Only a build other than the saving one is written.
    QCOMPARE(text.count(" build="), 1);
    QCOMPARE(loaded->generateBuildNum(QStringLiteral("SCHEMA")), WorkspaceSaver::kBuildNumber);

    // An older file names no builds: its datasets were added no later than the build that saved it.
    QByteArray older = text;
    older.replace(" build=\"25100\"", "");
    QVERIFY(!older.contains(" build="));
    TLSuperDoc old;
    WorkspaceLoader(&old, QStringLiteral("old.zqw")).loadFromBuffer(older);
    old.setLastSaveBuildNumber(26001);
    QCOMPARE(old.mainDocument()->generateBuildNum(QStringLiteral("PLAIN")), 26001);
    QCOMPARE(WorkspaceSaver::workspaceText(&old), older);
}
