/*
 * Checks what becomes of unsaved edits when an editing session ends without saving. The tests save
 * a sample document, change the expression of its transformer "Fix", and note the path of the
 * recovery file that holds the change. The session is then dropped, or closed properly, and the
 * tests look at the saved file, the recovery file and the reopened document. One test also starts
 * the real editor as a separate process and kills it while it holds the recovery file. Answers to
 * questions must be queued before the call that asks them.
 */
#include "zyvprogramenvironment.h"
#include "zyvtest.h"

#include "documentfixture.h"

#include "toolkit/filelock.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tlsuperdocrecoverymanager.h"
#include "wsmodel/tltransformernode.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

using namespace docfixture;

namespace {

void edit(TLSuperDoc& doc, const QString& value)
{
    editExpression(doc, transformerNamed(doc, QStringLiteral("Fix")), value);
}

// Saves the sample to path, opens it again and edits it without saving. Returns the recovery file that
// holds the edit, or nothing when the save or the open failed.
QString editAfterSaving(Controlled& c, const QString& path, const QString& value)
{
    buildSample(*c.doc);
    if (!c.controller->save(path) || !c.controller->openFile(path, -1))
        return QString();
    // From here the two files differ: the saved one still has "width * 2", and the recovery file
    // has value.
    edit(*c.doc, value);
    return c.doc->recoveryManager().recoveryPath();
}

// Tests the condition before the time limit, so a condition that is already true succeeds at once,
// even with ms at 0. It sleeps without running the event loop, so it suits conditions that another
// process changes, such as files on disk, and not ones that depend on signals or timers of this
// thread.
bool waitFor(const std::function<bool()>& condition, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > ms)
            return false;
        QThread::msleep(20);
    }
    return true;
}

} // namespace

class TestRecovery : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void editsOfAKilledEditorAreOfferedAndRestored();
    void declinedRecoveryOpensTheSavedFile();
    void cleanCloseLeavesNoRecoveryFile();
};

void TestRecovery::init()
{
    // Answers and records are reached through static functions, not through a document, so they
    // are reset to keep one test from affecting the next.
    resetInteractions();
}

void TestRecovery::editsOfAKilledEditorAreOfferedAndRestored()
{
    const QString program = zyvtest::binDir() + QStringLiteral("/zyvtrellan");
    QVERIFY2(QFileInfo(program).isExecutable(), "build the zyvtrellan target before running this test");
    // Three separate directories: the document and answers, the editor's dialog records, and its
    // home. They are declared before the process so that they outlive it.
    QTemporaryDir dir;
    QTemporaryDir records;
    QTemporaryDir home;
    const QString path = dir.filePath(QStringLiteral("roads.zqw"));
    QString recoveryFile;
    {
        // An editing session that saved once, then edited: its edits are in the recovery file.
        Controlled session;
        recoveryFile = editAfterSaving(session, path, QStringLiteral("edited before the crash"));
        QVERIFY(QFileInfo(recoveryFile).isFile());
        // The session goes away without closing, as a crashed one would.
        session.doc.reset();
    }
    QVERIFY(readAll(path).contains("width * 2"));

    // An editor process takes the edits over, keeps them for recovery itself, and is killed.
    const QString answers = dir.filePath(QStringLiteral("answers.json"));
    // An answer queued with pushAnswer exists in this process only, so the editor gets its "Yes"
    // through a file named in its environment.
    QVERIFY(writeAll(answers,
                     QJsonDocument(QJsonArray{QJsonObject{{"match", "Unsaved changes"}, {"answer", "Yes"}}}).toJson()));
    QProcess editor;
    QProcessEnvironment env = zyvtest::programEnvironment(records.path(), home.path());
    env.insert(QStringLiteral("ZYV_TEST_ANSWERS"), answers);
    env.insert(QStringLiteral("ZYV_TEMP"), home.filePath(QStringLiteral("tmp")));
    editor.setProcessEnvironment(env);
    editor.start(program, {path});
    QVERIFY(editor.waitForStarted(10000));
    const QString lock = vxk::FileLock::lockfilePath(recoveryFile);
    // Both signs are needed before the kill: the dialog record shows that the recovery was
    // offered, and the lock file shows that the editor has taken hold of the recovery file.
    // Killing it earlier would test an ordinary interrupted start instead.
    const bool holding = waitFor(
        [&] {
            return readAll(records.filePath(QStringLiteral("dialogs.jsonl"))).contains("Unsaved changes")
                && QFileInfo::exists(lock);
        },
        30000);
    if (!holding) {
        // The process is ended first, so that a failing test leaves no editor running and its
        // error output is complete when it is read.
        editor.kill();
        editor.waitForFinished();
        QFAIL(qPrintable(QStringLiteral("the editor did not take the recovery over: %1")
                             .arg(QString::fromLocal8Bit(editor.readAllStandardError()))));
    }
    QCOMPARE(editor.state(), QProcess::Running);
    editor.kill();
    QVERIFY(editor.waitForFinished(10000));
    // Confirms that the editor was cut off and did not exit by itself, since an orderly exit could
    // have removed the recovery file.
    QCOMPARE(editor.exitStatus(), QProcess::CrashExit);

    // The file is as last saved; the recovery file left behind is offered and restores the edits.
    QVERIFY(readAll(path).contains("width * 2"));
    QVERIFY(QFileInfo(recoveryFile).isFile());
    QVERIFY(readAll(recoveryFile).contains("edited before the crash"));
    Controlled reopened;
    QZYVInteraction::pushAnswer(QStringLiteral("Unsaved changes"), QStringLiteral("Yes"));
    QVERIFY(reopened.controller->openFile(path, -1));
    // One question is expected although the offer was made twice, because the editor's was
    // recorded in its own dialogs.jsonl.
    QCOMPARE(recordsWith(QStringLiteral("Unsaved changes to \"roads.zqw\"")).size(), 1);
    QCOMPARE(transformerNamed(*reopened.doc, QStringLiteral("Fix"))->getParameterValue(kExpression),
             QStringLiteral("edited before the crash"));
    QCOMPARE(reopened.doc->pathName(), path);
    // Restoring must leave the document modified, otherwise it could be closed without a warning
    // and the edits lost after all.
    QVERIFY2(reopened.doc->operationStack().isModified(), "recovered edits are not saved yet");
    QVERIFY(reopened.controller->saveDocument());
    QVERIFY(readAll(path).contains("edited before the crash"));
    // Once the edits are in the saved file, the recovery file has to go, or the next open would
    // offer them again.
    QVERIFY(!QFileInfo(recoveryFile).isFile());
}

void TestRecovery::declinedRecoveryOpensTheSavedFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("roads.zqw"));
    QString recoveryFile;
    {
        Controlled session;
        recoveryFile = editAfterSaving(session, path, QStringLiteral("lost"));
        QVERIFY(!recoveryFile.isEmpty());
        session.doc.reset();
    }
    Controlled reopened;
    QZYVInteraction::pushAnswer(QStringLiteral("Unsaved changes"), QStringLiteral("No"));
    QVERIFY(reopened.controller->openFile(path, -1));
    QCOMPARE(transformerNamed(*reopened.doc, QStringLiteral("Fix"))->getParameterValue(kExpression),
             QStringLiteral("width * 2"));
    QVERIFY(!reopened.doc->operationStack().isModified());
    // Declining discards the recovery file too, so the same edits are not offered at the next
    // open.
    QVERIFY(!QFileInfo(recoveryFile).isFile());
}

void TestRecovery::cleanCloseLeavesNoRecoveryFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("roads.zqw"));
    Controlled c;
    const QString recoveryFile = editAfterSaving(c, path, QStringLiteral("discarded"));
    QVERIFY(QFileInfo(recoveryFile).isFile());
    // Refusing to save is a deliberate choice, unlike a crash, so the close removes the recovery
    // file while the saved file keeps its old expression.
    QZYVInteraction::pushAnswer(QStringLiteral("Save changes"), QStringLiteral("No"));
    QVERIFY(c.controller->closeDocument(true));
    QVERIFY(!QFileInfo(recoveryFile).isFile());
    QVERIFY(readAll(path).contains("width * 2"));
}

ZYV_TEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
