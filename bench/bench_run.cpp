// Engine run benchmark: a 100,000-row CSV through five transformers (AttributeManager, AttributeCreator,
// Tester, Sorter, Counter) to a CSV writer, run by the engine program zyv, without and with data caching.
// Prints the median wall time of five runs of each (the goal: at most 2 s without caching), and the
// count reports per second the engine sent to a count channel during the runs.
// ZYV_BENCH_QUICK=1 runs 10,000 rows once.
#include "benchtiming.h"
#include "runbenchworkspace.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDataStream>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>

#include <cstdio>
#include <vector>

namespace {

using benchtiming::Clock;
using benchtiming::median;
using benchtiming::msSince;

void writeBenchFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(data);
}

struct RunFigures
{
    double ms = 0;
    int reports = 0;
    bool ok = false;
};

RunFigures runOnce(const QString& folder, const QString& workspace, QLocalServer& counts)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QStringList args{workspace, QStringLiteral("DATA_CACHE_DIR"), folder + QStringLiteral("/cache"),
                           QStringLiteral("LogCountServerName"), counts.fullServerName()};
    RunFigures figures;
    QLocalSocket* socket = nullptr;
    QByteArray received;
    const auto start = Clock::now();
    process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/zyv"), args);
    while (process.state() != QProcess::NotRunning) {
        process.waitForFinished(5);
        if (!socket && counts.hasPendingConnections())
            socket = counts.nextPendingConnection();
        if (socket && socket->waitForReadyRead(0))
            received += socket->readAll();
    }
    figures.ms = msSince(start);
    if (!socket && counts.waitForNewConnection(100))
        socket = counts.nextPendingConnection();
    if (socket) {
        socket->waitForReadyRead(100);
        received += socket->readAll();
        delete socket;
    }
    while (received.size() >= 4) {
        QDataStream size(received.left(4));
        quint32 n = 0;
        size >> n;
        received.remove(0, 4 + n);
        ++figures.reports;
    }
    process.readAllStandardOutput();
    figures.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool quick = qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1;
    const int rows = quick ? 10000 : 100000;
    const int repeats = quick ? 1 : 5;
    QTemporaryDir dir;
    const QString folder = dir.path();
    writeBenchFile(folder + QStringLiteral("/roads.csv"), runbench::benchCsv(rows));
    writeBenchFile(folder + QStringLiteral("/plain.zqw"), runbench::benchWorkspace(false));
    writeBenchFile(folder + QStringLiteral("/cached.zqw"), runbench::benchWorkspace(true));
    QLocalServer counts;
    counts.setSocketOptions(QLocalServer::UserAccessOption);
    if (!counts.listen(QStringLiteral("zyv-bench-run-%1").arg(QCoreApplication::applicationPid()))) {
        std::fprintf(stderr, "no count channel\n");
        return 1;
    }
    for (const char* name : {"plain", "cached"}) {
        std::vector<double> ms;
        std::vector<double> perSecond;
        for (int i = 0; i < repeats; ++i) {
            const RunFigures f = runOnce(folder, QString::fromLatin1(name) + QStringLiteral(".zqw"), counts);
            if (!f.ok) {
                std::fprintf(stderr, "the %s run failed\n", name);
                return 1;
            }
            ms.push_back(f.ms);
            perSecond.push_back(f.reports / std::max(f.ms / 1000.0, 0.1));
        }
        std::printf("%d rows, 5 transformers, %-6s: median %.0f ms wall; %.1f count reports/s\n", rows, name, median(ms),
                    median(perSecond));
    }
    return 0;
}
