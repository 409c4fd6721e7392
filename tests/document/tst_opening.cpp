/*
 * Checks how workspaces are opened and closed: the questions asked on the way, what ends up in the
 * document, and which files on disk are touched. Dialog answers are queued before the call that
 * raises the dialog, and the recorded interactions are read afterwards, so a question too many
 * shows up as well as a missing one. Tests that look at tabs, the recent files or the command line
 * start the whole application; the others use a controller with a document alone. Files are made
 * in temporary folders, mostly by saving a small sample of two transformers.
 */
#include "zyvtest.h"

#include "prompter/qzyvfileparameter.h"

#include "documentfixture.h"

#include "app/tlsuperdocmanager.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "widgets/qzyvrecentfilemanager.h"
#include "wsmodel/ctrellantemplate.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/workspacepassword.h"
#include "wsmodel/workspacesaver.h"
#include "wsmodel/zyvarchive.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWidget>

using namespace docfixture;

namespace {

// Makes the document modified through an ordinary edit. The document must hold at least one
// transformer, as first() has no answer for an empty list.
void editFirst(TLSuperDoc& doc, const QString& value)
{
    editExpression(doc, doc.mainDocument()->transformerNodes().first(), value);
}

// Writes a template holding the workspace of doc.
bool writeTemplate(TLSuperDoc& doc, const QString& path, bool runOnly = false)
{
    // The archive holds the manifest and the workspace. The manifest names "t.zqw", so the second
    // entry has to be stored under exactly that name.
    const QByteArray workspace = WorkspaceSaver::workspaceText(&doc);
    return ZYVArchive::create(
        path,
        {{CTrellanTemplate::kManifestName,
          CTrellanTemplate::manifest(QStringLiteral("t"), QStringLiteral("t.zqw"), QString(), {}, {}, false, runOnly),
          QString()},
         {QStringLiteral("t.zqw"), workspace, QString()}});
}

// Scripts the run-only template's folder question: the field is set to `chosen` (what it offered
// goes to `offered` when given) and the dialog answered with `answer`.
void scriptTemplateFolder(const QString& chosen, const QString& answer, QString* offered = nullptr)
{
    // The handler runs later, when the dialog is open, so `chosen` is captured by value. `offered`
    // is a bare pointer and its string must outlive that dialog.
    QZYVScriptedAnswer folder;
    folder.match = QStringLiteral("Select Folder");
    folder.answer = answer;
    folder.handler = [chosen, offered](QDialog& dialog) {
        if (auto* folderField = dialog.findChild<QZYVFileParameter*>(QStringLiteral("__ProtectedTemplateSelectedFolder__"))) {
            QLineEdit* field = folderField->lineEdit();
            if (offered)
                *offered = field->text();
            // Set after the offered text has been read, otherwise the proposal would be lost. If
            // the field is not found, `offered` stays empty and the caller's comparison fails.
            field->setText(chosen);
        }
        return QString();
    };
    QZYVInteraction::pushAnswer(folder);
}

// Returns the object name of the current tab, or an empty string when the view has no current
// widget.
QString currentTabName(TLApp& app)
{
    QWidget* current = app.mainWindow()->superView()->currentWidget();
    return current ? current->objectName() : QString();
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot whose partner ends in
// _data is run once for each row of it.
class TestOpening : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void closeWithChangesAsksToSave_data();
    void closeWithChangesAsksToSave();
    void closeWithoutChangesAsksNothing();
    void closingWhileQuittingKeepsTheTabs();
    void mappingFilesAreRefused_data();
    void mappingFilesAreRefused();
    void templateOpensAsANewModifiedWorkspace();
    void pythonWarningOnlyWithUserPython_data();
    void pythonWarningOnlyWithUserPython();
    void runOnlyTemplateFolderProposal();
    void runOnlyTemplateIsExtractedNotOpened_data();
    void runOnlyTemplateIsExtractedNotOpened();
    void missingFileClosesFirstThenOffersRemoval();
    void openedDocumentShowsItsCanvas();
    void runOnlyTemplateAsksBeforeReplacingFiles_data();
    void runOnlyTemplateAsksBeforeReplacingFiles();
    void protectedWorkspaceAsksForItsPassword_data();
    void protectedWorkspaceAsksForItsPassword();
};

void TestOpening::init()
{
    // Drops answers left over and old records, so the counts below concern the current test or row
    // alone.
    resetInteractions();
}

void TestOpening::closeWithChangesAsksToSave_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("withPath");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("shownName");
    QTest::addColumn<bool>("closed");
    // The title from the command line wins over the other names. With a path it becomes "Roads
    // Title" and the path in brackets on a second line; without title or path the question says
    // "Untitled".
    QTest::newRow("title override, cancel") << QStringList{"-TITLE-OVERRIDE", "Roads Title"} << false << "Cancel"
                                            << "Roads Title" << false;
    QTest::newRow("title override with path, cancel")
        << QStringList{"-TITLE-OVERRIDE", "Roads Title"} << true << "Cancel"
        << "Roads Title\n (%1)" << false;
    QTest::newRow("workspace title, discard") << QStringList{} << true << "No"
                                              << "w\n (%1)" << true;
    QTest::newRow("untitled, discard") << QStringList{} << false << "No"
                                       << "Untitled" << true;
}

void TestOpening::closeWithChangesAsksToSave()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, withPath);
    QFETCH(QString, answer);
    QFETCH(QString, shownName);
    QFETCH(bool, closed);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("w.zqw"));
    Started s(arguments);
    QVERIFY(s.ok);
    buildSample(s.doc());
    // Saving gives the document its path; the edit after it leaves the document modified again,
    // and without that edit no question would come.
    if (withPath)
        QVERIFY(s.controller().save(path));
    editFirst(s.doc(), QStringLiteral("edited"));
    QZYVInteraction::pushAnswer(QStringLiteral("Save changes"), answer);

    // False means that the user cancelled and the document stays open, so a caller must not carry
    // on as if it were closed.
    QCOMPARE(s.controller().closeDocument(false), closed);
    const QList<QZYVInteractionRecord> asked = recordsWith(QStringLiteral("Save changes"));
    QCOMPARE(asked.size(), 1);
    // The path is known only at run time, so the rows carry %1. The test for it avoids calling arg
    // on a text without a place marker, for which Qt prints a warning.
    const QString name = shownName.contains(QLatin1String("%1")) ? shownName.arg(path) : shownName;
    QCOMPARE(asked[0].text, QStringLiteral("Save changes to %1?").arg(name));
    QCOMPARE(asked[0].buttons, QStringList({"Yes", "No", "Cancel"}));
    QCOMPARE(asked[0].defaultAnswer, QStringLiteral("Yes"));
    if (closed) {
        // Closing empties the same document object instead of replacing it, so it can still be
        // asked for its transformers and its modified state.
        QCOMPARE(s.doc().mainDocument()->transformerNodes().size(), 0);
        QVERIFY(!s.doc().operationStack().isModified());
    } else {
        // After Cancel, the sample's two transformers, the pending change and the path must all be
        // as they were.
        QCOMPARE(s.doc().mainDocument()->transformerNodes().size(), 2);
        QVERIFY(s.doc().operationStack().isModified());
        QCOMPARE(s.doc().pathName(), withPath ? path : QString());
    }
}

void TestOpening::closeWithoutChangesAsksNothing()
{
    Started s;
    QVERIFY(s.ok);
    // Building the sample does not count as a change, which is why the close below goes through
    // without any question.
    buildSample(s.doc());
    QVERIFY(s.controller().closeDocument(false));
    QCOMPARE(QZYVInteraction::records().size(), 0);
}

void TestOpening::closingWhileQuittingKeepsTheTabs()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("w.zqw"));
    QVERIFY(saveSample(path));
    // The application is started afresh for both values, so the tab left by the first close cannot
    // influence the second.
    for (const bool quitting : {true, false}) {
        Started s;
        QVERIFY(s.ok);
        s.app().superDocManager()->openFile(path, -1);
        QCOMPARE(s.doc().pathName(), path);
        QVERIFY(currentTabName(s.app()) != QLatin1String("StartView"));
        QVERIFY(s.controller().closeDocument(quitting));
        // One comparison covers both cases: an ordinary close brings back StartView, while a close
        // on the way out leaves the current tab alone.
        QCOMPARE(currentTabName(s.app()) == QLatin1String("StartView"), !quitting);
    }
}

void TestOpening::mappingFilesAreRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("lower case") << "map.zyv";
    // The extension must be recognised whatever its case.
    QTest::newRow("upper case") << "map.ZYV";
}

void TestOpening::mappingFilesAreRefused()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    QVERIFY(writeAll(dir.filePath(name), "old mapping\n"));
    Controlled c;
    QVERIFY(!c.controller->openFile(dir.filePath(name), -1));
    const QList<QZYVInteractionRecord> records = QZYVInteraction::records();
    // Exactly one message is allowed, so the refusal must not be followed by a second, more
    // general error about the failed opening.
    QCOMPARE(records.size(), 1);
    QCOMPARE(records[0].kind, QStringLiteral("error"));
    QCOMPARE(records[0].text,
             QStringLiteral("Error: ZYV Trellan does not work with existing .zyv mapping files.\n"
                            "Start a new workspace using File->New"));
}

void TestOpening::templateOpensAsANewModifiedWorkspace()
{
    QTemporaryDir dir;
    // The extension is in upper case to show that templates, too, are recognised regardless of
    // case.
    const QString path = dir.filePath(QStringLiteral("t.ZQWT"));
    {
        // The source lives in its own scope and is gone before the template is opened, so the two
        // transformers found later can only come from the archive.
        TLSuperDoc source;
        buildSample(source);
        QVERIFY(writeTemplate(source, path));
    }
    Started s;
    QVERIFY(s.ok);
    s.app().superDocManager()->openFile(path, -1);
    // Lets queued events run before the results are read, the recent-file entry among them.
    QCoreApplication::processEvents();
    QCOMPARE(s.doc().mainDocument()->transformerNodes().size(), 2);
    QVERIFY(s.doc().isTemplate());
    // The new document has no path of its own, although the template's path does go into the
    // recent files.
    QCOMPARE(s.doc().pathName(), QString());
    QVERIFY2(s.doc().operationStack().isModified(), "a workspace from a template asks to be saved");
    QCOMPARE(s.app().recentFileManager()->getRecentFile(1), path);
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
}

void TestOpening::pythonWarningOnlyWithUserPython_data()
{
    QTest::addColumn<QString>("compatibility");
    QTest::addColumn<QString>("startupPython");
    QTest::addColumn<bool>("warned");
    // The rows change one condition at a time: 2.7 without a script and 3 with one stay silent,
    // and only 2.7 together with a script warns.
    QTest::newRow("2.7 without python") << "27"
                                        << "" << false;
    QTest::newRow("2.7 with a start-up script") << "27"
                                                << "import os" << true;
    QTest::newRow("3 with a start-up script") << "3"
                                              << "import os" << false;
}

void TestOpening::pythonWarningOnlyWithUserPython()
{
    QFETCH(QString, compatibility);
    QFETCH(QString, startupPython);
    QFETCH(bool, warned);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("py.zqw"));
    {
        // Saves through one controller and opens through another, so the warning must come from
        // what the file says and not from a document still in memory.
        Controlled c;
        buildSample(*c.doc);
        c.doc->mainDocument()->setParameterValue(QStringLiteral("PYTHON_COMPATIBILITY"), compatibility);
        c.doc->mainDocument()->setParameterValue(QStringLiteral("BEGIN_PYTHON"), startupPython);
        QVERIFY(c.controller->save(path));
    }
    Controlled c;
    QVERIFY(c.controller->openFile(path, -1));
    // Filtered by the text, so other messages would not be mistaken for the warning.
    const QList<QZYVInteractionRecord> warnings = recordsWith(QStringLiteral("Python Compatibility setting"));
    QCOMPARE(warnings.size(), warned ? 1 : 0);
    if (warned) {
        QCOMPARE(warnings[0].kind, QStringLiteral("warning"));
        QCOMPARE(warnings[0].heading, QStringLiteral("Python 2.7 Deprecation Warning"));
        QVERIFY(warnings[0].text.startsWith(QStringLiteral("The Python Compatibility setting for this workspace is "
                                                           "Python 2.7. ")));
    }
}

void TestOpening::runOnlyTemplateFolderProposal()
{
    const QString base = QDir::homePath() + QStringLiteral("/ZYV/Workspaces");
    // The folder exists before the question, so the plain name is taken and the proposal moves on
    // to Roads1. Once that exists as well the answer is Roads2, while Other, which is free, gets
    // no number.
    QVERIFY(QDir().mkpath(base + QStringLiteral("/Roads")));
    QCOMPARE(DocumentController::runOnlyTemplateFolder(QStringLiteral("/x/Roads.zqwt")),
             base + QStringLiteral("/Roads1"));
    QVERIFY(QDir().mkpath(base + QStringLiteral("/Roads1")));
    QCOMPARE(DocumentController::runOnlyTemplateFolder(QStringLiteral("/x/Roads.zqwt")),
             base + QStringLiteral("/Roads2"));
    QCOMPARE(DocumentController::runOnlyTemplateFolder(QStringLiteral("/x/Other.zqwt")),
             base + QStringLiteral("/Other"));
}

void TestOpening::runOnlyTemplateIsExtractedNotOpened_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("folder chosen") << true;
    QTest::newRow("cancelled") << false;
}

void TestOpening::runOnlyTemplateIsExtractedNotOpened()
{
    QFETCH(bool, accept);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Roads.zqwt"));
    {
        TLSuperDoc source;
        buildSample(source);
        QVERIFY(writeTemplate(source, path, true));
    }
    // Neither "out" nor "roads" exists yet, so the extraction has to create the whole path.
    const QString chosen = dir.filePath(QStringLiteral("out/roads"));
    // Asked for instead of written out, because folders made by an earlier test change the answer:
    // with Roads and Roads1 present it is Roads2.
    const QString proposed = DocumentController::runOnlyTemplateFolder(path);
    QString offered;
    scriptTemplateFolder(chosen, accept ? QStringLiteral("Ok") : QStringLiteral("Cancel"), &offered);

    Controlled c;
    // False in both rows: even a successful extraction opens no document, so the result alone does
    // not tell it from a cancel.
    QVERIFY(!c.controller->openFile(path, -1));
    QCOMPARE(recordsWith(QStringLiteral("Select Folder")).size(), 1);
    QCOMPARE(offered, proposed);
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    // No document is open either way.
    QVERIFY(c.doc->mainDocument()->transformerNodes().isEmpty());
    QVERIFY(!c.doc->isTemplate());
    // Both entries of the archive are written to the folder, the manifest included, and neither
    // after a cancel.
    QCOMPARE(QFileInfo(chosen + QStringLiteral("/t.zqw")).isFile(), accept);
    QCOMPARE(QFileInfo(chosen + QStringLiteral("/manifest.json")).isFile(), accept);
    if (!accept)
        QVERIFY(!QFileInfo::exists(chosen));
    // The folder was only a suggestion. It must not be created merely by being offered, even when
    // another one is chosen.
    QVERIFY(!QFileInfo::exists(proposed));
}

void TestOpening::missingFileClosesFirstThenOffersRemoval()
{
    QTemporaryDir dir;
    // The file is never created; only its path is used.
    const QString gone = dir.filePath(QStringLiteral("gone.zqw"));
    Started s;
    QVERIFY(s.ok);
    // Entered by hand so that there is something to remove when the question is answered with
    // "Yes".
    s.app().recentFileManager()->addRecentFile(gone);
    buildSample(s.doc());
    QZYVInteraction::pushAnswer(QStringLiteral("does not exist"), QStringLiteral("Yes"));
    s.app().superDocManager()->openFile(gone, -1);
    // The open document is closed even though the new one cannot be opened. The sample has no
    // changes, so no save question comes first.
    QCOMPARE(s.doc().mainDocument()->transformerNodes().size(), 0);
    const QList<QZYVInteractionRecord> asked = recordsWith(QStringLiteral("does not exist"));
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].text,
             QStringLiteral("<p>File '%1' does not exist.</p> <p>Remove it from recent files?</p>").arg(gone));
    QCOMPARE(s.app().recentFileManager()->indexOfRecentFile(gone), -1);
}

void TestOpening::openedDocumentShowsItsCanvas()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("w.zqw"));
    QVERIFY(saveSample(path));
    Started s;
    QVERIFY(s.ok);
    s.app().superDocManager()->openFile(path, -1);
    TLSuperDocView* view = s.app().mainWindow()->superView();
    // Read straight after opening: the canvas, the view's active document and the controller's
    // must already agree, without waiting for events.
    QVERIFY(view->currentCanvas());
    QCOMPARE(view->activeDocument(), s.doc().mainDocument());
    QCOMPARE(s.controller().activeDoc(), s.doc().mainDocument());
    // The recent files are looked at only after the queued events have run.
    QCoreApplication::processEvents();
    QCOMPARE(s.app().recentFileManager()->getRecentFile(1), path);
}

void TestOpening::runOnlyTemplateAsksBeforeReplacingFiles_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("replace") << "Yes";
    QTest::newRow("keep") << "No";
}

// The chosen folder already holds a workspace of the template's name and, under the name of the
// template's manifest, a link to a file elsewhere.
void TestOpening::runOnlyTemplateAsksBeforeReplacingFiles()
{
    QFETCH(QString, answer);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Roads.zqwt"));
    {
        TLSuperDoc source;
        buildSample(source);
        QVERIFY(writeTemplate(source, path, true));
    }
    const QString chosen = dir.filePath(QStringLiteral("mine"));
    QVERIFY(QDir().mkpath(chosen));
    // Text that is plainly not a workspace, so that one look at the file later tells whether it
    // was replaced.
    QVERIFY(writeAll(chosen + QStringLiteral("/t.zqw"), "my own workspace"));
    QVERIFY(writeAll(dir.filePath(QStringLiteral("elsewhere.txt")), "elsewhere"));
    // The first argument is the existing file and the second the link made to it. Writing through
    // the link would change elsewhere.txt, outside the chosen folder.
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("elsewhere.txt")), chosen + QStringLiteral("/manifest.json")));
    scriptTemplateFolder(chosen, QStringLiteral("Ok"));
    QZYVInteraction::pushAnswer(QStringLiteral("already holds files"), answer);

    Controlled c;
    QVERIFY(!c.controller->openFile(path, -1));
    const QList<QZYVInteractionRecord> asked = recordsWith(QStringLiteral("already holds files"));
    QCOMPARE(asked.size(), 1);
    QVERIFY(asked[0].text.contains(QLatin1String("t.zqw")));
    // The default answer must be "No", so that a hasty Return does not replace the user's files.
    QCOMPARE(asked[0].defaultAnswer, QStringLiteral("No"));
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    // The file behind the link is never written.
    QCOMPARE(readAll(dir.filePath(QStringLiteral("elsewhere.txt"))), QByteArray("elsewhere"));
    if (answer == QLatin1String("Yes")) {
        // The workspace taken from the template starts with this mark, unlike the text put there
        // before.
        QVERIFY(readAll(chosen + QStringLiteral("/t.zqw")).startsWith("ZQW0001"));
        // The link itself has been replaced by an ordinary file, which is how the manifest can be
        // written while elsewhere.txt keeps its content.
        QVERIFY(!QFileInfo(chosen + QStringLiteral("/manifest.json")).isSymLink());
    } else {
        QCOMPARE(readAll(chosen + QStringLiteral("/t.zqw")), QByteArray("my own workspace"));
        // After "No" the folder is untouched as a whole: the manifest is not written either,
        // although only the workspace was named in the check above.
        QVERIFY(QFileInfo(chosen + QStringLiteral("/manifest.json")).isSymLink());
    }
}

void TestOpening::protectedWorkspaceAsksForItsPassword_data()
{
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<bool>("opens");
    QTest::newRow("right password") << QStringList{"open sesame"} << true;
    // The wrong guess leads to a second prompt instead of a failure, so this row needs two answers
    // for one opening.
    QTest::newRow("wrong, then right") << QStringList{"guess", "open sesame"} << true;
    QTest::newRow("cancel") << QStringList{"Cancel"} << false;
    QTest::newRow("wrong, then cancel") << QStringList{"guess", "Cancel"} << false;
}

void TestOpening::protectedWorkspaceAsksForItsPassword()
{
    QFETCH(QStringList, answers);
    QFETCH(bool, opens);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("locked.zqw"));
    {
        TLSuperDoc source;
        buildSample(source);
        // The password is an ordinary parameter of the primary document and is set before saving,
        // so that the file is written protected.
        source.primaryDocument()->setParameterValue(WorkspacePassword::kParmPassword, QStringLiteral("open sesame"));
        QVERIFY(WorkspaceSaver(&source, path).save());
    }
    // The password prompt answers with the value; "Cancel" stands for the user's Cancel (no value).
    for (const QString& answer : answers)
        QZYVInteraction::pushAnswer(QStringLiteral("password"), answer == QLatin1String("Cancel") ? QString() : answer);
    // Giving up leads to one more message, which needs its own answer; the last check accepts no
    // interaction that was not expected.
    if (!opens)
        QZYVInteraction::pushAnswer(QStringLiteral("Unable to open the workspace"), QStringLiteral("Ok"));

    Controlled c;
    QCOMPARE(c.controller->openFile(path, -1), opens);
    const QList<QZYVInteractionRecord> asked = recordsWith(QStringLiteral("Please enter password to open"));
    // One prompt for each answer: "guess" followed by the right password makes two, and a correct
    // first answer must not be asked for again.
    QCOMPARE(asked.size(), answers.size());
    QCOMPARE(asked[0].kind, QStringLiteral("password"));
    QCOMPARE(asked[0].text,
             QStringLiteral("This Trellan document is password-protected. Please enter password to open."));
    // The first prompt must not speak of a mistake, so the complaint is looked for from the second
    // one on.
    if (answers.size() > 1)
        QVERIFY(asked[1].text.startsWith(QLatin1String("The password is not correct.")));
    // What was typed is never recorded.
    for (const QZYVInteractionRecord& r : QZYVInteraction::records())
        for (const QString& answer : answers)
            QVERIFY(answer == QLatin1String("Cancel") || !r.answer.contains(answer));
    if (opens) {
        // The protected file gives back both transformers of the sample and, unlike a template,
        // the document takes the path it was read from.
        QCOMPARE(c.doc->mainDocument()->transformerNodes().size(), 2);
        QCOMPARE(c.doc->pathName(), path);
    } else {
        // Cancel leaves nothing open.
        QVERIFY(c.doc->mainDocument()->transformerNodes().isEmpty());
        QVERIFY(c.doc->pathName().isEmpty());
    }
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
}

ZYV_TEST_MAIN(TestOpening)
#include "tst_opening.moc"
