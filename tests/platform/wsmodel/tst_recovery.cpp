/*
 * Plays through the life of a recovery file: a session opens a workspace, edits write the file,
 * the session ends, and a later one is asked what to do with what is left. Most tests go through
 * open(), which turns the code from checkRecoveryFile() into loading steps and then gives the path
 * to the recovery manager with save(). From then on edit() is what makes the manager write. A
 * scripted delegate answers questions and keeps warnings, so that both can be counted. Delegate
 * and temporary folder are declared before the documents that use them and so outlive them.
 */
#include "zyvtest.h"

#include "wsmodelfixture.h"
#include "zqwfixture.h"

#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tlsuperdocrecoverymanager.h"
#include "wsmodel/workspaceloader.h"
#include "wsmodel/workspacesaver.h"
#include "wsmodel/zqwheader.h"

#include "toolkit/filelock.h"
#include "toolkit/tempfiles.h"

#include <QFileDevice>
#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QPointF>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Answers the recovery questions from a script and records them.
class AnsweringDelegate : public TLSuperDocDelegate
{
public:
    // Used up from the front, one for a question; a test that queues too few gets a no for the
    // rest.
    QList<bool> answers;
    QStringList questions;
    QStringList warnings; // text and informative text
    // With the script used up the answer is false, so a question the test did not expect counts as
    // a refusal and still shows up in the number of questions.
    bool showQuestion(const QString& text, const QString&, const QString&, const QString&) override
    {
        questions.append(text);
        return answers.isEmpty() ? false : answers.takeFirst();
    }
    // One entry for a warning, so the size of the list is the number of warnings, and a search in
    // an entry covers both texts. fullDiskIsToldOnce() relies on both.
    int showWarning(const QString& text, const QString& informative, const QString&, const QString&, const QString&,
                    bool) override
    {
        warnings.append(text + QLatin1Char(' ') + informative);
        return 0;
    }
};


// Hands the path back so that a caller can make the workspace and name it in one statement. The
// document is gone on return, so a session opened next starts from the file alone.
QString saveWorkspace(const QString& path)
{
    TLSuperDoc sd;
    zqwfixture::buildRich(sd);
    WorkspaceSaver(&sd, path).save();
    return path;
}

// Adds a transformer through the operation stack, as an edit of the user does.
TLObjectID edit(TLSuperDoc& sd, const QString& type)
{
    auto* op = new wsfixture::AddTransformerOperation(sd.mainDocument(), type, QPointF(7, 7));
    op->setDescription(QStringLiteral("Add"));
    op->execute(false);
    return op->nodeId();
}

// The opening sequence of the document controller: recovery check, loader pass, openDocument,
// stack reset, recovery file kept.
int open(TLSuperDoc& sd, const QString& path)
{
    // The codes, as the table of the first test pins them: 0 open the workspace, 1 recover, 2 open
    // although another session has it, 3 the user refused, 4 there is no workspace to open.
    QString recoveryPath;
    const int code = sd.recoveryManager().checkRecoveryFile(path, recoveryPath);
    // Both end here, before anything is loaded and before save() could make the manager active.
    if (code == 3 || code == 4)
        return code;
    // Skipped for code 1, where the workspace itself may be gone and the recovered content is
    // wanted. A failed load gives -1, which lies outside 0 to 4 and so cannot pass for an answer
    // of the check.
    if (code != 1 && !WorkspaceLoader(&sd, path).loadFile(true, true, -1))
        return -1;
    // With code 2 the document stays as the loader pass left it.
    if (code != 2 && !sd.openDocument(path))
        return -1;
    sd.operationStack().reset();
    // With code 2 the other session has the recovery file, so the path is not handed on and this
    // manager stays inactive.
    if (code != 2)
        sd.recoveryManager().save(recoveryPath);
    return code;
}

// Works the name out without asking the manager, so a change in the manager's naming makes the
// tests fail. For example /w/roads.zqw gives /w/.roads.zqw.recover.
QString recoveryBeside(const QString& path)
{
    const QFileInfo info(path);
    return info.absoluteDir().filePath(QLatin1Char('.') + info.fileName() + QStringLiteral(".recover"));
}

} // namespace

// QTest runs the private slots as tests and feeds the rows of a slot ending in _data to the slot
// of the same name without that ending.
class TestRecovery : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void checkAnswersWhatOpeningShouldDo_data();
    void checkAnswersWhatOpeningShouldDo();
    void editsSurviveASessionThatEndedUnexpectedly();
    void fileFollowsTheSavedState();
    void unsavedWorkspaceKeepsItsFileInTheTemporaryFolder();
    void openElsewhereIsToldApart();
    void recoveryFileIsPrivateFromItsFirstMoment();
    void unwritableBesideFallsBackToTheTemporaryFolder();
    void fullDiskIsToldOnce();
};

// A row pairs a state on disk with queued answers and the expected outcome. The damaged and the
// foreign file queue a yes but expect no question: such a file is dropped without asking, and the
// unused yes shows that it had no effect.
void TestRecovery::checkAnswersWhatOpeningShouldDo_data()
{
    QTest::addColumn<QString>("recovery"); // "", "good", "damaged", "foreign"
    QTest::addColumn<bool>("workspaceExists");
    QTest::addColumn<bool>("lockedElsewhere");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("recoveryLeft");
    QTest::newRow("nothing to recover") << QString() << true << false << QList<bool>() << 0 << 0 << false;
    QTest::newRow("recover") << QStringLiteral("good") << true << false << QList<bool>{true} << 1 << 1 << true;
    QTest::newRow("discard") << QStringLiteral("good") << true << false << QList<bool>{false} << 0 << 1 << false;
    QTest::newRow("damaged file") << QStringLiteral("damaged") << true << false << QList<bool>{true} << 0 << 0 << false;
    QTest::newRow("file of another workspace")
        << QStringLiteral("foreign") << true << false << QList<bool>{true} << 0 << 0 << false;
    // No recovery file is written for these two rows, but a lock on its path is held. That
    // recoveryLeft is false therefore also says that the lock leaves nothing at that path.
    QTest::newRow("open elsewhere, open anyway") << QString() << true << true << QList<bool>{true} << 2 << 1 << false;
    QTest::newRow("open elsewhere, refuse") << QString() << true << true << QList<bool>{false} << 3 << 1 << false;
    // Without either file the answer is 4 and nobody is asked. With a good recovery file, as in
    // the next row, a lost workspace does not stop the recovery.
    QTest::newRow("workspace gone") << QString() << false << false << QList<bool>() << 4 << 0 << false;
    QTest::newRow("workspace gone, recover")
        << QStringLiteral("good") << false << false << QList<bool>{true} << 1 << 1 << true;
}

void TestRecovery::checkAnswersWhatOpeningShouldDo()
{
    QFETCH(QString, recovery);
    QFETCH(bool, workspaceExists);
    QFETCH(bool, lockedElsewhere);
    QFETCH(QList<bool>, answers);
    QFETCH(int, code);
    QFETCH(int, questions);
    QFETCH(bool, recoveryLeft);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("roads.zqw"));
    if (workspaceExists)
        saveWorkspace(path);
    const QString recoveryFile = recoveryBeside(path);
    if (recovery == QLatin1String("good") || recovery == QLatin1String("foreign")) {
        // Good and foreign files are made alike from an empty document and differ in the owner
        // stored under kTagRecoveryFor, so it is the tag and not the file name that tells whose
        // file it is. The QFile closes at the end of this block, which puts the text on disk
        // before the check reads it.
        TLSuperDoc other;
        const QString owner = recovery == QLatin1String("good") ? path : dir.filePath(QStringLiteral("other.zqw"));
        QFile f(recoveryFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(WorkspaceSaver::workspaceText(&other, nullptr, {{TLSuperDocRecoveryManager::kTagRecoveryFor, owner}}));
    } else if (recovery == QLatin1String("damaged")) {
        QFile f(recoveryFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("ZQW0001\n#! BROKEN\n");
    }
    // Declared outside the if so that the lock is held until the test ends; a lock local to that
    // block would be released before the check.
    std::unique_ptr<vxk::FileLock> elsewhere;
    if (lockedElsewhere) {
        elsewhere = std::make_unique<vxk::FileLock>(recoveryFile);
        QVERIFY(elsewhere->tryLock());
    }
    AnsweringDelegate delegate;
    delegate.answers = answers;
    TLSuperDoc sd(&delegate);
    QString recoveryPath;
    QCOMPARE(sd.recoveryManager().checkRecoveryFile(path, recoveryPath), code);
    QCOMPARE(delegate.questions.size(), questions);
    // The path is filled in for the refused and the missing workspace too, not just where it will
    // be used.
    QCOMPARE(recoveryPath, recoveryFile);
    QCOMPARE(QFileInfo::exists(recoveryFile), recoveryLeft);
    QCOMPARE(sd.recoveryManager().isRecoveryPending(), code == 1);
}

// The first session ends by its document going out of scope, with neither unlink() nor close().
// The second must offer the file that was left and arrive at the same model.
void TestRecovery::editsSurviveASessionThatEndedUnexpectedly()
{
    QTemporaryDir dir;
    const QString path = saveWorkspace(dir.filePath(QStringLiteral("roads.zqw")));
    // Kept as text because the first document no longer exists when the second is compared with
    // it.
    QString edited;
    {
        AnsweringDelegate delegate;
        TLSuperDoc first(&delegate);
        QCOMPARE(open(first, path), 0);
        QVERIFY(!first.recoveryManager().hasRecoveryFile()); // nothing changed yet
        edit(first, QStringLiteral("Inspector"));
        QVERIFY(first.recoveryManager().hasRecoveryFile());
        edited = zqwfixture::modelText(first);
        // The session ends without closing: the recovery file stays.
    }
    QVERIFY(QFileInfo::exists(recoveryBeside(path)));
    AnsweringDelegate delegate;
    delegate.answers = {true};
    TLSuperDoc second(&delegate);
    QCOMPARE(open(second, path), 1);
    QCOMPARE(zqwfixture::modelText(second), edited);
    // Although filled from the recovery file, the document must go by the path of the workspace.
    QCOMPARE(second.pathName(), path);
    // The recovered edits are unsaved changes, kept for recovery again.
    QVERIFY(second.operationStack().isModified());
    QVERIFY(second.recoveryManager().hasRecoveryFile());
    // A clean close removes it.
    second.recoveryManager().unlink();
    second.close(true);
    QVERIFY(!QFileInfo::exists(recoveryBeside(path)));
}

// One session in stages, where a stage starts from the state the one before has left: two edits,
// two undos, a redo, a save, another edit, unlink. Moving a stage changes what the later checks
// mean.
void TestRecovery::fileFollowsTheSavedState()
{
    QTemporaryDir dir;
    const QString path = saveWorkspace(dir.filePath(QStringLiteral("roads.zqw")));
    TLSuperDoc sd;
    QCOMPARE(open(sd, path), 0);
    TLSuperDocRecoveryManager& recovery = sd.recoveryManager();
    QVERIFY(recovery.isActive());
    const TLObjectID added = edit(sd, QStringLiteral("Inspector"));
    // The count is 1 after one edit and 2 after two, so opening wrote nothing and an edit is
    // written at once.
    QCOMPARE(recovery.writeCount(), 1);
    edit(sd, QStringLiteral("Logger"));
    QCOMPARE(recovery.writeCount(), 2);
    // The file holds the document as it is now, and belongs to the workspace.
    {
        TLSuperDoc copy;
        WorkspaceLoader(&copy, recovery.recoveryPath()).loadFile(false, false, -1);
        // Looked up by persistent id, since the plain id was given out by sd and need not mean the
        // same node in the copy.
        QVERIFY(copy.mainDocument()->objectWithPersistentID(sd.mainDocument()->objectWithID(added)->persistentID()));
        QFile f(recovery.recoveryPath());
        f.open(QIODevice::ReadOnly);
        QCOMPARE(ZQWHeader::read(f.readAll()).value(TLSuperDocRecoveryManager::kTagRecoveryFor), path);
    }
    // Back at the saved state there is nothing to recover.
    sd.operationStack().undo();
    // Two edits take two undos; after one the document would still be an edit away from its saved
    // state.
    sd.operationStack().undo();
    QVERIFY(!recovery.hasRecoveryFile());
    sd.operationStack().redo();
    QVERIFY(recovery.hasRecoveryFile());
    // Saving clears it; the next edit writes it again.
    QVERIFY(sd.saveContent(path));
    // The order matters: the content is in the workspace before the stack is marked unmodified and
    // the recovery copy is cleared.
    sd.operationStack().setModified(false);
    recovery.clear();
    QVERIFY(!recovery.hasRecoveryFile());
    edit(sd, QStringLiteral("Counter"));
    QVERIFY(recovery.hasRecoveryFile());
    // Unlink removes it for good.
    recovery.unlink();
    QVERIFY(!recovery.isActive());
    // Taken after unlink(), so an equal count later shows that the edit wrote nowhere, which a
    // missing file beside the workspace would not prove.
    const int writes = recovery.writeCount();
    edit(sd, QStringLiteral("Sampler"));
    QCOMPARE(recovery.writeCount(), writes);
    QVERIFY(!QFileInfo::exists(recoveryBeside(path)));
}

// With an empty path there is no workspace to write beside, so the manager picks a place in the
// temporary folder.
void TestRecovery::unsavedWorkspaceKeepsItsFileInTheTemporaryFolder()
{
    TLSuperDoc sd;
    TLSuperDocRecoveryManager& recovery = sd.recoveryManager();
    recovery.save(QString());
    QVERIFY(recovery.recoveryPath().startsWith(vxk::zyvTempDir()));
    edit(sd, QStringLiteral("Creator"));
    QVERIFY(recovery.hasRecoveryFile());
    // Other users may be able to reach the temporary folder, so neither group nor others may have
    // the read bit.
    QCOMPARE(QFile::permissions(recovery.recoveryPath()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
             QFileDevice::Permissions());
    // Remembered before unlink(), so the last check does not depend on what the manager reports
    // afterwards.
    const QString file = recovery.recoveryPath();
    recovery.unlink();
    QVERIFY(!QFileInfo::exists(file));
}

// Two documents in one process stand for two sessions, so the check has to tell documents apart
// and not just processes.
void TestRecovery::openElsewhereIsToldApart()
{
    QTemporaryDir dir;
    const QString path = saveWorkspace(dir.filePath(QStringLiteral("roads.zqw")));
    TLSuperDoc mine;
    QCOMPARE(open(mine, path), 0);
    // This session keeps the file: for it, the workspace is not open elsewhere.
    QVERIFY(!mine.recoveryManager().checkWorkspaceIsOpenRemote(path));
    // For another session it is, and that session keeps no recovery file of its own.
    AnsweringDelegate delegate;
    // This one yes is meant for open(). If checkWorkspaceIsOpenRemote() asked as well, it would
    // use it up and open() would return 3.
    delegate.answers = {true};
    TLSuperDoc other(&delegate);
    QVERIFY(other.recoveryManager().checkWorkspaceIsOpenRemote(path));
    QCOMPARE(open(other, path), 2);
    QVERIFY(!other.recoveryManager().isActive());
    mine.recoveryManager().unlink();
    // unlink() gives up the claim on the workspace along with the file.
    QVERIFY(!other.recoveryManager().checkWorkspaceIsOpenRemote(path));
}

// With a umask that takes nothing away, every file that appears in the workspace's folder while the
// recovery file is written is stat'ed the moment it is created or renamed into place: none may ever be
// readable or writable by anyone but the owner.
void TestRecovery::recoveryFileIsPrivateFromItsFirstMoment()
{
    QTemporaryDir dir;
    const QString path = saveWorkspace(dir.filePath(QStringLiteral("roads.zqw")));
    TLSuperDoc sd;
    QCOMPARE(open(sd, path), 0);
    // Set up after open(), so the files made by saving the workspace are not counted. IN_NONBLOCK
    // makes read() return when there is no event, which lets the watcher notice that running has
    // become false.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(watch >= 0);
    QVERIFY(::inotify_add_watch(watch, QFile::encodeName(dir.path()).constData(), IN_CREATE | IN_MOVED_TO) >= 0);
    // running and seen are used by both threads at once and so are atomic. exposed is a plain
    // list: the watcher fills it, and the test reads it after join().
    std::atomic<bool> running{true};
    std::atomic<int> seen{0};
    QStringList exposed;
    std::thread watcher([&] {
        // The events are read in place through a cast, so the buffer needs their alignment.
        alignas(inotify_event) char buffer[4096];
        while (running.load()) {
            const ssize_t n = ::read(watch, buffer, sizeof buffer);
            if (n <= 0) {
                std::this_thread::yield();
                continue;
            }
            // One read can bring several events of different length: the header, then len bytes of
            // name with its padding. With a header of 16 and a len of 32 the next event starts at
            // 48.
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len) {
                    const QByteArray file = QFile::encodeName(dir.path()) + '/' + QByteArray(event->name);
                    struct stat info = {};
                    // A short-lived file may have been renamed before this call; then stat() fails
                    // and the event is not counted.
                    if (::stat(file.constData(), &info) == 0) {
                        ++seen;
                        // Mode 0600 leaves nothing under this mask, while 0644 leaves 0044 and is
                        // noted.
                        if (info.st_mode & (S_IRWXG | S_IRWXO))
                            exposed.append(QString::fromLocal8Bit(event->name));
                    }
                }
                at += ssize_t(sizeof(inotify_event)) + event->len;
            }
        }
    });
    // With 0 a file created as 0666 keeps those bits, so the umask cannot hide too open a mode. It
    // applies to the whole process and is put back right after the edits.
    const mode_t previous = ::umask(0);
    for (int i = 0; i < 20; ++i)
        edit(sd, QStringLiteral("Inspector"));
    ::umask(previous);
    // Without one file really looked at, an empty list of exposed files would prove nothing.
    QTRY_VERIFY(seen.load() > 0);
    running = false;
    watcher.join();
    ::close(watch);
    QVERIFY2(exposed.isEmpty(), qPrintable(exposed.join(QLatin1String(", "))));
    QVERIFY(sd.recoveryManager().hasRecoveryFile());
    QCOMPARE(QFileInfo(sd.recoveryManager().recoveryPath()).permissions() & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                                | QFileDevice::ReadUser | QFileDevice::WriteUser),
             QFileDevice::Permissions());
}

// The recovery file cannot be written beside the workspace (something else is in its place): the
// temporary folder keeps it, and a later session finds it there.
void TestRecovery::unwritableBesideFallsBackToTheTemporaryFolder()
{
    QTemporaryDir dir;
    const QString path = saveWorkspace(dir.filePath(QStringLiteral("roads.zqw")));
    const QString beside = recoveryBeside(path);
    AnsweringDelegate delegate;
    {
        TLSuperDoc sd(&delegate);
        QCOMPARE(open(sd, path), 0);
        QCOMPARE(sd.recoveryManager().recoveryPath(), beside);
        // Renaming a file onto a directory fails for root as well, which a folder without write
        // permission would not ensure.
        QVERIFY(QDir().mkdir(beside)); // the rename over it fails
        edit(sd, QStringLiteral("Inspector"));
        QVERIFY2(sd.recoveryManager().hasRecoveryFile(), qPrintable(sd.recoveryManager().lastError()));
        QVERIFY(sd.recoveryManager().recoveryPath() != beside);
        QVERIFY(sd.recoveryManager().recoveryPath().startsWith(vxk::zyvTempDir()));
        QVERIFY(delegate.warnings.isEmpty());
        // The session ends without closing the workspace: the file stays where it went.
        const QString kept = sd.recoveryManager().recoveryPath();
        // unlink() ends the session's claim but also deletes the file, so a copy is set aside and
        // moved back afterwards. The move needs the old file gone, as QFile::rename() does not
        // overwrite.
        QVERIFY(QFile::copy(kept, dir.filePath(QStringLiteral("kept"))));
        sd.recoveryManager().unlink();
        QVERIFY(QFile::rename(dir.filePath(QStringLiteral("kept")), kept));
    }
    // The place beside the workspace is now empty, so what the next session offers can come from
    // the temporary folder alone.
    QVERIFY(QDir().rmdir(beside));
    TLSuperDoc next(&delegate);
    delegate.answers = {true};
    QCOMPARE(open(next, path), 1);
    // Both sessions share the delegate, so one question in total also shows that the first opening
    // asked none.
    QCOMPARE(delegate.questions.size(), 1);
}

// Neither beside the workspace nor in the temporary folder can it be written: the user is told once,
// with the system's reason, and again only after a write has worked in between.
void TestRecovery::fullDiskIsToldOnce()
{
    QTemporaryDir dir;
    const QString path = saveWorkspace(dir.filePath(QStringLiteral("roads.zqw")));
    AnsweringDelegate delegate;
    TLSuperDoc sd(&delegate);
    QCOMPARE(open(sd, path), 0);
    {
        // In force until the closing brace. Both edits fail under it, yet they give one warning
        // between them.
        const zqwfixture::FileSizeLimit full(512);
        edit(sd, QStringLiteral("Inspector"));
        edit(sd, QStringLiteral("Inspector"));
    }
    QCOMPARE(delegate.warnings.size(), 1);
    QVERIFY2(delegate.warnings.first().contains(QString::fromLocal8Bit(std::strerror(EFBIG))),
             qPrintable(delegate.warnings.first()));
    QVERIFY(!sd.recoveryManager().hasRecoveryFile());
    // A write that works in between makes the next failure worth telling again, which brings the
    // count from 1 to 2.
    edit(sd, QStringLiteral("Inspector"));
    QVERIFY(sd.recoveryManager().hasRecoveryFile());
    {
        const zqwfixture::FileSizeLimit full(512);
        edit(sd, QStringLiteral("Inspector"));
    }
    QCOMPARE(delegate.warnings.size(), 2);
}

ZYV_TEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
