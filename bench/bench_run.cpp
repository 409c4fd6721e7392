// Engine run benchmark, run by the engine program zyv: a 100,000-row CSV through five transformers
// (AttributeManager, AttributeCreator, Tester, Sorter, Counter) to a CSV writer, without and with data
// caching; the same rows through five text transformers (StringReplacer, CaseChanger, StringTrimmer,
// StringConcatenator, StringPadder) and straight from reader to writer; 100,000 squares through
// AreaCalculator, Bufferer and a Dissolver by a grouping attribute. Prints the minimum, median and maximum
// wall time of five runs of each, the peak memory of the engine (its resident high-water mark) against
// the input's size, and the count reports per second the engine sent to a count channel. Then the
// memory of a large input: 20 MiB of the same roads through the five transformers (the sorter holds them
// all, the others stream); and one feature of 200,000 properties (GeoJSON) through five transformers.
// ZYV_BENCH_QUICK=1 runs a tenth of the rows once.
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

#include <algorithm>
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
    double peakMiB = 0;
};

// The resident high-water mark of a running process, in MiB (0 once it has gone).
double peakMiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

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
    const qint64 pid = process.processId();
    while (process.state() != QProcess::NotRunning) {
        figures.peakMiB = std::max(figures.peakMiB, peakMiB(pid));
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
    const QByteArray csv = runbench::benchCsv(rows);
    const QByteArray squares = runbench::squaresGeoJson(rows);
    writeBenchFile(folder + QStringLiteral("/roads.csv"), csv);
    writeBenchFile(folder + QStringLiteral("/squares.geojson"), squares);
    writeBenchFile(folder + QStringLiteral("/plain.zqw"), runbench::benchWorkspace(false));
    writeBenchFile(folder + QStringLiteral("/cached.zqw"), runbench::benchWorkspace(true));
    writeBenchFile(folder + QStringLiteral("/text.zqw"), runbench::textWorkspace());
    writeBenchFile(folder + QStringLiteral("/pass.zqw"), runbench::passWorkspace());
    writeBenchFile(folder + QStringLiteral("/polygons.zqw"), runbench::polygonWorkspace());
    // For profiling the engine alone: ZYV_BENCH_WRITE=<folder> leaves the 100,000-row inputs and their
    // workspaces there (`zyv plain.zqw` in that folder runs the first case), and measures nothing.
    if (const QString out = qEnvironmentVariable("ZYV_BENCH_WRITE"); !out.isEmpty()) {
        QDir().mkpath(out);
        for (const QString& name : QDir(folder).entryList(QDir::Files))
            QFile::copy(folder + u'/' + name, out + u'/' + name);
        return 0;
    }
    QLocalServer counts;
    counts.setSocketOptions(QLocalServer::UserAccessOption);
    if (!counts.listen(QStringLiteral("zyv-bench-run-%1").arg(QCoreApplication::applicationPid()))) {
        std::fprintf(stderr, "no count channel\n");
        return 1;
    }
    // The large inputs, each in a folder of its own under the names the workspaces read.
    const QString large = folder + QStringLiteral("/large");
    const QString wide = folder + QStringLiteral("/wide");
    QDir().mkpath(large);
    QDir().mkpath(wide);
    const int largeRows = quick ? 100000 : 1000000;
    const QByteArray largeCsv = runbench::benchCsv(largeRows);
    writeBenchFile(large + QStringLiteral("/roads.csv"), largeCsv);
    writeBenchFile(large + QStringLiteral("/plain.zqw"), runbench::benchWorkspace(false));
    const int properties = quick ? 20000 : 200000;
    const QByteArray wideJson = runbench::wideGeoJson(properties);
    writeBenchFile(wide + QStringLiteral("/squares.geojson"), wideJson);
    writeBenchFile(wide + QStringLiteral("/wide.zqw"), runbench::wideWorkspace(properties));

    struct Case
    {
        const char* name;
        const char* what;
        double inputMiB;
        QString folder;
        int count;
    };
    const double csvMiB = double(csv.size()) / (1 << 20);
    const double squaresMiB = double(squares.size()) / (1 << 20);
    const Case cases[] = {{"plain", "rows, 5 transformers", csvMiB, folder, rows},
                          {"cached", "rows, 5 transformers, caching", csvMiB, folder, rows},
                          {"text", "rows, 5 text transformers", csvMiB, folder, rows},
                          {"pass", "rows, reader to writer", csvMiB, folder, rows},
                          {"polygons", "squares, area, buffer, dissolve", squaresMiB, folder, rows},
                          {"plain", "rows (large CSV), 5 transformers", double(largeCsv.size()) / (1 << 20), large, largeRows},
                          {"wide", "properties on 1 feature, 5 transformers", double(wideJson.size()) / (1 << 20), wide, properties}};
    for (const Case& c : cases) {
        std::vector<double> ms;
        std::vector<double> perSecond;
        double peak = 0;
        for (int i = 0; i < repeats; ++i) {
            const RunFigures f = runOnce(c.folder, QString::fromLatin1(c.name) + QStringLiteral(".zqw"), counts);
            if (!f.ok) {
                std::fprintf(stderr, "the %s run failed\n", c.name);
                return 1;
            }
            ms.push_back(f.ms);
            perSecond.push_back(f.reports / std::max(f.ms / 1000.0, 0.1));
            peak = std::max(peak, f.peakMiB);
        }
        std::printf("%d %-40s: min %.0f / median %.0f / max %.0f ms wall; peak %.1f MiB for %.1f MiB input; "
                    "%.1f count reports/s\n",
                    c.count, c.what, *std::min_element(ms.begin(), ms.end()), median(ms), *std::max_element(ms.begin(), ms.end()),
                    peak, c.inputMiB, median(perSecond));
    }
    return 0;
}
