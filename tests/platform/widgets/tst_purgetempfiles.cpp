#include "toolkit/filelock.h"
#include "toolkit/tempfiles.h"
#include "widgets/purgetempfilesaction.h"
#include "zyvtest.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// A run folder; `leftBehind`: with the lock file of a run whose process has ended.
QString makeRunFolder(const QString& base, const QString& name, bool leftBehind)
{
    const QString path = QDir(base).filePath(name);
    QDir().mkpath(path);
    if (leftBehind) {
        QProcess ended;
        ended.start(QStringLiteral("true"), QStringList());
        ended.waitForStarted();
        const qint64 pid = ended.processId();
        ended.waitForFinished();
        QFile lock(vxk::FileLock::lockfilePath(path));
        lock.open(QIODevice::WriteOnly);
        lock.write(QByteArray::number(pid) + "\ntrue\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    }
    return path;
}

} // namespace

class TestPurgeTempFiles : public QObject
{
    Q_OBJECT

private slots:
    // Left-behind run folders go, in the temporary folder and in the stores inside it; a folder whose
    // lock is held, and one without a lock file, stay.
    void purgesOnlyUnlockedRunFolders()
    {
        QTemporaryDir temp;
        QVERIFY(vxk::setZyvTempDir(temp.path()));
        const QString left = makeRunFolder(temp.path(), QStringLiteral("zyvtmp_left"), true);
        const QString inStore = makeRunFolder(temp.path() + QStringLiteral("/tlrun"), QStringLiteral("zyvtmp_store"), true);
        const QString live = makeRunFolder(temp.path(), QStringLiteral("zyvtmp_live"), false);
        const QString plain = makeRunFolder(temp.path(), QStringLiteral("user_folder"), false);
        vxk::FileLock held(live);
        QVERIFY(held.tryLock(0));

        PurgeTempFilesAction action(nullptr);
        QSignalSpy executed(&action, &PurgeTempFilesAction::executed);
        action.trigger();
        QCOMPARE(executed.size(), 1);
        QVERIFY(!QFileInfo::exists(left));
        QVERIFY(!QFileInfo::exists(inStore));
        QVERIFY(QFileInfo::exists(live));
        QVERIFY(QFileInfo::exists(plain));
    }
};

ZYV_TEST_MAIN(TestPurgeTempFiles)
#include "tst_purgetempfiles.moc"
