// A run from the editor: the 100,000-row workspace of bench_run opened in the editor (headless, test
// mode, HOME in a fresh folder) and run like F5 with the real engine. Prints, per run, the longest stall
// of the editor's event loop while the run goes on (the goal: at most 50 ms), the count reports per second
// the editor received (at most 10), and how the run's log lines reached the GUI thread: lines and the
// event-loop turns they arrived in (batches, never a turn per line).
//   bench_run_editor [runs]        (ZYV_BENCH_QUICK=1: 10,000 rows, one run)
#include "benchtiming.h"
#include "runbenchworkspace.h"

#include "app/tlapp.h"
#include "document/documentcontroller.h"
#include "log/qzyvlogmanager.h"
#include "mainwindow/tlmainwindow.h"
#include "run/tlfeaturecounter.h"
#include "run/tlrunstopworkspaceaction.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocrecoverymanager.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using benchtiming::Clock;
using benchtiming::median;
using benchtiming::msSince;

struct EditorRunFigures
{
    double wallMs = 0;
    double longestStallMs = 0;
    double reportsPerSecond = 0;
    int logLines = 0;
    int logTurns = 0;
    bool ok = false;
};

void writeEditorBenchFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(data);
}

EditorRunFigures runFromTheEditor(TLApp& app)
{
    EditorRunFigures figures;
    TLMainWindow* window = app.mainWindow();
    QObject context;
    bool running = false;
    bool ended = false;
    // The event loop's turns: a zero-interval timer counts them, a 1 ms one measures the gaps between them.
    int turn = 0;
    int lastLogTurn = -1;
    auto lastTick = Clock::now();
    QTimer turns;
    turns.setInterval(0);
    QObject::connect(&turns, &QTimer::timeout, &context, [&] {
        ++turn;
        if (running)
            figures.longestStallMs = std::max(figures.longestStallMs, msSince(lastTick));
        lastTick = Clock::now();
    });
    QObject::connect(QZYVLogManager::instance(), &QZYVLogManager::messageLogged, &context, [&](const QZYVLogMessage&) {
        if (!running)
            return;
        ++figures.logLines;
        if (turn != lastLogTurn) {
            lastLogTurn = turn;
            ++figures.logTurns;
        }
    });
    QObject::connect(window, &TLMainWindow::translationStateChanged, &context, [&](TLMainWindow::TranslationState s) {
        if (s == TLMainWindow::Translating) {
            running = true;
            lastTick = Clock::now();
        } else if (s == TLMainWindow::Idle && running) {
            running = false;
            ended = true;
        }
    });
    turns.start();
    const auto start = Clock::now();
    window->runStopAction()->trigger();
    while (!ended && msSince(start) < 120000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    figures.wallMs = msSince(start);
    turns.stop();
    figures.reportsPerSecond = window->featureCounter().reportCount() / std::max(figures.wallMs / 1000.0, 0.1);
    figures.ok = ended && window->translationState() == TLMainWindow::Idle;
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/zyvbench-XXXXXX"));
    const QByteArray homePath = home.path().toLocal8Bit();
    qputenv("HOME", homePath);
    qputenv("XDG_CONFIG_HOME", homePath + "/.config");
    qputenv("XDG_DATA_HOME", homePath + "/.local/share");
    qputenv("XDG_CACHE_HOME", homePath + "/.cache");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("ZYV_TEST_MODE", "1");
    QApplication qapp(argc, argv);
    const bool quick = qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1;
    const int rows = quick ? 10000 : 100000;
    int runs = quick ? 1 : 3;
    if (argc > 1)
        runs = std::max(1, QString::fromLocal8Bit(argv[1]).toInt());

    QTemporaryDir dir;
    writeEditorBenchFile(dir.filePath(QStringLiteral("roads.csv")), runbench::benchCsv(rows));
    writeEditorBenchFile(dir.filePath(QStringLiteral("plain.zqw")), runbench::benchWorkspace(false));
    auto app = std::make_unique<TLApp>();
    app->commandLineInfo().parseCommandLine({QStringLiteral("zyvtrellan")});
    if (!app->initialize() || !app->mainWindow()
        || !app->activeController()->openFile(dir.filePath(QStringLiteral("plain.zqw")), -1)) {
        std::fprintf(stderr, "the editor did not open the workspace\n");
        return 1;
    }
    app->mainWindow()->show();
    QCoreApplication::processEvents();

    std::vector<double> wall;
    std::vector<double> stalls;
    std::vector<double> reports;
    for (int i = 0; i < runs; ++i) {
        const EditorRunFigures f = runFromTheEditor(*app);
        if (!f.ok) {
            std::fprintf(stderr, "the run did not end\n");
            return 1;
        }
        std::printf("run %d: %.0f ms wall, longest event-loop stall %.1f ms, %.1f count reports/s, %d log lines in "
                    "%d event-loop turns\n",
                    i + 1, f.wallMs, f.longestStallMs, f.reportsPerSecond, f.logLines, f.logTurns);
        wall.push_back(f.wallMs);
        stalls.push_back(f.longestStallMs);
        reports.push_back(f.reportsPerSecond);
    }
    std::printf("%d rows from the editor: median %.0f ms wall, longest stall %.1f ms (median of runs), %.1f count "
                "reports/s\n",
                rows, median(wall), median(stalls), median(reports));
    if (app->isDocumentReady())
        app->coreDoc()->recoveryManager().unlink();
    app.reset();
    return 0;
}
