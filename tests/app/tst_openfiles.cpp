#include "appfixture.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include "app/tlapp.h"
#include "app/tlsuperdocmanager.h"
#include "document/documentcontroller.h"
#include "document/tlparametereditoperation.h"
#include "gallery/tltemplatebrowser.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "widgets/qzyvinteraction.h"
#include "server/cache.h"
#include "server/remotetemplatefetcher.h"
#include "server/remotetemplatemanager.h"
#include "toolkit/tempfiles.h"
#include "wsmodel/ctrellantemplate.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tlsuperdocrecoverymanager.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/zyvarchive.h"

#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

using Component = zyv::internal::_v0::telemetry::ActionContextComponent;

struct Editor
{
    std::unique_ptr<TLApp> app = appfixture::appWith();
    bool ok = false;

    Editor() { ok = app->initialize(); }
    ~Editor()
    {
        if (app->isDocumentReady())
            app->coreDoc()->recoveryManager().unlink();
    }
    TLSuperDoc& doc() const { return *app->coreDoc(); }
};

// Writes a workspace with one transformer of the given name.
void writeWorkspace(const QString& path, const QString& transformer)
{
    TLApp app;
    DocumentController controller;
    TLSuperDoc doc(&controller);
    doc.mainDocument()->addTransformer(QStringLiteral("AttributeManager"), transformer);
    QVERIFY(controller.save(path));
}

QList<QZYVInteractionRecord> recordsWith(const QString& text)
{
    QList<QZYVInteractionRecord> result;
    for (const QZYVInteractionRecord& record : QZYVInteraction::records())
        if (record.text.contains(text) || record.title.contains(text))
            result.append(record);
    return result;
}

QString onlyTransformer(TLSuperDoc& doc)
{
    const QList<TLTransformerNode*> nodes = doc.mainDocument()->transformerNodes();
    return nodes.size() == 1 ? nodes.first()->name() : QString();
}

// The Pellox catalogue lists one example, the file of the depot with the given SHA-256 (none: no example).
void writeExampleCatalogue(const QString& file, const QString& sha)
{
    using zyv::pellox_rest_api::Cache;
    QJsonArray templates;
    if (!sha.isEmpty())
        templates.append(QJsonObject{{"name", "Roads"}, {"file", file}, {"sha256", sha}});
    QDir().mkpath(Cache::folder());
    zyvtest::writeAll(Cache::folder() + QStringLiteral("/catalogue.json"),
                      QJsonDocument(QJsonObject{{"templates", templates}}).toJson());
    if (Cache::isEnabled())
        Cache::loadCatalogue();
}

QString sha256Of(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly)
        ? QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex())
        : QString();
}

// The catalogue fetched again, as the gallery does before it shows.
bool catalogueFetched()
{
    using zyv::pellox_rest_api::RemoteTemplateManager;
    QSignalSpy fetched(RemoteTemplateManager::instance(), &RemoteTemplateManager::finishedRemoteFetch);
    RemoteTemplateManager::instance()->fetch();
    // A fetch already under way is the one told; its end may come while the editor is still busy.
    return QTest::qWaitFor([&fetched] { return !fetched.isEmpty(); }, 60000);
}

// The examples gallery answered with `answer` ("Choose" or "Cancel"), the example "Roads" selected
// unless cancelled; `first` runs as the gallery shows.
QZYVScriptedAnswer examplesGalleryAnswer(const QString& answer, const std::function<void()>& first = {})
{
    QZYVScriptedAnswer choose;
    choose.match = QStringLiteral("Examples Gallery");
    choose.answer = answer;
    choose.handler = [answer, first](QDialog& dialog) {
        if (first)
            first();
        if (auto* browser = qobject_cast<TLTemplateBrowser*>(&dialog); browser && answer != QLatin1String("Cancel"))
            browser->selectExample(QStringLiteral("Roads"));
        return QString();
    };
    return choose;
}

} // namespace

class TestOpenFiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void datasetText_data();
    void datasetText();
    void droppedWorkspacesOpenOnlyTheFirst();
    void droppedPackageAndDataFile();
    void declinedReaderChangesNothing();
    void nonDocumentSuffixIsOfferedAsReader();
    void blankWorkspaceAfterKeepingTheOldOne();
    void examplesDialogReportsWhetherAnExampleWasChosen_data();
    void examplesDialogReportsWhetherAnExampleWasChosen();
    void templateExampleCopyGoesAtExit();
};

void TestOpenFiles::init()
{
    QZYVInteraction::clear();
}

void TestOpenFiles::cleanup()
{
    RemoteTemplateFetcher::setInstance(nullptr);
}

void TestOpenFiles::datasetText_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << QStringList{"/d/a.csv"} << "/d/a.csv";
    QTest::newRow("two plain") << QStringList{"/d/a.csv", "/d/b.csv"} << "/d/a.csv,/d/b.csv";
    QTest::newRow("comma") << QStringList{"/d/a,b.csv"} << "\"/d/a,b.csv\"";
    QTest::newRow("space") << QStringList{"/d/my roads.csv", "/d/b.csv"} << "\"/d/my roads.csv\",/d/b.csv";
    QTest::newRow("quote") << QStringList{"/d/say\"hi\".csv"} << "\"/d/say\"\"hi\"\".csv\"";
}

void TestOpenFiles::datasetText()
{
    QFETCH(QStringList, files);
    QFETCH(QString, text);
    QCOMPARE(TLApp::datasetTextFor(files), text);
}

void TestOpenFiles::droppedWorkspacesOpenOnlyTheFirst()
{
    QTemporaryDir dir;
    writeWorkspace(dir.filePath(QStringLiteral("one.zqw")), QStringLiteral("First"));
    writeWorkspace(dir.filePath(QStringLiteral("two.zqw")), QStringLiteral("Second"));
    Editor editor;
    QVERIFY(editor.ok);
    editor.app->openSelectedFiles(
        {dir.filePath(QStringLiteral("one.zqw")), QString(), dir.filePath(QStringLiteral("two.zqw"))});
    QCOMPARE(editor.doc().pathName(), dir.filePath(QStringLiteral("one.zqw")));
    QCOMPARE(onlyTransformer(editor.doc()), QStringLiteral("First"));
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
}

void TestOpenFiles::droppedPackageAndDataFile()
{
    QTemporaryDir dir;
    const QString workspace = dir.filePath(QStringLiteral("w.zqw"));
    const QString data = dir.filePath(QStringLiteral("my roads.csv"));
    writeWorkspace(workspace, QStringLiteral("Only"));
    QVERIFY(zyvtest::writeAll(data, "id,name\n1,Main\n"));
    Editor editor;
    QVERIFY(editor.ok);
    QZYVInteraction::pushAnswer(QStringLiteral("not installed"), QStringLiteral("Ok"));
    QZYVInteraction::pushAnswer(QStringLiteral("reader for these files"), QStringLiteral("Yes"));
    editor.app->openSelectedFiles({data, dir.filePath(QStringLiteral("pack.zpkg")), workspace});

    // The workspace opened first, so the reader went into it, as one undoable step.
    QCOMPARE(editor.doc().pathName(), workspace);
    TLMainDoc* main = editor.doc().mainDocument();
    QCOMPARE(main->readers().size(), 1);
    QCOMPARE(main->keywordFormat(main->readers().first()), QStringLiteral("CSV"));
    QCOMPARE(main->keywordDataset(main->readers().first()), QStringLiteral("\"%1\"").arg(data));
    QCOMPARE(editor.doc().operationStack().count(), 1);
    QCOMPARE(recordsWith(QStringLiteral("pack.zpkg' was not installed")).size(), 1);
    const QList<QZYVInteractionRecord> asked = recordsWith(QStringLiteral("reader for these files"));
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].text, QStringLiteral("Add a CSV reader for these files?"));
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
}

void TestOpenFiles::declinedReaderChangesNothing()
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("a.csv"));
    QVERIFY(zyvtest::writeAll(data));
    Editor editor;
    QVERIFY(editor.ok);
    QZYVInteraction::pushAnswer(QStringLiteral("reader for these files"), QStringLiteral("No"));
    editor.app->openSelectedFiles({data});
    QCOMPARE(editor.doc().mainDocument()->readers().size(), 0);
    QCOMPARE(editor.doc().operationStack().count(), 0);
}

void TestOpenFiles::nonDocumentSuffixIsOfferedAsReader()
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("points.csv"));
    QVERIFY(zyvtest::writeAll(data));
    Editor editor;
    QVERIFY(editor.ok);
    QZYVInteraction::pushAnswer(QStringLiteral("reader for these files"), QStringLiteral("Yes"));
    editor.app->superDocManager()->openFile(data, -1);
    QCOMPARE(editor.doc().mainDocument()->readers().size(), 1);
    QCOMPARE(editor.doc().pathName(), QString());
}

void TestOpenFiles::blankWorkspaceAfterKeepingTheOldOne()
{
    Editor editor;
    QVERIFY(editor.ok);
    TLMainDoc* main = editor.doc().mainDocument();
    TLTransformerNode* node = main->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("Kept"));
    auto* op = new TLParameterEditOperation(main, node, QStringLiteral("X"), QString(), QStringLiteral("1"), false);
    op->setDescription(QStringLiteral("Edit"));
    op->execute(false);
    QZYVInteraction::pushAnswer(QStringLiteral("Save changes"), QStringLiteral("Cancel"));
    editor.app->createBlankWorkspace(Component::MainMenuBar);
    // Cancelling kept the workspace; the main document is shown all the same.
    QCOMPARE(onlyTransformer(editor.doc()), QStringLiteral("Kept"));
    QCOMPARE(editor.app->mainWindow()->superView()->activeDocument(), main);
}

void TestOpenFiles::examplesDialogReportsWhetherAnExampleWasChosen_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<bool>("result");
    QTest::newRow("example opened") << "ok" << true;
    // Chosen, so true; the failed fetch is told by its own message.
    QTest::newRow("example gone before it was fetched") << "gone" << true;
    QTest::newRow("bytes not the catalogue's") << "mismatch" << true;
    QTest::newRow("no examples") << "none" << false;
}

void TestOpenFiles::examplesDialogReportsWhetherAnExampleWasChosen()
{
    QFETCH(QString, situation);
    QFETCH(bool, result);
    QTemporaryDir depot;
    const QString example = depot.filePath(QStringLiteral("Roads.zqw"));
    writeWorkspace(example, QStringLiteral("FromExample"));
    QString sha = sha256Of(example);
    if (situation == QLatin1String("mismatch"))
        sha = QString(64, QLatin1Char('0'));
    writeExampleCatalogue(QStringLiteral("Roads.zqw"), situation == QLatin1String("none") ? QString() : sha);
    RemoteTemplateFetcher::setInstance(std::make_unique<RemoteTemplateFetcher>(depot.path()));
    Editor editor;
    QVERIFY(editor.ok);
    QVERIFY(catalogueFetched());
    QZYVInteraction::pushAnswer(
        examplesGalleryAnswer(situation == QLatin1String("none") ? QStringLiteral("Cancel") : QStringLiteral("Choose"), [&] {
            if (situation == QLatin1String("gone"))
                QFile::remove(example);
        }));
    QZYVInteraction::pushAnswer(QStringLiteral("could not be opened"), QStringLiteral("Ok"));

    QCOMPARE(editor.app->showExamplesDialog(Component::FileExamples), result);
    const bool opened = situation == QLatin1String("ok");
    if (opened) {
        QCOMPARE(onlyTransformer(editor.doc()), QStringLiteral("FromExample"));
        // The example was copied: the depot's file is not the document's.
        QVERIFY(editor.doc().pathName() != example);
        QCOMPARE(QFileInfo(editor.doc().pathName()).fileName(), QStringLiteral("Roads.zqw"));
    } else {
        QVERIFY(onlyTransformer(editor.doc()).isEmpty());
    }
    const QList<QZYVInteractionRecord> failures = recordsWith(QStringLiteral("could not be opened"));
    QCOMPARE(failures.size(), opened || situation == QLatin1String("none") ? 0 : 1);
    if (situation == QLatin1String("mismatch"))
        QVERIFY2(failures[0].informative.contains(QStringLiteral("SHA-256")), qPrintable(failures[0].informative));
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
}

// A template chosen in the examples gallery opens as a new workspace from a copy of its own; the copy's
// folder goes when the program ends the usual way.
void TestOpenFiles::templateExampleCopyGoesAtExit()
{
    QTemporaryDir depot;
    const QString example = depot.filePath(QStringLiteral("Roads.zqwt"));
    const QString workspace = depot.filePath(QStringLiteral("w.zqw"));
    writeWorkspace(workspace, QStringLiteral("FromTemplate"));
    QVERIFY(ZYVArchive::create(example, {{QStringLiteral("manifest.json"),
                                          CTrellanTemplate::manifest(QStringLiteral("Roads"), QStringLiteral("w.zqw"), QString(), {}, {}, false),
                                          QString()},
                                         {QStringLiteral("w.zqw"), zyvtest::readAll(workspace), QString()}}));
    writeExampleCatalogue(QStringLiteral("Roads.zqwt"), sha256Of(example));
    RemoteTemplateFetcher::setInstance(std::make_unique<RemoteTemplateFetcher>(depot.path()));
    const QDir temporary(vxk::zyvTempDir());
    const QStringList before = temporary.entryList({QStringLiteral("example_*")}, QDir::Dirs);
    {
        Editor editor;
        QVERIFY(editor.ok);
        QVERIFY(catalogueFetched());
        QZYVInteraction::pushAnswer(examplesGalleryAnswer(QStringLiteral("Choose")));
        QVERIFY(editor.app->showExamplesDialog(Component::FileExamples));
        QVERIFY(editor.doc().isTemplate());
        QCOMPARE(onlyTransformer(editor.doc()), QStringLiteral("FromTemplate"));
        QCOMPARE(temporary.entryList({QStringLiteral("example_*")}, QDir::Dirs).size(), before.size() + 1);
    }
    QCOMPARE(temporary.entryList({QStringLiteral("example_*")}, QDir::Dirs), before);
    RemoteTemplateFetcher::setInstance(nullptr);
}

ZYV_TEST_MAIN(TestOpenFiles)
#include "tst_openfiles.moc"
