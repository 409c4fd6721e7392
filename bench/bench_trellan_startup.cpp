// Start-up of the workspace editor without a file: from launching the program to its main window being
// shown. Runs build/bin/zyvtrellan -IMMEDIATE-SHUTDOWN several times (headless, in test mode) and prints
// the median of two figures: the wall time from launch until the window is reported shown, and the time
// the program itself measures from the start of its start-up sequence (telemetry "window_shown").
//   bench_trellan_startup [runs]        (ZYV_BENCH_QUICK=1: 3 runs)
#include "benchtiming.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <algorithm>

namespace {

// The startup_ms of the "window_shown" event, or -1 while it is not recorded yet.
qint64 windowShownMs(const QString& recordFolder)
{
    QFile file(recordFolder + QStringLiteral("/telemetry.jsonl"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QJsonObject record = QJsonDocument::fromJson(line).object();
        if (record.value(QStringLiteral("event")).toString() == QLatin1String("window_shown"))
            return record.value(QStringLiteral("attributes"))
                .toObject()
                .value(QStringLiteral("startup_ms"))
                .toInteger();
    }
    return -1;
}

double median(QList<qint64> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    if (n == 0)
        return 0;
    return n % 2 ? double(values[n / 2]) : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    int runs = qEnvironmentVariableIsSet("ZYV_BENCH_QUICK") ? 3 : 9;
    if (argc > 1)
        runs = std::max(1, QString::fromLocal8Bit(argv[1]).toInt());
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/zyvtrellan");

    QList<qint64> launchToShown;
    QList<qint64> inProgram;
    for (int i = 0; i < runs; ++i) {
        QTemporaryDir records;
        QTemporaryDir home;
        QProcess process;
        const QProcessEnvironment env = benchtiming::programEnvironment(records.path(), home.path());
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);

        QElapsedTimer timer;
        timer.start();
        process.start(program, {QStringLiteral("-IMMEDIATE-SHUTDOWN")});
        qint64 shown = -1;
        qint64 wall = -1;
        while (timer.elapsed() < 60000) {
            shown = windowShownMs(records.path());
            if (shown >= 0) {
                wall = timer.elapsed();
                break;
            }
            if (process.state() == QProcess::NotRunning)
                break;
            QThread::msleep(1);
        }
        process.waitForFinished(60000);
        if (shown < 0) {
            out << "run " << i + 1 << ": the main window was not reported shown (exit code " << process.exitCode()
                << ")\n";
            return 1;
        }
        launchToShown.append(wall);
        inProgram.append(shown);
        out << "run " << i + 1 << ": launch to window shown " << wall << " ms, start-up sequence " << shown << " ms\n";
    }
    out << "median over " << runs << " runs: launch to window shown " << median(launchToShown)
        << " ms, start-up sequence " << median(inProgram) << " ms\n";
    return 0;
}
