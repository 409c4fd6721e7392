/*
 * Checks vxk::FileLock, a lock kept as a file beside the path it guards: between two objects,
 * against a QLockFile on the same file, and against lock files written by hand in the name of
 * other processes. init() gives each test a new folder, so a lock left by one cannot block the
 * next. tryLock() answers false while another holder has the lock and throws when the lock file
 * cannot be made.
 */
#include "zyvtest.h"

#include "toolkit/filelock.h"
#include "toolkit/throwable.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

#include <mutex>

class TestFileLock : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls a slot of this name before each test function and each data row.
    void init();
    void lockfilePathSitsBesideThePath_data();
    void lockfilePathSitsBesideThePath();
    void twoHoldersExcludeEachOther();
    void releasesWhenDestroyed();
    void sharesTheLockFileWithQLockFile();
    void excludesALiveProcess();
    void takesOverTheLockOfADeadProcess();
    void reportsALockFileThatCannotBeMade();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    // No file is ever made at this path; the lock needs only its name.
    QString path_;
};

void TestFileLock::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    path_ = dir_->filePath(QStringLiteral("workspace.zqw"));
}

void TestFileLock::lockfilePathSitsBesideThePath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("lockfile");
    QTest::newRow("file") << "/tmp/a/run.zqw"
                          << "/tmp/a/run.zqw.lock";
    QTest::newRow("folder") << "/tmp/a/zyvtmp_x"
                            << "/tmp/a/zyvtmp_x.lock";
    // The separator goes before the suffix is added, or the lock file would land inside the
    // folder.
    QTest::newRow("trailing separator") << "/tmp/a/zyvtmp_x/"
                                        << "/tmp/a/zyvtmp_x.lock";
    // Different spellings of one path have to give the same lock file, or their holders would not
    // exclude each other.
    QTest::newRow("unclean") << "/tmp//a/./b"
                             << "/tmp/a/b.lock";
}

void TestFileLock::lockfilePathSitsBesideThePath()
{
    QFETCH(QString, path);
    QFETCH(QString, lockfile);
    QCOMPARE(vxk::FileLock::lockfilePath(path), lockfile);
}

void TestFileLock::twoHoldersExcludeEachOther()
{
    // Both objects are in one process and one thread, so exclusion holds between objects and not
    // just between processes.
    vxk::FileLock first(path_);
    vxk::FileLock second(path_);
    QVERIFY(first.tryLock());
    QVERIFY(first.isLocked());
    QVERIFY(QFileInfo::exists(first.lockFilePath()));
    QVERIFY(!second.tryLock());
    QVERIFY(!second.tryLock(50));
    QVERIFY(!second.isLocked());
    first.unlock();
    // Unlocking deletes the lock file and does not merely let go of it.
    QVERIFY(!QFileInfo::exists(first.lockFilePath()));
    QVERIFY(second.tryLock());
    QVERIFY(!first.tryLock());
}

void TestFileLock::releasesWhenDestroyed()
{
    vxk::FileLock waiting(path_);
    {
        vxk::FileLock holder(path_);
        // The guard calls lock() and unlock(), so the class fits the standard guards. Declared
        // after holder, it is destroyed first.
        std::lock_guard<vxk::FileLock> guard(holder);
        QVERIFY(holder.isLocked());
        QVERIFY(!waiting.tryLock());
    }
    QVERIFY(waiting.tryLock());
    {
        auto scoped = std::make_unique<vxk::FileLock>(dir_->filePath(QStringLiteral("other")));
        scoped->lock();
        QVERIFY(QFileInfo::exists(scoped->lockFilePath()));
        // Kept as a copy, since the object is gone after reset().
        const QString lockFile = scoped->lockFilePath();
        scoped.reset();
        QVERIFY(!QFileInfo::exists(lockFile));
    }
}

void TestFileLock::sharesTheLockFileWithQLockFile()
{
    // Tried both ways round: a held QLockFile stops the FileLock, then a held FileLock stops a
    // QLockFile.
    QLockFile plain(vxk::FileLock::lockfilePath(path_));
    QVERIFY(plain.tryLock(0));
    vxk::FileLock lock(path_);
    QVERIFY(!lock.tryLock());
    plain.unlock();
    QVERIFY(lock.tryLock());
    QLockFile again(vxk::FileLock::lockfilePath(path_));
    QVERIFY(!again.tryLock(0));
}

void TestFileLock::excludesALiveProcess()
{
    // Another process holds the lock: its pid, program name and host are in the lock file.
    QProcess sleeper;
    sleeper.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    QVERIFY(sleeper.waitForStarted());
    {
        // The block closes the file, so its contents are written out before the lock looks at
        // them.
        QFile lockFile(vxk::FileLock::lockfilePath(path_));
        QVERIFY(lockFile.open(QIODevice::WriteOnly));
        lockFile.write(QByteArray::number(sleeper.processId()) + "\nsleep\n" + QSysInfo::machineHostName().toUtf8()
                       + "\n");
    }
    vxk::FileLock lock(path_);
    QVERIFY(!lock.tryLock(100));
    sleeper.kill();
    // Waiting also reaps the child. Killed but not reaped, it would keep its pid and could still
    // pass for alive.
    QVERIFY(sleeper.waitForFinished());
    QVERIFY(lock.tryLock());
}

void TestFileLock::takesOverTheLockOfADeadProcess()
{
    QProcess gone;
    gone.start(QStringLiteral("true"), QStringList());
    QVERIFY(gone.waitForStarted());
    // Taken before the wait, because QProcess gives 0 once the process has finished.
    const qint64 pid = gone.processId();
    QVERIFY(gone.waitForFinished());
    {
        QFile lockFile(vxk::FileLock::lockfilePath(path_));
        QVERIFY(lockFile.open(QIODevice::WriteOnly));
        lockFile.write(QByteArray::number(pid) + "\ntrue\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    }
    vxk::FileLock lock(path_);
    QVERIFY(lock.tryLock());
}

void TestFileLock::reportsALockFileThatCannotBeMade()
{
    vxk::FileLock lock(dir_->filePath(QStringLiteral("missing/folder/file")));
    // Waiting could not help when the folder is missing, so both calls throw; false would read as
    // held by someone else.
    QVERIFY_THROWS_EXCEPTION(vxk::IOError, lock.tryLock());
    QVERIFY_THROWS_EXCEPTION(vxk::IOError, lock.lock());
}

ZYV_TEST_MAIN(TestFileLock)
#include "tst_filelock.moc"
