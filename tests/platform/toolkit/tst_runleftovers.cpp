#include "zyvtest.h"

#include "toolkit/runleftovers.h"
#include "toolkit/tempfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A socket file as a listening local server leaves it when its process is killed.
bool makeSocketFile(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    if (native.size() >= qsizetype(sizeof address.sun_path)) {
        ::close(fd);
        return false;
    }
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    const bool made = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return made;
}

// The id of a process that has ended.
qint64 endedProcess()
{
    QProcess process;
    process.start(QStringLiteral("/bin/true"), {});
    process.waitForFinished(10000);
    return process.processId() > 0 ? process.processId() : 999999999;
}

} // namespace

class TestRunLeftovers : public QObject
{
    Q_OBJECT

private slots:
    // What a killed session left goes; what this session (still running) has, and names of another kind,
    // stay.
    void removesWhatEndedProcessesLeft()
    {
        QTemporaryDir dir;
        const qint64 ended = endedProcess();
        QProcess running;
        running.start(QStringLiteral("/bin/sleep"), {QStringLiteral("30")});
        QVERIFY(running.waitForStarted(10000));
        const QString dead = QStringLiteral("zyv-control-%1-a").arg(ended);
        const QString mine = vxk::RunLeftovers::ownedName(QStringLiteral("zyv-counts-")) + QStringLiteral("b");
        const QString alive = QStringLiteral("zyv-log-%1-c").arg(running.processId());
        const QString other = QStringLiteral("zyv-control-unnamed");
        for (const QString& name : {dead, mine, alive, other})
            QVERIFY2(makeSocketFile(dir.filePath(name)), qPrintable(name));
        const QString deadFolder = QStringLiteral("tlrun-%1-x1y2z3").arg(ended);
        QVERIFY(QDir(dir.path()).mkpath(deadFolder + QStringLiteral("/inner")));
        QFile parameters(dir.filePath(deadFolder + QStringLiteral("/tl-param")));
        QVERIFY(parameters.open(QIODevice::WriteOnly));
        parameters.close();
        const QString myFolder = vxk::RunLeftovers::ownedName(QStringLiteral("tlrun-")) + QStringLiteral("q");
        QVERIFY(QDir(dir.path()).mkdir(myFolder));

        QCOMPARE(vxk::RunLeftovers::removeEnded(dir.path(), vxk::RunLeftovers::socketPrefixes()), 1);
        QCOMPARE(vxk::RunLeftovers::removeEnded(dir.path(), vxk::RunLeftovers::folderPrefixes()), 1);
        const QStringList left = QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        QVERIFY2(!left.contains(dead) && !left.contains(deadFolder), qPrintable(left.join(QLatin1Char(' '))));
        for (const QString& kept : {mine, alive, other, myFolder})
            QVERIFY2(left.contains(kept), qPrintable(kept));
        running.kill();
        running.waitForFinished(10000);
    }

    // A download cut off by a program that was ended leaves its part file in the download folder; the next
    // start removes it, and keeps the finished downloads and the part files of a download still going
    // (a cut "ws.zqw" stayed for good).
    void partDownloadsOfEndedProgramsGo()
    {
        QTemporaryDir product;
        QVERIFY(vxk::setZyvTempDir(product.path()));
        const QString folder = vxk::tempDir(QString(), vxk::RunLeftovers::downloadFolderPrefix() + QStringLiteral("XXXXXX"));
        const QString dead = QStringLiteral("%1%2-kq3").arg(vxk::RunLeftovers::partPrefix()).arg(endedProcess());
        const QString mine = vxk::RunLeftovers::ownedName(vxk::RunLeftovers::partPrefix()) + QStringLiteral("kq4");
        for (const QString& name : {dead, mine, QStringLiteral("ws.zqw")}) {
            QFile file(QDir(folder).filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("ZQW0001\n");
        }
        QVERIFY(vxk::RunLeftovers::removeEndedRuns() >= 1);
        QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), (QStringList{QStringLiteral("ws.zqw"), mine}));
    }

    // A link named like a leftover is left alone: what it points at is not the run's to remove.
    void linksAreLeftAlone()
    {
        QTemporaryDir dir;
        QTemporaryDir elsewhere;
        QVERIFY(QDir(elsewhere.path()).mkdir(QStringLiteral("keep")));
        const QString link = dir.filePath(QStringLiteral("tlrun-%1-l").arg(endedProcess()));
        QVERIFY(QFile::link(elsewhere.filePath(QStringLiteral("keep")), link));
        QCOMPARE(vxk::RunLeftovers::removeEnded(dir.path(), vxk::RunLeftovers::folderPrefixes()), 0);
        QVERIFY(QFileInfo(link).isSymLink());
        QVERIFY(QFileInfo::exists(elsewhere.filePath(QStringLiteral("keep"))));
    }
};

ZYV_TEST_MAIN(TestRunLeftovers)
#include "tst_runleftovers.moc"
