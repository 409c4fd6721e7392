/*
 * Drives the document controller through saving, Save As and closing, against real files in
 * temporary folders. A test queues the answers to the dialogs it expects, makes the call that
 * raises them, and then checks three things: the bytes on disk, the state of the document, and the
 * recorded interactions. The order matters, because an answer has to be waiting before the
 * controller asks. The queue and the records are static and shared by the tests, so init() resets
 * them before a row runs. Where a slot has a _data partner, its rows hold both the scripted
 * answers and the expected outcome.
 */
#include "zyvtest.h"

#include "prompter/qzyvpasswordparameter.h"

#include "documentfixture.h"

#include "document/tlsuperdocstate.h"
#include "toolkit/atomicfile.h"
#include "uicore/settingsmanager.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tlsuperdocrecoverymanager.h"
#include "wsmodel/tltransformernode.h"

#include <QDialog>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>

using namespace docfixture;

class TestSaving : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void openEditSaveReopenKeepsTheEditAndStampsTheBuild();
    void fileChangedOnDiskIsAskedAbout_data();
    void fileChangedOnDiskIsAskedAbout();
    void readOnlyTargetOffersSaveAs_data();
    void readOnlyTargetOffersSaveAs();
    void saveAsAddsTheWorkspaceSuffix_data();
    void saveAsAddsTheWorkspaceSuffix();
    void backupPromptByBuild_data();
    void backupPromptByBuild();
    void backupWritesTheCopyBeforeSaving();
    void backupPaths_data();
    void backupPaths();
    void linkedTransformerAnswers_data();
    void linkedTransformerAnswers();
    void failedSaveAfterOverwriteKeepsTheLinkedState();
    void customFormatSaveAsNeverRewritesTheOldFile_data();
    void customFormatSaveAsNeverRewritesTheOldFile();
    void embeddedPasswordsAreAskedBeforeClosing();
    void embeddedPasswordsOfferToSetAPassword_data();
    void embeddedPasswordsOfferToSetAPassword();
    void failedSaveAsKeepsTheEditsRecoverable();
};

// Qt Test calls this before each test function and again before each data row. The developer
// setting has to be cleared here because backupPromptByBuild() sets it in some rows and does not
// take it back; a later row would otherwise inherit the suppressed warning.
void TestSaving::init()
{
    resetInteractions();
    ui::core::SettingsManager::clearInternalVornixDeveloperModeParam(QStringLiteral("IgnoreMinorBuildBackupWarning"));
}

// Works in three sessions, the first two in their own scopes so that they are destroyed before the
// next one opens the file. Whatever the third session sees must therefore have travelled through
// the file and not through a document still in memory.
void TestSaving::openEditSaveReopenKeepsTheEditAndStampsTheBuild()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("roads.zqw"));
    {
        Controlled first;
        buildSample(*first.doc);
        // The sample has no path yet, so a plain save has to ask for one; the queued answer
        // supplies it.
        QZYVInteraction::pushAnswer(QStringLiteral("Save As"), path);
        QVERIFY(first.controller->saveDocument());
        QCOMPARE(first.doc->pathName(), path);
    }
    {
        Controlled second;
        QVERIFY(second.controller->openFile(path, -1));
        TLTransformerNode* fix = transformerNamed(*second.doc, QStringLiteral("Fix"));
        QVERIFY(fix);
        editExpression(*second.doc, fix, QStringLiteral("width * 3"));
        QVERIFY(second.doc->operationStack().isModified());
        // An edit alone already leaves a recovery file. Checking that here gives the check after
        // the save its meaning, as a file that was never written would also be absent.
        QVERIFY(second.doc->recoveryManager().hasRecoveryFile());
        QVERIFY(second.controller->saveDocument());
        QVERIFY(!second.doc->operationStack().isModified());
        QVERIFY2(!second.doc->recoveryManager().hasRecoveryFile(), "a saved document has nothing to recover");
        // A save stamps 26345 as the running build. The rows of backupPromptByBuild_data() are
        // placed around this number, so they have to move together with it.
        QCOMPARE(second.doc->lastSaveBuildNumber(), 26345);
    }
    // Looks at the raw bytes as well as through the loader, so a stamp that was merely kept in the
    // document object would not pass.
    QVERIFY(readAll(path).contains("#! LAST_SAVE_BUILD=\"26345\""));
    Controlled third;
    QVERIFY(third.controller->openFile(path, -1));
    TLTransformerNode* fix = transformerNamed(*third.doc, QStringLiteral("Fix"));
    QVERIFY(fix);
    QCOMPARE(fix->getParameterValue(kExpression), QStringLiteral("width * 3"));
    QCOMPARE(third.doc->lastSaveBuildNumber(), 26345);
    // Loading a file must not count as an edit, or closing a workspace just opened would ask to
    // save it.
    QVERIFY(!third.doc->operationStack().isModified());
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
}

// Two editors on one file: a save asks before it replaces a file another session or program saved since
// this session read or last wrote it, and No keeps that file and the edits; a file unchanged since, or
// gone, is saved without a question. The later save replaced the other's newer one without a word.
void TestSaving::fileChangedOnDiskIsAskedAbout_data()
{
    QTest::addColumn<QString>("meanwhile"); // what happens to the file after this session saved it
    QTest::addColumn<QString>("answer");    // to the question, when one comes
    // An empty answer doubles as the expectation that no question comes. The two rows that alter
    // the file under No do it in different ways, so that detection does not depend on how the
    // other program writes.
    QTest::newRow("saved over, kept") << "saved over" << "No";
    QTest::newRow("saved over, replaced") << "saved over" << "Yes";
    QTest::newRow("written in place, kept") << "written in place" << "No";
    QTest::newRow("unchanged") << "nothing" << "";
    QTest::newRow("removed") << "removed" << "";
}

void TestSaving::fileChangedOnDiskIsAskedAbout()
{
    QFETCH(QString, meanwhile);
    QFETCH(QString, answer);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shared.zqw"));
    Controlled a;
    Sample sample = buildSample(*a.doc);
    QVERIFY(a.controller->save(path));
    // The other session's version differs in content and in length from what this session wrote,
    // and it lacks the text "ours", by which the checks below tell the two versions apart.
    const QByteArray theirs = readAll(path).replace("Fix", "FixedByTheOtherSession");
    if (meanwhile == QLatin1String("saved over")) {
        QVERIFY(vxk::AtomicFile::writeFile(path, theirs));
    } else if (meanwhile == QLatin1String("written in place")) {
        // The QFile is destroyed at the end of this branch, which closes and flushes it. The new
        // bytes are therefore on disk before the save below compares the file.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(theirs), qint64(theirs.size()));
    } else if (meanwhile == QLatin1String("removed")) {
        QVERIFY(QFile::remove(path));
    }
    // Edited after the outside change, so there is something of this session's to lose when the
    // answer is No.
    editExpression(*a.doc, sample.first, QStringLiteral("ours"));
    if (!answer.isEmpty())
        QZYVInteraction::pushAnswer(QStringLiteral("has changed on disk"), answer);

    const bool saved = a.controller->saveDocument();
    const QList<QZYVInteractionRecord> asked = recordsWith(QStringLiteral("has changed on disk"));
    QCOMPARE(asked.size(), answer.isEmpty() ? 0 : 1);
    // A dialog without a queued answer would be listed here, so an additional question fails the
    // test even though its text is not known.
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    if (answer == QLatin1String("No")) {
        QVERIFY(!saved);
        QCOMPARE(asked[0].text, QStringLiteral("%1 has changed on disk.").arg(path));
        // With No as the default, a question dismissed without thought keeps the other session's
        // file.
        QCOMPARE(asked[0].defaultAnswer, QStringLiteral("No"));
        QCOMPARE(readAll(path), theirs);
        QVERIFY(a.doc->operationStack().isModified());
        // Save As keeps both, and asks nothing of the kind.
        const QString copy = dir.filePath(QStringLiteral("mine.zqw"));
        QZYVInteraction::pushAnswer(QStringLiteral("Save As"), copy);
        QVERIFY(a.controller->saveDocumentAs());
        QVERIFY(readAll(copy).contains("ours"));
        QCOMPARE(readAll(path), theirs);
        // Records accumulate over the test, so the one found here is the question from the first
        // save; a second would mean that Save As asked too.
        QCOMPARE(recordsWith(QStringLiteral("has changed on disk")).size(), 1);
        return;
    }
    QVERIFY(saved);
    QVERIFY(readAll(path).contains("ours"));
    QVERIFY(!a.doc->operationStack().isModified());
    // What this session wrote is what it compares with now: the next save asks nothing.
    editExpression(*a.doc, sample.first, QStringLiteral("ours again"));
    QVERIFY(a.controller->saveDocument());
    // Compares with the earlier count and not with zero: in the "replaced" row the first save has
    // already left one record, in the "unchanged" and "removed" rows none.
    QCOMPARE(recordsWith(QStringLiteral("has changed on disk")).size(), asked.size());
}

void TestSaving::readOnlyTargetOffersSaveAs_data()
{
    QTest::addColumn<bool>("chooseNewFile");
    QTest::newRow("refused") << false;
    QTest::newRow("new file") << true;
}

// Saves once while the file is writable, then takes the write permission away, so that the
// document's own path becomes the obstacle for the second save.
void TestSaving::readOnlyTargetOffersSaveAs()
{
    QFETCH(bool, chooseNewFile);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("locked.zqw"));
    const QString copy = dir.filePath(QStringLiteral("copy.zqw"));
    Controlled c;
    Sample sample = buildSample(*c.doc);
    QVERIFY(c.controller->save(path));
    const QByteArray before = readAll(path);
    editExpression(*c.doc, sample.first, QStringLiteral("changed"));
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    // In the "refused" row nothing is queued for the chooser, and the expected outcome is that of
    // a cancelled one: the save returns false and the path stays.
    if (chooseNewFile)
        QZYVInteraction::pushAnswer(QStringLiteral("Save As"), copy);

    const bool saved = c.controller->saveDocument();
    // Restored before the checks, because a failing QCOMPARE leaves the function at once and the
    // temporary folder would then be cleaned up with a read-only file in it.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    QCOMPARE(saved, chooseNewFile);
    const QList<QZYVInteractionRecord> records = QZYVInteraction::records();
    // Guards the indexing below. The order of the two records is part of the rule: the user is
    // told why first and gets the chooser afterwards.
    QVERIFY(records.size() >= 2);
    QCOMPARE(records[0].kind, QStringLiteral("information"));
    QCOMPARE(records[0].text, QStringLiteral("The current file is read-only.  Please select a new file name."));
    QCOMPARE(records[1].kind, QStringLiteral("file-save"));
    QCOMPARE(records[1].title, QStringLiteral("Save As"));
    // Holds in both rows: whether or not a new file is chosen, the read-only one keeps its bytes.
    QCOMPARE(readAll(path), before);
    if (chooseNewFile) {
        QCOMPARE(c.doc->pathName(), copy);
        QVERIFY(!c.doc->operationStack().isModified());
        QVERIFY(readAll(copy).contains("changed"));
    } else {
        QCOMPARE(c.doc->pathName(), path);
        QVERIFY2(c.doc->operationStack().isModified(), "a refused Save As leaves the document modified");
    }
}

void TestSaving::saveAsAddsTheWorkspaceSuffix_data()
{
    // The suffix is matched without regard to case and kept as typed, so "roads.ZQW" stays. A
    // foreign suffix is not replaced but extended: "roads.txt" becomes "roads.txt.zqw".
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("no suffix") << "roads"
                               << "roads.zqw";
    QTest::newRow("upper-case suffix") << "roads.ZQW"
                                       << "roads.ZQW";
    QTest::newRow("other suffix") << "roads.txt"
                                  << "roads.txt.zqw";
}

void TestSaving::saveAsAddsTheWorkspaceSuffix()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QTemporaryDir dir;
    Controlled c;
    buildSample(*c.doc);
    QZYVInteraction::pushAnswer(QStringLiteral("Save As"), dir.filePath(chosen));
    QVERIFY(c.controller->saveDocumentAs());
    QCOMPARE(c.doc->pathName(), dir.filePath(written));
    QVERIFY(QFileInfo(dir.filePath(written)).isFile());
    // The chooser is the first interaction of this save, and its record carries the file filter in
    // the informative text.
    QCOMPARE(QZYVInteraction::records().first().informative, QStringLiteral("ZYV Trellan Files (*.zqw)"));
}

void TestSaving::backupPromptByBuild_data()
{
    // The running build is 26345, so 26344 asks while 26345 and 26400 do not, and -1 stands for a
    // document never saved. With minor differences ignored, 26001 shares the leading 26 with the
    // running build and passes in silence; 25999 begins with 25 and still asks.
    QTest::addColumn<int>("savedBuild");
    QTest::addColumn<bool>("ignoreMinor");
    QTest::addColumn<bool>("asks");
    QTest::newRow("older build") << 26344 << false << true;
    QTest::newRow("this build") << 26345 << false << false;
    QTest::newRow("newer build") << 26400 << false << false;
    QTest::newRow("never saved") << -1 << false << false;
    QTest::newRow("minor older, ignored") << 26001 << true << false;
    QTest::newRow("major older, ignored") << 25999 << true << true;
}

void TestSaving::backupPromptByBuild()
{
    QFETCH(int, savedBuild);
    QFETCH(bool, ignoreMinor);
    QFETCH(bool, asks);
    if (ignoreMinor)
        ui::core::SettingsManager::setInternalVornixDeveloperModeParam(QStringLiteral("IgnoreMinorBuildBackupWarning"),
                                                                       QStringLiteral("true"));
    Controlled c;
    c.doc->setLastSaveBuildNumber(savedBuild);
    // Queued in every row, including those where nothing should ask. The number of records below,
    // not the use of this answer, shows whether the question came.
    QZYVInteraction::pushAnswer(QStringLiteral("may not open in older version"), QStringLiteral("Save without Backup"));
    const QMessageBox::StandardButton answer = c.controller->possiblyShowBackupMessageBox();
    // "Save without Backup" is reported as No, while Yes is what the caller gets when there was
    // nothing to ask.
    QCOMPARE(answer, asks ? QMessageBox::No : QMessageBox::Yes);
    const QList<QZYVInteractionRecord> records = recordsWith(QStringLiteral("may not open in older version"));
    QCOMPARE(records.size(), asks ? 1 : 0);
    if (asks) {
        QCOMPARE(records[0].text, QStringLiteral("Saved Workspace may not open in older version of ZYV Trellan."));
        QCOMPARE(records[0].buttons, QStringList({"Backup and Save", "Save without Backup", "Cancel"}));
        QCOMPARE(records[0].defaultAnswer, QStringLiteral("Backup and Save"));
    }
}

// The backup has to hold the file as it was on disk before the save, not the edited document. The
// edit is made after the old bytes are read, so a backup taken from memory or after the save would
// differ from them.
void TestSaving::backupWritesTheCopyBeforeSaving()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("roads.zqw"));
    const QString backup = dir.filePath(QStringLiteral("roads (backup).zqw"));
    Controlled c;
    Sample sample = buildSample(*c.doc);
    QVERIFY(c.controller->save(path));
    const QByteArray old = readAll(path);
    // Lowers the number in the document alone, which is enough to make the next save treat the
    // workspace as one from an older build.
    c.doc->setLastSaveBuildNumber(26000);
    editExpression(*c.doc, sample.first, QStringLiteral("after backup"));
    QZYVInteraction::pushAnswer(QStringLiteral("may not open in older version"), QStringLiteral("Backup and Save"));
    QVERIFY(c.controller->saveDocument());
    QCOMPARE(readAll(backup), old);
    QVERIFY(readAll(path).contains("after backup"));
    // The save has stamped the running build again; this is what keeps the question away from the
    // second save.
    QCOMPARE(c.doc->lastSaveBuildNumber(), 26345);
    // Saved by this build now: the next save does not ask again.
    editExpression(*c.doc, sample.first, QStringLiteral("again"));
    // Drops the records of the first save, whose question would otherwise be counted below.
    QZYVInteraction::clearRecords();
    QVERIFY(c.controller->saveDocument());
    QCOMPARE(recordsWith(QStringLiteral("may not open")).size(), 0);
}

void TestSaving::backupPaths_data()
{
    // Type 0 gets " (backup)" before its last suffix, so "a.b.zqw" becomes "a.b (backup).zqw" and
    // still opens as a workspace. For types 1 and 3 ".backup" is appended to the whole name, which
    // takes the copy out of its former suffix.
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("backup");
    QTest::newRow("workspace") << "/data/roads.zqw" << 0 << "/data/roads (backup).zqw";
    QTest::newRow("custom format") << "/data/fmt.zds" << 1 << "/data/fmt.zds.backup";
    QTest::newRow("transformer") << "/data/t.zqx" << 3 << "/data/t.zqx.backup";
    QTest::newRow("two dots") << "/data/a.b.zqw" << 0 << "/data/a.b (backup).zqw";
}

void TestSaving::backupPaths()
{
    QFETCH(QString, path);
    QFETCH(int, type);
    QFETCH(QString, backup);
    QCOMPARE(DocumentController::backupPathFor(path, type), backup);
}

void TestSaving::linkedTransformerAnswers_data()
{
    // A new version counts up from a number, 7 to 8, and starts at 3 when the old value is no
    // number or empty. Overwrite saves under the same version and keeps no prior content. Cancel
    // writes nothing and leaves the version as it was.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("versionBefore");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("versionAfter");
    QTest::addColumn<bool>("priorContentKept");
    QTest::newRow("new version") << "New Version"
                                 << "7" << true << "8" << true;
    QTest::newRow("new version, no number") << "New Version"
                                            << "abc" << true << "3" << true;
    QTest::newRow("new version, empty") << "New Version"
                                        << "" << true << "3" << true;
    QTest::newRow("overwrite") << "Overwrite"
                               << "7" << true << "7" << false;
    QTest::newRow("cancel") << "Cancel"
                            << "7" << false << "7" << false;
}

void TestSaving::linkedTransformerAnswers()
{
    QFETCH(QString, answer);
    QFETCH(QString, versionBefore);
    QFETCH(bool, saved);
    QFETCH(QString, versionAfter);
    QFETCH(bool, priorContentKept);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("linked.zqw"));
    Controlled c;
    buildSample(*c.doc);
    TLDoc* primary = c.doc->primaryDocument();
    primary->setParameterValue(QStringLiteral("ZYV_LINKED_TRANSFORMER_VERSION"), versionBefore);
    primary->setParameterValue(QStringLiteral("ZYV_DOCUMENT_GUID"), QStringLiteral("guid-1"));
    QVERIFY(c.controller->save(path));
    const QByteArray before = readAll(path);
    // Marked as linked after the first save, so that save goes through without the question and
    // leaves a known file for the second one to version or overwrite.
    TLSuperDocState::setLinkedTransformer(*c.doc, true);
    QZYVInteraction::pushAnswer(QStringLiteral("overwrite the existing transformer"), answer);

    QCOMPARE(c.controller->saveDocument(), saved);
    // value(0) yields a default record when the question never came, so the comparisons below fail
    // with a message where an index would run past the end of the list.
    const QZYVInteractionRecord record = recordsWith(QStringLiteral("Save Transformer")).value(0);
    QCOMPARE(record.buttons, QStringList({"New Version", "Overwrite", "Cancel"}));
    QCOMPARE(record.helpTopic, QStringLiteral("tl_custom_transformers_versioning"));
    QCOMPARE(primary->getParameterValue(QStringLiteral("ZYV_LINKED_TRANSFORMER_VERSION")), versionAfter);
    // Either way of saving ends the linked state, and Cancel alone keeps it, so the question comes
    // back at the next save.
    QCOMPARE(TLSuperDocState::linkedTransformer(*c.doc), answer == QLatin1String("Cancel"));
    // The prior content is the file as it stood before this save, byte for byte. It is recorded
    // for a new version and stays empty for Overwrite and Cancel.
    QCOMPARE(TLSuperDocState::priorLinkedContent(*c.doc), priorContentKept ? before : QByteArray());
    // A new version gives up the document's identifier, set to "guid-1" above, so that it is not
    // taken for the version before it.
    if (priorContentKept)
        QCOMPARE(primary->getParameterValue(QStringLiteral("ZYV_DOCUMENT_GUID")), QString());
}

// Counterpart of the "overwrite" row above: the same answer, but the write fails. The linked state
// may be dropped only once the file is written, or a retry would overwrite the transformer without
// asking.
void TestSaving::failedSaveAfterOverwriteKeepsTheLinkedState()
{
    QTemporaryDir dir;
    Controlled c;
    buildSample(*c.doc);
    // A folder that does not exist: nothing can be written there.
    c.doc->setPathName(dir.filePath(QStringLiteral("missing/linked.zqw")), false);
    // Set directly, as no edit is made here; it gives the later check that the document is still
    // modified a defined starting point.
    c.doc->operationStack().setModified(true);
    TLSuperDocState::setLinkedTransformer(*c.doc, true);
    QZYVInteraction::pushAnswer(QStringLiteral("overwrite the existing transformer"), QStringLiteral("Overwrite"));
    // Declines the offer of another location, which ends the attempt as a failed save.
    QZYVInteraction::pushAnswer(QStringLiteral("Cannot save"), QStringLiteral("No"));
    QVERIFY(!c.controller->saveDocument());
    QVERIFY2(TLSuperDocState::linkedTransformer(*c.doc), "the next save still asks about the linked transformer");
    QVERIFY(c.doc->operationStack().isModified());
    QCOMPARE(recordsWith(QStringLiteral("Cannot save. Try saving to a new location?")).size(), 1);
}

void TestSaving::customFormatSaveAsNeverRewritesTheOldFile_data()
{
    QTest::addColumn<bool>("chooseFile");
    QTest::newRow("chooser cancelled") << false;
    QTest::newRow("new file chosen") << true;
}

// Save As on a custom format first asks for the new name and title and then for the file.
// Cancelling the second step must leave the old file alone, although the first step has already
// changed the document.
void TestSaving::customFormatSaveAsNeverRewritesTheOldFile()
{
    QFETCH(bool, chooseFile);
    QTemporaryDir dir;
    const QString old = dir.filePath(QStringLiteral("ROADS.zds"));
    const QString copy = dir.filePath(QStringLiteral("ROADS_COPY.zds"));
    Controlled c;
    buildSample(*c.doc);
    c.doc->setDocumentType(TLSuperDoc::CustomFormat);
    c.doc->setZDSFormatName(QStringLiteral("ROADS"));
    QVERIFY(c.controller->save(old));
    // The title is changed after the save and is not on disk, so any rewriting of the old file
    // would show up as a difference from the bytes read next.
    c.doc->setTitle(QStringLiteral("Roads format"));
    const QByteArray before = readAll(old);

    QZYVScriptedAnswer rename;
    rename.match = QStringLiteral("Copy Custom Format");
    rename.answer = QStringLiteral("Ok");
    // Runs while the dialog is open and fills in its fields. The empty result lets the scripted
    // "Ok" stand; any other text would replace it, as the password form further down does with
    // "Cancel".
    rename.handler = [](QDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("FORMAT"))->setText(QStringLiteral("roads_copy"));
        dialog.findChild<QLineEdit*>(QStringLiteral("TITLE"))->setText(QStringLiteral("Copied roads"));
        return QString();
    };
    QZYVInteraction::pushAnswer(rename);
    if (chooseFile)
        QZYVInteraction::pushAnswer(QStringLiteral("Save As"), copy);

    QCOMPARE(c.controller->saveDocumentAs(), chooseFile);
    QCOMPARE(readAll(old), before);
    const QList<QZYVInteractionRecord> choosers = recordsWith(QStringLiteral("Save As"));
    // The chooser is recorded even when it is cancelled, so one record is expected in both rows.
    QCOMPARE(choosers.size(), 1);
    QCOMPARE(choosers[0].text, copy); // the proposal names the copy, beside the old file
    // Typed as "roads_copy" and stored in upper case. The name is taken over even if the chooser
    // is cancelled, whereas the path below changes only with a file chosen.
    QCOMPARE(c.doc->zdsFormatName(), QStringLiteral("ROADS_COPY"));
    QCOMPARE(c.doc->pathName(), chooseFile ? copy : old);
    QCOMPARE(QFileInfo(copy).isFile(), chooseFile);
}

void TestSaving::embeddedPasswordsAreAskedBeforeClosing()
{
    // A controller whose password question answers with a password.
    class AskingController : public DocumentController
    {
    public:
        // Replaces the controller's own dialogs with a fixed answer and counts the calls, so the
        // test sees what saveIfModified() does with a password without going through the form.
        QString promptToSetPassword() override
        {
            ++asked;
            return QStringLiteral("s3cret");
        }
        int asked = 0;
    };
    TLApp app;
    // Declared before the document, which holds a pointer to it, and so destroyed after it.
    AskingController controller;
    TLSuperDoc doc(&controller);
    buildSample(doc);
    TLParameterDef secret;
    secret.name = QStringLiteral("DB_PASSWORD");
    // The GUI type is what marks the value as a password; the parameter's name would not have to
    // say so.
    secret.guiType = QStringLiteral("PASSWORD");
    doc.mainDocument()->addParameter(secret, QStringLiteral("hunter2"));
    QVERIFY(doc.hasEmbeddedPasswords());
    QZYVInteraction::pushAnswer(QStringLiteral("Save changes"), QStringLiteral("No"));
    // Returns true although the changes are not saved: the result says that closing may go on, and
    // No to saving is a valid way to go on.
    QVERIFY(controller.saveIfModified());
    QCOMPARE(controller.asked, 1);
    // The workspace's own password goes into the PASSWORD parameter of the primary document, apart
    // from the DB_PASSWORD value that caused the question.
    QCOMPARE(doc.primaryDocument()->getParameterValue(QStringLiteral("PASSWORD")), QStringLiteral("s3cret"));
    QCOMPARE(recordsWith(QStringLiteral("Save changes to Untitled?")).size(), 1);
}

void TestSaving::embeddedPasswordsOfferToSetAPassword_data()
{
    QTest::addColumn<QString>("offer");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QString>("expected");
    // The expected column is the password the workspace ends up with. Entries that differ, a
    // refused offer and a missing script all leave it empty.
    QTest::newRow("yes, password entered twice") << "Yes" << "s3cret" << "s3cret" << "s3cret";
    QTest::newRow("yes, entries differ") << "Yes" << "s3cret" << "s3crit" << "";
    QTest::newRow("no") << "No" << "" << "" << "";
    QTest::newRow("no script: nothing asked") << "" << "" << "" << "";
}

// The controller's own offer, through the interaction layer: the question, then the password form.
void TestSaving::embeddedPasswordsOfferToSetAPassword()
{
    QFETCH(QString, offer);
    QFETCH(QString, entry);
    QFETCH(QString, confirmation);
    QFETCH(QString, expected);
    Controlled c;
    buildSample(*c.doc);
    TLParameterDef secret;
    secret.name = QStringLiteral("DB_PASSWORD");
    secret.guiType = QStringLiteral("PASSWORD");
    c.doc->mainDocument()->addParameter(secret, QStringLiteral("hunter2"));
    QVERIFY(c.doc->hasEmbeddedPasswords());
    if (!offer.isEmpty())
        QZYVInteraction::pushAnswer(QStringLiteral("Workspace contains passwords."), offer);
    if (offer == QLatin1String("Yes")) {
        QZYVScriptedAnswer form;
        form.match = QStringLiteral("Enter Password");
        form.answer = QStringLiteral("Ok");
        form.handler = [entry, confirmation](QDialog& dialog) {
            auto* password = dialog.findChild<QZYVPasswordParameter*>(QStringLiteral("ws_password"));
            QLineEdit* field = password ? password->lineEdit() : nullptr;
            QLineEdit* again = password ? password->confirmEdit() : nullptr;
            // Cancels if a field is missing or would show its text in the clear. No password is
            // then set, so the row that expects one fails instead of passing on a form that
            // displays it.
            if (!field || !again || field->echoMode() != QLineEdit::Password || again->echoMode() != QLineEdit::Password)
                return QStringLiteral("Cancel");
            field->setText(entry);
            again->setText(confirmation);
            // The form refuses differing entries: OK stays unavailable, and the script then cancels it.
            auto* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
            return ok->isEnabled() ? QString() : QStringLiteral("Cancel");
        };
        QZYVInteraction::pushAnswer(form);
    }
    QZYVInteraction::pushAnswer(QStringLiteral("Save changes"), QStringLiteral("No"));
    QVERIFY(c.controller->saveIfModified());
    // Covers the row without a script in particular: the offer must be left out there, not raised
    // and then counted as unanswered.
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    QCOMPARE(recordsWith(QStringLiteral("Workspace contains passwords.")).size(), offer.isEmpty() ? 0 : 1);
    if (!offer.isEmpty()) {
        const QZYVInteractionRecord asked = recordsWith(QStringLiteral("Workspace contains passwords.")).first();
        QCOMPARE(asked.title, QStringLiteral("Embedded Passwords"));
        QCOMPARE(asked.defaultAnswer, QStringLiteral("No"));
        QVERIFY(asked.informative.contains(QLatin1String("set password on the workspace now?")));
    }
    // Checked after the changes were declined: the password lands in the document in memory,
    // whatever the answer to the save question.
    QCOMPARE(c.doc->primaryDocument()->getParameterValue(QStringLiteral("PASSWORD")), expected);
}

// A failed Save As must not clean up as a successful one does. The recovery file is then the only
// copy on disk that holds the edit.
void TestSaving::failedSaveAsKeepsTheEditsRecoverable()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("roads.zqw"));
    Controlled c;
    Sample sample = buildSample(*c.doc);
    QVERIFY(c.controller->save(path));
    QVERIFY(c.controller->openFile(path, -1));
    // Looked up by name, because the nodes in the sample were built before openFile() loaded the
    // file into the document.
    editExpression(*c.doc, transformerNamed(*c.doc, QStringLiteral("Fix")), QStringLiteral("unsaved"));
    // Taken before the Save As, so the checks below look at the file that belonged to the edit and
    // not at a path worked out afterwards.
    const QString recovery = c.doc->recoveryManager().recoveryPath();
    QVERIFY(QFileInfo(recovery).isFile());
    // The folder "missing" is never created, so writing there fails.
    QZYVInteraction::pushAnswer(QStringLiteral("Save As"), dir.filePath(QStringLiteral("missing/other.zqw")));
    QZYVInteraction::pushAnswer(QStringLiteral("Cannot save"), QStringLiteral("No"));
    QVERIFY(!c.controller->saveDocumentAs());
    QVERIFY(c.doc->operationStack().isModified());
    QVERIFY2(QFileInfo(recovery).isFile(), "the edits stay recoverable after a failed Save As");
    // The file must still hold the edit; its mere existence would also fit one that had been
    // emptied or rewritten.
    QVERIFY(readAll(recovery).contains("unsaved"));
    Q_UNUSED(sample);
}

ZYV_TEST_MAIN(TestSaving)
#include "tst_saving.moc"
