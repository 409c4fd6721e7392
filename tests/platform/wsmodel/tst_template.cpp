/*
 * Packs workspaces into template archives, opens them again and checks what is refused. The saving
 * tests drive TLSuperDoc::fileSaveAsTemplate through a scripted controller, whose recorded calls
 * show which steps ran and in what order. The refusal tests build archives by hand with
 * ZYVArchive::create and expect openTemplate to return an empty path, give a reason in the message
 * and leave no temporary folder registered. The extraction tests go below the document and call
 * ZYVArchive::extractAll on folders of their own. Each test keeps its files in a QTemporaryDir, so
 * the tests do not depend on one another's files.
 */
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include "zqwfixture.h"

#include "wsmodel/ctrellantemplate.h"
#include "wsmodel/templatecreationcontroller.h"
#include "wsmodel/tlsuperdocdelegate.h"
#include "wsmodel/workspaceloader.h"
#include "wsmodel/workspacesaver.h"
#include "wsmodel/zyvarchive.h"

#include "toolkit/zyvdirectory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QIODevice>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

using namespace zqwfixture;

namespace {

// Answers the template questions as a user would, and records what it was asked.
class Answers : public TemplateCreationController
{
public:
    // Returned by path(). It may lack the suffix: in the round trip "Roads Template" ends up as
    // "Roads Template.zqwt".
    QString target;
    // Files to pack. The round trip finds them under resources/ in the order given here.
    QList<QString> include;
    QHash<QString, QString> metadata;
    // The answer of prepareCreation(); with false the save ends there and no later step is called.
    bool accept = true;
    bool publish = false;
    // Step names in the order of the calls. Tests compare the whole list, so an extra, missing or
    // misplaced step fails them.
    QStringList calls;
    // The path the model suggested, kept apart from target so that a test can check the suggestion
    // and still answer with another path.
    QString proposed;
    QList<QString> referenced;

    // Notes the arguments before answering, so they can be checked even when the answer is no. The
    // metadata passed in is ignored.
    bool prepareCreation(const QString& path, const QList<QString>& files, const QHash<QString, QString>&,
                         bool unsaved) override
    {
        // The flag becomes a digit: "prepare:0" for a workspace just saved, "prepare:1" for one
        // with unsaved changes.
        calls.append(QStringLiteral("prepare:%1").arg(unsaved));
        proposed = path;
        referenced = files;
        return accept;
    }
    // Stores each value as a parameter of the primary document; the round trip later reads
    // DESCRIPTION back from the reopened workspace.
    void setPrimaryDocumentMetadata(TLSuperDoc* sd, const QHash<QString, QString>& values) override
    {
        calls.append(QStringLiteral("metadata"));
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            sd->primaryDocument()->setParameterValue(it.key(), it.value());
    }
    void performPublishToZYVServer() override { calls.append(QStringLiteral("publish")); }
    // Writes a real image, since the archive is expected to hold preview.png. The format is named
    // in the call, so it does not depend on the suffix of the path.
    void savePreviewImage(const QString& path) override
    {
        calls.append(QStringLiteral("preview"));
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        image.save(path, "PNG");
    }
    QString path() const override { return target; }
    QHash<QString, QString> metadataValues() const override { return metadata; }
    QList<QString> filesToInclude() const override { return include; }
    bool publishToZYVServerRequested() const override { return publish; }
    // A fixed yes, which the round trip meets again as hasDataCaches() of the opened template.
    bool saveDataCachesRequested() const override { return true; }
};

// Keeps what the model logs.
class LogDelegate : public TLSuperDocDelegate
{
public:
    QStringList logged;
    // The level is dropped, so tests can search the log by text alone.
    void logMessage(const QString& text, ui::core::LogLevel::Level) override { logged.append(text); }
};

// Hands the path back, so a file can be written and its name kept in one expression.
QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data is no test itself: it fills the
// table for the slot of the same name, which then runs once per row.
class TestTemplate : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void templateRoundTrip();
    void cancelledCreationWritesNothing();
    void entriesLeavingTheFolderAreRefused_data();
    void entriesLeavingTheFolderAreRefused();
    void notATemplateSaysWhy_data();
    void notATemplateSaysWhy();
    void runOnlyTemplateWorkspaceIsNotOpened();
    void extractionIntoAFolderInUse_data();
    void extractionIntoAFolderInUse();
    void extractionIntoARelativeFolder();
};

// Saves a workspace, packs it and opens the archive in a second document. The two documents share
// no state, so what the second one shows must have come through the archive.
void TestTemplate::templateRoundTrip()
{
    QTemporaryDir dir;
    const QString data = writeFile(dir.filePath(QStringLiteral("roads.csv")), "name,lanes\nA1,4\n");
    // The workspace does not use this file. It gets into the archive only because it is on the
    // include list, and it is the one resource reported as unreferenced at the end.
    const QString notes = writeFile(dir.filePath(QStringLiteral("notes.txt")), "read me");
    const QString workspace = dir.filePath(QStringLiteral("roads.zqw"));
    TLSuperDoc sd;
    Rich r = buildRich(sd);
    // Makes roads.csv a dataset of the workspace, which puts it on the list of referenced files
    // given to prepareCreation().
    sd.mainDocument()->datasetMgr(QStringLiteral("CSV_2"))->setDataset(data);
    // Saving first gives the document a path and leaves nothing unsaved. That explains "prepare:0"
    // and the proposed roads.zqwt, which is roads.zqw with the template suffix.
    QVERIFY(sd.saveContent(workspace));
    const QString before = modelText(sd);

    Answers answers;
    answers.target = dir.filePath(QStringLiteral("Roads Template")); // the suffix is added
    answers.include = {data, notes};
    answers.metadata = {{QStringLiteral("DESCRIPTION"), QStringLiteral("Cleans roads")},
                        {QStringLiteral("CATEGORY"), QStringLiteral("Roads")}};
    QVERIFY(sd.fileSaveAsTemplate(answers));
    // Metadata comes before the preview, and there is no "publish" because publish stayed false.
    QCOMPARE(answers.calls,
             (QStringList{QStringLiteral("prepare:0"), QStringLiteral("metadata"), QStringLiteral("preview")}));
    QCOMPARE(answers.proposed, dir.filePath(QStringLiteral("roads.zqwt")));
    // Only the dataset is referenced; notes.txt is not on the list although it will be packed.
    QCOMPARE(answers.referenced, QList<QString>{QFileInfo(data).absoluteFilePath()});
    const QString templatePath = dir.filePath(QStringLiteral("Roads Template.zqwt"));
    QVERIFY(QFileInfo(templatePath).isFile());
    // The order of the entries is checked too: manifest, workspace named after the template,
    // preview, then the resources in the order of the include list.
    QCOMPARE(ZYVArchive(templatePath).entries(),
             (QStringList{QStringLiteral("manifest.json"), QStringLiteral("Roads Template.zqw"),
                          QStringLiteral("preview.png"), QStringLiteral("resources/roads.csv"),
                          QStringLiteral("resources/notes.txt")}));

    // Opening it: the workspace comes out of a folder of its own, as a new workspace.
    TLSuperDoc opened;
    QString message;
    // Unpacks the archive and returns the path of the workspace inside. On failure the path is
    // empty and message holds the reason.
    const QString inside = opened.openTemplate(templatePath, message);
    QVERIFY2(!inside.isEmpty(), qPrintable(message));
    QVERIFY(message.isEmpty());
    CTrellanTemplate* record = opened.templateDoc();
    QVERIFY(record);
    QCOMPARE(record->name(), QStringLiteral("Roads Template"));
    QCOMPARE(record->metadata().value(QStringLiteral("CATEGORY")), QStringLiteral("Roads"));
    QVERIFY(record->hasDataCaches());
    QVERIFY(inside.startsWith(record->folder()));
    // The folder has to be registered here, or clearLeftoverTempDirs() could not remove it at the
    // end.
    QVERIFY(opened.tempDirs().contains(record->folder()));
    QVERIFY(QFileInfo(record->folder() + QStringLiteral("/resources/roads.csv")).isFile());
    // Unpacking does not fill the document. The loader reads the workspace first, and
    // openDocument() then takes it as the open document.
    QVERIFY(WorkspaceLoader(&opened, inside).loadFile(true, false, -1));
    QVERIFY(opened.openDocument(inside));
    // No path name is kept, as the unpacked file lies in a temporary folder that goes away;
    // isTemplate() tells where the document came from.
    QVERIFY(opened.pathName().isEmpty());
    QVERIFY(opened.isTemplate());
    // Opening the workspace must keep the very record that openTemplate() made, so the pointers
    // are compared.
    QCOMPARE(opened.templateDoc(), record);
    // The workspace is the one saved, with the metadata the user chose.
    QCOMPARE(opened.primaryDocument()->getParameterValue(QStringLiteral("DESCRIPTION")),
             QStringLiteral("Cleans roads"));
    // The metadata values are the document's header values; setting them again changes nothing.
    const QHash<QString, QString> metadata = opened.primaryDocument()->metadataValues();
    QCOMPARE(metadata.value(QStringLiteral("CATEGORY")), QStringLiteral("Roads"));
    // Parameters outside the header values must not show up as metadata.
    QVERIFY(!metadata.contains(QStringLiteral("my.setting")));
    QVERIFY(!opened.primaryDocument()->metadataValuesDiffer(answers.metadata));
    // One differing value is enough for true: USAGE is not "new" in the document, whereas the two
    // values compared above are equal to the stored ones.
    QVERIFY(opened.primaryDocument()->metadataValuesDiffer({{QStringLiteral("USAGE"), QStringLiteral("new")}}));
    // The lookup uses the ID from the first document, so the persistent ID must have come through
    // saving, packing and loading unchanged.
    QCOMPARE(opened.mainDocument()->objectWithPersistentID(r.manager->persistentID())->name(),
             QStringLiteral("Manager"));
    // Only notes.txt is not a dataset of the workspace.
    record->setUnreferencedResources(&opened);
    // roads.csv lies in the same resources folder but is a dataset of the document, so it is left
    // out.
    QCOMPARE(record->unreferencedResources(), QStringList{record->folder() + QStringLiteral("/resources/notes.txt")});
    Q_UNUSED(before);
    // Leftover folders go when asked.
    const QString folder = record->folder();
    // The folder's path was copied before this call, so the check after it does not depend on what
    // the record holds by then.
    opened.clearLeftoverTempDirs();
    QVERIFY(!QFileInfo::exists(folder));
}

// A refusal in prepareCreation() must end the save before metadata, preview or archive are
// touched.
void TestTemplate::cancelledCreationWritesNothing()
{
    QTemporaryDir dir;
    TLSuperDoc sd;
    buildRich(sd);
    Answers answers;
    answers.accept = false;
    answers.target = dir.filePath(QStringLiteral("t.zqwt"));
    QVERIFY(!sd.fileSaveAsTemplate(answers));
    // The flag is 1 here because the document was built in memory and not saved.
    QCOMPARE(answers.calls, QStringList{QStringLiteral("prepare:1")});
    QVERIFY(!QFileInfo::exists(answers.target));
}

// Each row is an entry name that leads out of the unpacking folder by another route. For example,
// "resources/../../escaped.txt" goes one folder down and two up, so it ends in the same place as
// "../escaped.txt".
void TestTemplate::entriesLeavingTheFolderAreRefused_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("parent") << QStringLiteral("../escaped.txt");
    QTest::newRow("deeper parent") << QStringLiteral("resources/../../escaped.txt");
    QTest::newRow("absolute") << QStringLiteral("/tmp/escaped.txt");
    // A backslash separates folders on Windows but is an ordinary character in a Unix file name.
    // The entry is to be refused on either.
    QTest::newRow("backslash") << QStringLiteral("..\\escaped.txt");
}

// The manifest and the workspace are in order, so the name of the third entry is the one thing
// left to refuse.
void TestTemplate::entriesLeavingTheFolderAreRefused()
{
    QFETCH(QString, entry);
    QTemporaryDir dir;
    const QString templatePath = dir.filePath(QStringLiteral("evil.zqwt"));
    TLSuperDoc source;
    const QByteArray manifest =
        CTrellanTemplate::manifest(QStringLiteral("evil"), QStringLiteral("w.zqw"), QString(), {}, {}, false);
    // create() takes such names as they are; refusing them is left to the opening side.
    QVERIFY(ZYVArchive::create(templatePath,
                               {{QStringLiteral("manifest.json"), manifest, QString()},
                                {QStringLiteral("w.zqw"), WorkspaceSaver::workspaceText(&source), QString()},
                                {entry, QByteArray("gotcha"), QString()}}));
    TLSuperDoc sd;
    QString message;
    QVERIFY(sd.openTemplate(templatePath, message).isEmpty());
    QVERIFY2(message.contains(QLatin1String("outside the folder")), qPrintable(message));
    // Nothing may remain of the attempt, neither a record nor a file nor a registered folder,
    // although two good entries come first in the archive.
    QVERIFY(!sd.templateDoc());
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("escaped.txt"))));
    QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/escaped.txt")));
    QVERIFY(sd.tempDirs().isEmpty());
}

// Each row gives the manifest, whether w.zqw is packed, and a piece of the expected message. An
// empty manifest means that the archive gets no manifest entry at all.
void TestTemplate::notATemplateSaysWhy_data()
{
    QTest::addColumn<QByteArray>("manifest");
    QTest::addColumn<bool>("withWorkspace");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no manifest") << QByteArray() << true << QStringLiteral("not a workspace template");
    // Well-formed JSON is not enough: with a foreign format the manifest counts as unreadable,
    // though its version and workspace would do.
    QTest::newRow("other format") << QByteArray(R"({"format": "zip", "version": 1, "workspace": "w.zqw"})") << true
                                  << QStringLiteral("manifest cannot be read");
    // 9 is a valid version number, so the message can call the template newer and name the 9.
    QTest::newRow("newer") << QByteArray(R"({"format": "zyv-template", "version": 9, "workspace": "w.zqw"})") << true
                           << QStringLiteral("newer version of the program (form 9)");
    // A version written as a text is no version, not a newer one.
    QTest::newRow("version as a text")
        << QByteArray(R"({"format": "zyv-template", "version": "1", "workspace": "w.zqw"})") << true
        << QStringLiteral("no valid version (a whole number from 1): \"1\"");
    // A missing version is an error and is not taken as 1.
    QTest::newRow("no version") << QByteArray(R"({"format": "zyv-template", "workspace": "w.zqw"})") << true
                                << QStringLiteral("no valid version");
    // Cut to a whole number, 1.5 would become 1 and pass; it has to be refused instead.
    QTest::newRow("fractional version")
        << QByteArray(R"({"format": "zyv-template", "version": 1.5, "workspace": "w.zqw"})") << true
        << QStringLiteral("no valid version");
    // Nothing is wrong with this manifest, but the archive lacks the workspace it names.
    QTest::newRow("workspace missing") << QByteArray(
        R"({"format": "zyv-template", "version": 1, "workspace": "w.zqw"})")
                                       << false << QStringLiteral("does not hold its workspace");
}

void TestTemplate::notATemplateSaysWhy()
{
    QFETCH(QByteArray, manifest);
    QFETCH(bool, withWorkspace);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString templatePath = dir.filePath(QStringLiteral("t.zqwt"));
    // other.txt is in the archive for every row. The manifest does not mention it, and it must not
    // change the reason reported.
    QList<ZYVArchive::Entry> entries{{QStringLiteral("other.txt"), QByteArray("x"), QString()}};
    if (!manifest.isEmpty())
        entries.append({QStringLiteral("manifest.json"), manifest, QString()});
    // The text need not be a complete workspace, because the rows that pack it already fail on the
    // manifest.
    if (withWorkspace)
        entries.append({QStringLiteral("w.zqw"), QByteArray("ZQW0001\n"), QString()});
    QVERIFY(ZYVArchive::create(templatePath, entries));
    TLSuperDoc sd;
    QString message;
    QVERIFY(sd.openTemplate(templatePath, message).isEmpty());
    QVERIFY2(message.contains(reason), qPrintable(message));
    QVERIFY(sd.tempDirs().isEmpty());
}

// A run-only template can be unpacked but not opened for editing. The same document then opens an
// ordinary template, so the run-only state must follow the template opened last and not stick to
// the document.
void TestTemplate::runOnlyTemplateWorkspaceIsNotOpened()
{
    QTemporaryDir dir;
    TLSuperDoc source;
    buildRich(source);
    const QByteArray workspace = WorkspaceSaver::workspaceText(&source);
    const QString templatePath = dir.filePath(QStringLiteral("ro.zqwt"));
    const QString plainPath = dir.filePath(QStringLiteral("plain.zqwt"));
    // The last argument marks the template as run only; the calls that omit it get the default,
    // which writes no such key.
    const QByteArray manifest =
        CTrellanTemplate::manifest(QStringLiteral("ro"), QStringLiteral("w.zqw"), QString(), {}, {}, false, true);
    // The match includes the blank after the colon, so it depends on the JSON layout the manifest
    // is written in.
    QVERIFY(manifest.contains("\"runOnly\": true"));
    // Saved templates leave the key out.
    QVERIFY(!CTrellanTemplate::manifest(QStringLiteral("p"), QStringLiteral("w.zqw"), QString(), {}, {}, false)
                 .contains("runOnly"));
    // Both archives carry the same workspace bytes, so only the manifest can account for the
    // different outcome.
    QVERIFY(ZYVArchive::create(
        templatePath,
        {{CTrellanTemplate::kManifestName, manifest, QString()}, {QStringLiteral("w.zqw"), workspace, QString()}}));
    QVERIFY(ZYVArchive::create(
        plainPath,
        {{CTrellanTemplate::kManifestName,
          CTrellanTemplate::manifest(QStringLiteral("p"), QStringLiteral("w.zqw"), QString(), {}, {}, false),
          QString()},
         {QStringLiteral("w.zqw"), workspace, QString()}}));

    // Declared before the document, so it is destroyed after it and can take messages for the
    // document's whole life.
    LogDelegate delegate;
    TLSuperDoc sd(&delegate);
    QString message;
    const QString inside = sd.openTemplate(templatePath, message);
    QVERIFY2(!inside.isEmpty(), qPrintable(message));
    QVERIFY(sd.templateDoc()->isRunOnly());
    QVERIFY(sd.isRunOnlyTemplate());
    // Even after a loader has read the workspace, opening it for editing is refused and the document emptied.
    QVERIFY(WorkspaceLoader(&sd, inside).loadFile(true, false, -1));
    // Shows that the loader did fill the document. Without this check the two for emptiness below
    // could pass on a document that never held anything.
    QVERIFY(!sd.mainDocument()->keywords().isEmpty());
    QVERIFY(!sd.openDocument(inside));
    QVERIFY(sd.mainDocument()->keywords().isEmpty());
    QVERIFY(sd.mainDocument()->transformerNodes().isEmpty());
    // After the refusal the two questions part: the document is not an opened template, yet it
    // still knows that the template it unpacked is run only.
    QVERIFY(!sd.isTemplate());
    QVERIFY(sd.pathName().isEmpty());
    QVERIFY(sd.isRunOnlyTemplate()); // the controller still learns why
    QVERIFY2(delegate.logged.join(QLatin1Char('\n')).contains(QLatin1String("run only")),
             qPrintable(delegate.logged.join(';')));

    // A template without the key is not run only and opens.
    QVERIFY(!sd.openTemplate(plainPath, message).isEmpty());
    QVERIFY(!sd.templateDoc()->isRunOnly());
    QVERIFY(!sd.isRunOnlyTemplate());
    // Takes the path from the record this time, not from the return value of openTemplate().
    const QString plainInside = sd.templateDoc()->workspacePath();
    QVERIFY(WorkspaceLoader(&sd, plainInside).loadFile(true, false, -1));
    QVERIFY(sd.openDocument(plainInside));
    QVERIFY(sd.isTemplate());
    // The unpacked folders are registered with the document, so they are removed through it.
    sd.clearLeftoverTempDirs();
}

// A folder that already holds the user's files: "w.zqw" of the same name, a link "out.txt" to a file
// outside, and for some cases a link "sub" to a folder outside.
void TestTemplate::extractionIntoAFolderInUse_data()
{
    // replace is handed to setReplaceExisting(), subIsLink puts a link "sub" in the folder
    // beforehand, and extracted says whether extractAll() should succeed.
    QTest::addColumn<bool>("replace");
    QTest::addColumn<bool>("subIsLink");
    QTest::addColumn<bool>("extracted");
    // One taken name fails the whole extraction: new.txt would have been free, but it must not
    // appear either.
    QTest::newRow("same name, not allowed to replace") << false << false << false;
    // "sub" does not exist in this row, so extraction creates it as a real folder.
    QTest::newRow("same name, replacing allowed") << true << false << true;
    // "w.zqw" is replaced before "sub/deep.txt" is refused: it must come back.
    QTest::newRow("a folder on the way is a link") << true << true << false;
}

// Extraction is all or nothing: either every entry lands in the folder, or the folder is left as
// it was found. The folder "outside" holds what would change if a link were followed.
void TestTemplate::extractionIntoAFolderInUse()
{
    QFETCH(bool, replace);
    QFETCH(bool, subIsLink);
    QFETCH(bool, extracted);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("folder"));
    const QString outside = dir.filePath(QStringLiteral("outside"));
    QVERIFY(QDir().mkpath(folder) && QDir().mkpath(outside));
    const QString archivePath = dir.filePath(QStringLiteral("t.zqwt"));
    // The order matters. sub/deep.txt comes last, so when it is refused there are earlier entries
    // whose effects have to be taken back.
    QVERIFY(ZYVArchive::create(archivePath, {{QStringLiteral("w.zqw"), QByteArray("from the template"), QString()},
                                             {QStringLiteral("out.txt"), QByteArray("from the template"), QString()},
                                             {QStringLiteral("new.txt"), QByteArray("new"), QString()},
                                             {QStringLiteral("sub/deep.txt"), QByteArray("deep"), QString()}}));
    QVERIFY(zyvtest::writeAll(folder + QStringLiteral("/w.zqw"), "the user's own"));
    QVERIFY(zyvtest::writeAll(outside + QStringLiteral("/target.txt"), "outside"));
    // out.txt is a taken name and a link at once: writing to it without removing the link would
    // change target.txt.
    QVERIFY(QFile::link(outside + QStringLiteral("/target.txt"), folder + QStringLiteral("/out.txt")));
    if (subIsLink)
        QVERIFY(QFile::link(outside, folder + QStringLiteral("/sub")));

    ZYVArchive archive(archivePath);
    // The setting belongs to the archive object and has to be made before extractAll().
    archive.setReplaceExisting(replace);
    const QStringList written = archive.extractAll(vxk::ZYVDirectory(folder));
    // An empty list means failure; errorString() then holds the reason.
    QCOMPARE(!written.isEmpty(), extracted);
    // Whatever happened, nothing outside the folder was written through a link.
    QCOMPARE(zyvtest::readAll(outside + QStringLiteral("/target.txt")), QByteArray("outside"));
    // This is where sub/deep.txt would land if the link "sub" were followed.
    QVERIFY(!QFileInfo::exists(outside + QStringLiteral("/deep.txt")));
    if (extracted) {
        QCOMPARE(zyvtest::readAll(folder + QStringLiteral("/w.zqw")), QByteArray("from the template"));
        // The link itself was replaced by the file.
        QVERIFY(!QFileInfo(folder + QStringLiteral("/out.txt")).isSymLink());
        QCOMPARE(zyvtest::readAll(folder + QStringLiteral("/out.txt")), QByteArray("from the template"));
        QCOMPARE(zyvtest::readAll(folder + QStringLiteral("/sub/deep.txt")), QByteArray("deep"));
    } else {
        QVERIFY(!archive.errorString().isEmpty());
        // The folder is as it was: the user's file back, the link still a link, nothing new.
        QCOMPARE(zyvtest::readAll(folder + QStringLiteral("/w.zqw")), QByteArray("the user's own"));
        QVERIFY(QFileInfo(folder + QStringLiteral("/out.txt")).isSymLink());
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/new.txt")));
        // Hidden and System widen the listing to hidden files and broken links, so that leftovers
        // of the attempt cannot go unnoticed.
        QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        left.sort();
        // The exact list is compared, so a leftover file, or a folder "sub" made on the way, would
        // add a name and fail the test.
        QCOMPARE(left, subIsLink ? QStringList({"out.txt", "sub", "w.zqw"}) : QStringList({"out.txt", "w.zqw"}));
    }
}

// A relative target folder is taken from the process's current folder at the time of the
// extraction.
void TestTemplate::extractionIntoARelativeFolder()
{
    QTemporaryDir dir;
    const QString archivePath = dir.filePath(QStringLiteral("t.zqwt"));
    QVERIFY(ZYVArchive::create(archivePath, {{QStringLiteral("sub/a.txt"), QByteArray("a"), QString()}}));
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    // Neither "out" nor "out/sub" exists yet; extraction has to create both.
    const QStringList written = ZYVArchive(archivePath).extractAll(vxk::ZYVDirectory(QStringLiteral("out")));
    // Restored before the comparisons, because a failing QCOMPARE leaves the function at once. The
    // current folder belongs to the whole process, and later tests would otherwise run in a folder
    // that has been deleted.
    QDir::setCurrent(previous);
    // The result is an absolute path, so it still points to the file after the current folder has
    // changed back.
    QCOMPARE(written, QStringList{dir.filePath(QStringLiteral("out/sub/a.txt"))});
    QCOMPARE(zyvtest::readAll(dir.filePath(QStringLiteral("out/sub/a.txt"))), QByteArray("a"));
}

// The moc file is included below because a class with Q_OBJECT is defined in this .cpp and not in
// a header.
ZYV_TEST_MAIN(TestTemplate)
#include "tst_template.moc"
