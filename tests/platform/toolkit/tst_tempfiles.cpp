/*
 * Checks temporary files, folders and stores on the real file system: their names, permission
 * bits, refusals and removal. Qt Test runs init before each test, which makes a fresh root folder
 * and points the process-wide temporary folder at "product" inside it; cleanup then deletes the
 * root with what the test left there. Tests that pass an empty folder argument depend on that
 * setting. The store tests let a store go out of scope and then look at the disk, while the purge
 * test puts lock files of ended and live holders side by side.
 */
#include "zyvtest.h"

#include "toolkit/filelock.h"
#include "toolkit/tempfiles.h"
#include "toolkit/temporaryfilestore.h"
#include "toolkit/throwable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSysInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// Returns -1 when the path can't be read, which equals no expected mode, so a missing file fails
// the comparison. stat follows links, so a link would give the mode of its target.
int modeOf(const QString& path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    // The mask drops the file type bits but keeps set-user-ID, set-group-ID and sticky: a folder's
    // 040700 becomes 0700.
    return int(st.st_mode & 07777);
}

// Writes a lock file for folder the way a process with this pid that is gone would have left it.
void writeLockOfDeadProcess(const QString& folder)
{
    // A real child that has been waited for gives a pid the system has used and released; an
    // invented number could belong to a live process.
    QProcess process;
    process.start(QStringLiteral("true"), QStringList());
    QVERIFY(process.waitForStarted());
    // The pid has to be read before waitForFinished, because QProcess reports 0 once the process
    // is no longer running.
    const qint64 pid = process.processId();
    QVERIFY(process.waitForFinished());
    QFile lockFile(vxk::FileLock::lockfilePath(folder));
    QVERIFY(lockFile.open(QIODevice::WriteOnly));
    // Three lines are written: the pid, the name of the program started above, and this machine's
    // host name, since a pid identifies a process only on its own machine.
    lockFile.write(QByteArray::number(pid) + "\ntrue\n" + QSysInfo::machineHostName().toUtf8() + "\n");
}

} // namespace

class TestTempFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void setTempDirMakesTheFolder();
    void setTempDirRefusesWhatCannotBeUsed();
    void tempFileFollowsThePattern_data();
    void tempFileFollowsThePattern();
    void tempFilesAreNewAndPrivate();
    void tempDirIsPrivate();
    void refusesSeparatorsInNames();
    void failsWhenTheFolderCannotBeUsed();
    void storeRemovesWhatItMadeWhenDestroyed();
    void storeKeepsFilesWithoutRemoval();
    void storeSharesItsNamedBaseDirectory();
    void purgeRemovesOnlyUnheldLockedFolders();

private:
    // Owns the folder tree of the current test. It is set by init and emptied by cleanup, so no
    // test sees files of another.
    std::unique_ptr<QTemporaryDir> root_;
};

void TestTempFiles::init()
{
    root_ = std::make_unique<QTemporaryDir>();
    QVERIFY(root_->isValid());
    // The product folder is a subfolder of the root, which lets tests place things beside it, such
    // as a plain file or the "runs" folder, without their lying in zyvTempDir().
    QVERIFY(vxk::setZyvTempDir(root_->path(), QStringLiteral("product")));
}

void TestTempFiles::cleanup()
{
    // Destroying the QTemporaryDir deletes its folder with all contents. The process-wide setting
    // isn't touched here; the next init replaces it.
    root_.reset();
}

void TestTempFiles::setTempDirMakesTheFolder()
{
    const QString expected = root_->path() + QStringLiteral("/product");
    QCOMPARE(vxk::zyvTempDir(), expected);
    QVERIFY(QFileInfo(expected).isDir());
    QCOMPARE(modeOf(expected), 0700);

    // The second argument can be left out. Here two levels that don't exist yet are given in one
    // path, and the result replaces the folder set by init.
    QVERIFY(vxk::setZyvTempDir(root_->path() + QStringLiteral("/a/b")));
    QCOMPARE(vxk::zyvTempDir(), root_->path() + QStringLiteral("/a/b"));
}

void TestTempFiles::setTempDirRefusesWhatCannotBeUsed()
{
    const QString before = vxk::zyvTempDir();
    QFile plainFile(root_->path() + QStringLiteral("/plain"));
    QVERIFY(plainFile.open(QIODevice::WriteOnly));
    plainFile.close();
    // An empty path, a plain file and a subfolder name that climbs out of the root are refused by
    // returning false, and the setting stays as it was before.
    QVERIFY(!vxk::setZyvTempDir(QString()));
    QVERIFY(!vxk::setZyvTempDir(plainFile.fileName()));
    QVERIFY(!vxk::setZyvTempDir(root_->path(), QStringLiteral("../escape")));
    QCOMPARE(vxk::zyvTempDir(), before);
}

// Each row gives a pattern, a suffix and an expression for the whole file name. Xs at the end are
// replaced by as many letters or digits, but at least six: "graph_XXXXXXXXXX" gets ten, while
// "p_XX" loses its two Xs and gets six.
void TestTempFiles::tempFileFollowsThePattern_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("nameRegex");
    QTest::newRow("six Xs") << "tl-xlate-XXXXXX"
                            << ""
                            << "^tl-xlate-[A-Za-z0-9]{6}$";
    QTest::newRow("suffix") << "tl-mailto-XXXXXX"
                            << ".zqw"
                            << "^tl-mailto-[A-Za-z0-9]{6}\\.zqw$";
    QTest::newRow("more Xs") << "graph_XXXXXXXXXX"
                             << ".txt"
                             << "^graph_[A-Za-z0-9]{10}\\.txt$";
    QTest::newRow("too few Xs are made six") << "p_XX"
                                             << ""
                                             << "^p_[A-Za-z0-9]{6}$";
    QTest::newRow("no pattern") << ""
                                << ".zqw"
                                << "^[A-Za-z0-9]{6}\\.zqw$";
    // Only Xs at the end are placeholders. "aXb" has none there, so its X stays and six characters
    // are added, nine in all.
    QTest::newRow("X in the middle stays") << "aXb"
                                           << ""
                                           << "^aXb[A-Za-z0-9]{6}$";
}

void TestTempFiles::tempFileFollowsThePattern()
{
    QFETCH(QString, pattern);
    QFETCH(QString, suffix);
    QFETCH(QString, nameRegex);
    const QString path = vxk::tempFile(QString(), pattern, suffix);
    const QFileInfo info(path);
    QCOMPARE(info.absolutePath(), vxk::zyvTempDir());
    QVERIFY2(QRegularExpression(nameRegex).match(info.fileName()).hasMatch(), qPrintable(info.fileName()));
    // The file already exists, empty, when the call returns, so the name is reserved and not
    // merely proposed.
    QVERIFY(info.isFile());
    QCOMPARE(info.size(), qint64(0));
}

void TestTempFiles::tempFilesAreNewAndPrivate()
{
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i) {
        const QString path = vxk::tempFile(vxk::zyvTempDir(), QStringLiteral("tl-param_XXXXXX"));
        // No file is removed during the loop, so a path already in the set would mean an existing
        // file had been handed out again.
        QVERIFY(!seen.contains(path));
        seen.insert(path);
        QCOMPARE(modeOf(path), 0600);
    }
    // Also in a folder that is not the product's own.
    const QString elsewhere = vxk::tempFile(root_->path(), QString(), QStringLiteral(".zqw"));
    QCOMPARE(QFileInfo(elsewhere).absolutePath(), root_->path());
    QCOMPARE(modeOf(elsewhere), 0600);
}

void TestTempFiles::tempDirIsPrivate()
{
    const QString dir = vxk::tempDir(QString(), QStringLiteral("tl_publish_XXXXXX"));
    QVERIFY(QFileInfo(dir).isDir());
    QCOMPARE(QFileInfo(dir).absolutePath(), vxk::zyvTempDir());
    QVERIFY(QFileInfo(dir).fileName().startsWith(QStringLiteral("tl_publish_")));
    QCOMPARE(modeOf(dir), 0700);
    // The first folder still exists, so the same pattern has to give another name.
    QVERIFY(vxk::tempDir(QString(), QStringLiteral("tl_publish_XXXXXX")) != dir);
}

void TestTempFiles::refusesSeparatorsInNames()
{
    // A separator is refused in a pattern, a suffix and a store name alike, whether it climbs up,
    // starts a path or names a subfolder.
    QVERIFY_THROWS_EXCEPTION(vxk::InvalidArgument, vxk::tempFile(QString(), QStringLiteral("../evilXXXXXX")));
    QVERIFY_THROWS_EXCEPTION(vxk::InvalidArgument, vxk::tempFile(QString(), QString(), QStringLiteral("/x")));
    QVERIFY_THROWS_EXCEPTION(vxk::InvalidArgument, vxk::tempDir(QString(), QStringLiteral("a/bXXXXXX")));
    QVERIFY_THROWS_EXCEPTION(vxk::InvalidArgument, vxk::TemporaryFileStore(QStringLiteral("../up")));
}

void TestTempFiles::failsWhenTheFolderCannotBeUsed()
{
    QFile plainFile(root_->path() + QStringLiteral("/notafolder"));
    QVERIFY(plainFile.open(QIODevice::WriteOnly));
    plainFile.close();
    // A plain file can't hold entries even for root, so this failure doesn't depend on which user
    // runs the tests, as a read-only folder would.
    QVERIFY_THROWS_EXCEPTION(vxk::IOError, vxk::tempFile(plainFile.fileName(), QStringLiteral("xXXXXXX")));
}

void TestTempFiles::storeRemovesWhatItMadeWhenDestroyed()
{
    // The paths are kept outside the block so they can be checked after the store's destructor has
    // run.
    QString base;
    QString file;
    QString dir;
    {
        vxk::TemporaryFileStore store(QStringLiteral("tlrun"), true, true);
        base = store.baseDirectory();
        QCOMPARE(base, vxk::zyvTempDir() + QStringLiteral("/tlrun"));
        QVERIFY(QFileInfo(base).isDir());
        file = store.makeTempFile(QStringLiteral("graph_XXXXXX"), QStringLiteral(".txt"));
        dir = store.makeTempDir(QStringLiteral("zyvtmp_"));
        QCOMPARE(QFileInfo(file).absolutePath(), base);
        QCOMPARE(QFileInfo(dir).absolutePath(), base);
        QVERIFY(QFileInfo(dir).fileName().startsWith(QStringLiteral("zyvtmp_")));
        QCOMPARE(modeOf(file), 0600);
        QCOMPARE(modeOf(dir), 0700);
        // Contents the run wrote into the folder go with it.
        QFile inner(dir + QStringLiteral("/inner/log.txt"));
        // The parent folder is made first because QFile doesn't create missing folders when it
        // opens a file.
        QVERIFY(QDir().mkpath(dir + QStringLiteral("/inner")));
        QVERIFY(inner.open(QIODevice::WriteOnly));
        inner.write("log");
        inner.close();
        // The list holds what was made through the store, in order of making. "inner" and its log
        // aren't in it; they go only because dir is removed with its contents.
        QCOMPARE(store.entries(), QStringList({file, dir}));
    }
    QVERIFY(!QFileInfo::exists(file));
    QVERIFY(!QFileInfo::exists(dir));
    QVERIFY(!QFileInfo::exists(base));
    QVERIFY(QFileInfo(vxk::zyvTempDir()).isDir());
}

void TestTempFiles::storeKeepsFilesWithoutRemoval()
{
    QString file;
    {
        // An empty name makes the store work directly in zyvTempDir(), and with both flags false
        // its file outlives it.
        vxk::TemporaryFileStore store(QString(), false, false);
        QCOMPARE(store.baseDirectory(), vxk::zyvTempDir());
        file = store.makeTempFile();
    }
    QVERIFY(QFileInfo::exists(file));

    vxk::TemporaryFileStore store;
    const QString now = store.makeTempFile();
    store.removeAll();
    QVERIFY(!QFileInfo::exists(now));
    QVERIFY(store.entries().isEmpty());
}

void TestTempFiles::storeSharesItsNamedBaseDirectory()
{
    // Held by pointer so that it can be destroyed in mid-test, after the second store has gone.
    auto first = std::make_unique<vxk::TemporaryFileStore>(QStringLiteral("shared"));
    QString secondFile;
    {
        vxk::TemporaryFileStore second(QStringLiteral("shared"));
        secondFile = second.makeTempFile();
        first->makeTempFile();
    }
    // The second store removed its own file but not the folder the first still uses.
    QVERIFY(!QFileInfo::exists(secondFile));
    QVERIFY(QFileInfo(first->baseDirectory()).isDir());
    // Copied before the reset, since the store can't be asked for its path afterwards.
    const QString base = first->baseDirectory();
    first.reset();
    QVERIFY(!QFileInfo::exists(base));
}

void TestTempFiles::purgeRemovesOnlyUnheldLockedFolders()
{
    const QString base = root_->path() + QStringLiteral("/runs");
    QVERIFY(QDir().mkpath(base));
    const QString crashed = base + QStringLiteral("/zyvtmp_crashed");
    const QString running = base + QStringLiteral("/zyvtmp_running");
    const QString unlocked = base + QStringLiteral("/zyvtmp_nolock");
    for (const QString& folder : {crashed, running, unlocked}) {
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/sub")));
        QFile f(folder + QStringLiteral("/sub/data"));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    writeLockOfDeadProcess(crashed);
    vxk::FileLock runningLock(running);
    // The holder is this test process, which is alive, so the purge has to leave the folder in
    // place.
    QVERIFY(runningLock.tryLock());
    // A lock file whose folder is gone already and nobody holds.
    writeLockOfDeadProcess(base + QStringLiteral("/zyvtmp_gone"));

    // Only the crashed folder counts: the running one is held and the unlocked one has no lock
    // file to judge by. The stray zyvtmp_gone lock is removed too, but adds nothing to the count,
    // as it had no folder.
    QCOMPARE(vxk::purgeLockedSubdirectories(base), 1);
    QVERIFY(!QFileInfo::exists(crashed));
    QVERIFY(!QFileInfo::exists(vxk::FileLock::lockfilePath(crashed)));
    QVERIFY(QFileInfo::exists(running + QStringLiteral("/sub/data")));
    QVERIFY(QFileInfo::exists(unlocked + QStringLiteral("/sub/data")));
    QVERIFY(!QFileInfo::exists(base + QStringLiteral("/zyvtmp_gone.lock")));

    // From here on, only the new lock file made below keeps the folder from the second purge.
    runningLock.unlock();
    // An empty, fresh lock file (as the editor leaves for the engine) counts as held for a while.
    QFile emptyLock(vxk::FileLock::lockfilePath(running));
    QVERIFY(emptyLock.open(QIODevice::WriteOnly));
    emptyLock.close();
    QCOMPARE(vxk::purgeLockedSubdirectories(base), 0);
    QVERIFY(QFileInfo::exists(running));
}

ZYV_TEST_MAIN(TestTempFiles)
#include "tst_tempfiles.moc"
