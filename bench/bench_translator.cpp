// Translation runner benchmark, run from outside as a user starts it:
// - start to start page: from launching zyvhastrel (offscreen, test mode) with a workspace that does not
//   exist until it records the "Unable to open" box, which it shows right after the window came up on its
//   start page (the command-line files are handed over then); the goal is at most 1 s;
// - a 100,000-row workspace (the run benchmark's) run through zyvhastrel, from launch until its log
//   records "Translation Finished", against the same workspace run by zyv alone; the goal is at most 10 %
//   more.
// Prints the medians of five rounds. ZYV_BENCH_QUICK=1 runs 10,000 rows and one round.
#include "benchtiming.h"
#include "runbenchworkspace.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

using benchtiming::Clock;
using benchtiming::median;
using benchtiming::msSince;

bool writeTranslatorFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

bool recordHolds(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll().contains(text);
}

// Launches zyvhastrel with the arguments and waits until the record file holds the text; the wall time
// in ms, or -1 when it never came.
double runnerUntil(const QStringList& arguments, const QString& recordFile, const QByteArray& text)
{
    QTemporaryDir records;
    QTemporaryDir home;
    const QProcessEnvironment env = benchtiming::programEnvironment(records.path(), home.path());
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString record = records.filePath(recordFile);
    const auto start = Clock::now();
    process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/zyvhastrel"), arguments);
    double ms = -1;
    for (;;) {
        if (recordHolds(record, text)) {
            ms = msSince(start);
            break;
        }
        if (process.state() == QProcess::NotRunning)
            break;
        process.waitForFinished(10);
    }
    process.kill();
    process.waitForFinished(10000);
    return ms;
}

double engineAlone(const QString& folder, const QString& workspace)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    const auto start = Clock::now();
    process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/zyv"), {workspace});
    process.waitForFinished(-1);
    return process.exitCode() == 0 ? msSince(start) : -1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool quick = qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1;
    const int rows = quick ? 10000 : 100000;
    const int rounds = quick ? 1 : 5;

    std::vector<double> startPage;
    for (int i = 0; i < rounds; ++i)
        startPage.push_back(runnerUntil({QStringLiteral("/nonexistent/missing.zqw")}, QStringLiteral("dialogs.jsonl"),
                                        "Unable to open"));
    std::printf("zyvhastrel start to start page: median %.0f ms (goal <= 1000 ms)\n", median(startPage));

    QTemporaryDir folder;
    const QString workspace = folder.filePath(QStringLiteral("roads.zqw"));
    if (!writeTranslatorFile(folder.filePath(QStringLiteral("roads.csv")), runbench::benchCsv(rows))
        || !writeTranslatorFile(workspace, runbench::benchWorkspace(false)) || !QDir(folder.path()).mkpath(QStringLiteral("out"))) {
        std::fprintf(stderr, "cannot write the benchmark workspace\n");
        return 1;
    }
    std::vector<double> alone;
    std::vector<double> runner;
    for (int i = 0; i < rounds; ++i) {
        alone.push_back(engineAlone(folder.path(), workspace));
        runner.push_back(runnerUntil({workspace}, QStringLiteral("log.jsonl"), "\"Translation Finished\""));
    }
    const double a = median(alone);
    const double r = median(runner);
    // The runner's own start (measured above) comes before its run; the run itself is the rest.
    const double run = r - median(startPage);
    std::printf("%d-row workspace: zyv alone median %.0f ms; through zyvhastrel %.0f ms from launch, %.0f ms after its "
                "start page (%+.1f %%, goal <= +10 %%)\n",
                rows, a, r, run, a > 0 ? (run - a) * 100.0 / a : 0.0);
    return 0;
}
