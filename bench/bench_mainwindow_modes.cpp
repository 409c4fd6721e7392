// The main window on a large workspace (10,000 nodes and 12,000 links; ZYV_BENCH_NODES=n for another
// size, a tenth with ZYV_BENCH_QUICK=1), in the whole editor with its window shown:
// - the idle tick's refresh of the command states (updateActionStates), with nothing selected and with
//   every node selected (and the first tick after the selection changed, which reads it anew);
// - entering and leaving the maximised canvas and the start page, each figure the call and the events it
//   leaves behind (repaints included), until the event queue is empty.
// ZYV_BENCH_PHASE=idle or modes runs one part only (for a profiler); ZYV_BENCH_SWITCHES=n sets the rounds
// of switches. Under callgrind (--collect-atstart=no), ZYV_BENCH_CALLGRIND=repaint,maxon,maxoff,starton,
// startoff counts the instructions of each such step alone, one dump per step.
// Prints min/median/max, wall clock and thread processor time.
#include "benchtiming.h"
#include "callgrindzone.h"
#include "editorstart.h"
#include "workspacegenerator.h"

#include "app/tlapp.h"
#include "canvas/tlcanvas.h"
#include "canvas/tlgraphicsview.h"
#include "mainwindow/tlmainwindow.h"
#include "mainwindow/tltoolbarmanager.h"
#include "run/tlrunstopworkspaceaction.h"
#include "navigator/tlsuperdocview.h"

#include <QApplication>
#include <QPaintEvent>
#include <QToolBar>
#include "widgets/qzyvaction.h"
#include <QGraphicsView>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

using benchtiming::settle;

struct Figures
{
    std::vector<double> wall;
    std::vector<double> cpu;
    std::vector<double> callCpu; // the call alone, without the events it leaves behind
};

void measure(Figures& figures, const std::function<void()>& step, const char* zone = "")
{
    const benchtiming::CallgrindZone counted(zone);
    const double cpuStart = benchtiming::cpuMs();
    const auto start = benchtiming::Clock::now();
    step();
    figures.callCpu.push_back(benchtiming::cpuMs() - cpuStart);
    settle();
    figures.wall.push_back(benchtiming::msSince(start));
    figures.cpu.push_back(benchtiming::cpuMs() - cpuStart);
}

// Counts the paint events of a widget.
struct PaintCounter : QObject
{
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++count;
            if (qEnvironmentVariableIntValue("ZYV_BENCH_PAINTS") == 1) {
                const QRect r = static_cast<QPaintEvent*>(event)->rect();
                std::printf("  paint %d,%d %dx%d\n", r.x(), r.y(), r.width(), r.height());
            }
        }
        return false;
    }
};

void report(const char* what, const Figures& figures, double target)
{
    benchtiming::reportFigures((std::string(what) + " (wall)").c_str(), figures.wall, target);
    benchtiming::reportFigures((std::string(what) + " (thread CPU)").c_str(), figures.cpu, 0);
    benchtiming::reportFigures((std::string(what) + " (the call, thread CPU)").c_str(), figures.callCpu, 0);
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/zyvbench-XXXXXX"));
    benchtiming::useHeadlessTestMode(home.path());
    QApplication qapp(argc, argv);
    const bool quick = qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1;
    const int ticks = quick ? 50 : 200;
    const int switches = qEnvironmentVariableIntValue("ZYV_BENCH_SWITCHES") > 0 ? qEnvironmentVariableIntValue("ZYV_BENCH_SWITCHES")
                         : quick                                                 ? 5
                                                                                 : 20;

    const auto app = benchtiming::startEditor();
    if (!app)
        return 1;
    TLMainWindow* window = app->mainWindow();
    const WorkspaceShape shape = workspaceShapeFromEnvironment(quick);
    WorkspaceGenerator::generate(*app->coreDoc(), shape);
    TLSuperDocView* view = window->superView();
    view->setActiveDocument(app->coreDoc()->mainDocument());
    window->resize(1600, 1000);
    window->show();
    settle();
    TLCanvas* canvas = view->currentCanvas();
    if (!canvas) {
        std::fprintf(stderr, "no canvas\n");
        return 1;
    }
    std::printf("workspace: %d nodes, %d links\n", shape.nodes, shape.links);

    const QString phase = qEnvironmentVariable("ZYV_BENCH_PHASE");
    if (phase.isEmpty() || phase == QLatin1String("idle")) {
    // A tick is the refresh and the events it leaves behind (a repaint, when it changed what shows).
    PaintCounter tickPaints;
    canvas->view()->viewport()->installEventFilter(&tickPaints);
    Figures idle;
    for (int i = 0; i < ticks; ++i)
        measure(idle, [window] { window->updateActionStates(); });
    report("idle tick, nothing selected", idle, 2);
    std::printf("  canvas repaints in %d ticks: %d\n", ticks, tickPaints.count);
    tickPaints.count = 0;

    canvas->selectAll();
    settle();
    Figures idleSelected;
    for (int i = 0; i < ticks; ++i)
        measure(idleSelected, [window] { window->updateActionStates(); });
    report("idle tick, every node selected", idleSelected, 2);
    std::printf("  canvas repaints in %d ticks: %d\n", ticks, tickPaints.count);
    canvas->view()->viewport()->removeEventFilter(&tickPaints);
    // The refresh alone, without the events it leaves behind.
    std::vector<double> callOnly;
    for (int i = 0; i < ticks; ++i) {
        const double cpuStart = benchtiming::cpuMs();
        window->updateActionStates();
        callOnly.push_back(benchtiming::cpuMs() - cpuStart);
        settle();
    }
    benchtiming::reportFigures("  the refresh call alone (thread CPU)", callOnly, 0);
    // The first tick after the selection changed reads it anew (the later ones answer from that read).
    std::vector<double> firstAfterChange;
    for (int i = 0; i < (quick ? 3 : 10); ++i) {
        canvas->scene()->clearSelection();
        canvas->selectAll();
        const double cpuStart = benchtiming::cpuMs();
        window->updateActionStates();
        firstAfterChange.push_back(benchtiming::cpuMs() - cpuStart);
        settle();
    }
    benchtiming::reportFigures("  the first tick after a new selection (thread CPU)", firstAfterChange, 0);
    // ZYV_BENCH_COMMANDS=1: the commands that take longest to refresh with everything selected.
    if (qEnvironmentVariableIntValue("ZYV_BENCH_COMMANDS") == 1) {
        const TLCanvas::SelectionSnapshot snapshot(canvas);
        QList<QZYVAction*> commands(window->shortcutActions().cbegin(), window->shortcutActions().cend());
        for (QAction* action : window->toolBar()->actions())
            if (auto* command = qobject_cast<QZYVAction*>(action); command && !commands.contains(command))
                commands.append(command);
        for (const char* id : {"ViewFeatureCounts", "FileRunPerformanceProfiling", "FileRunPythonScriptsEnabled",
                               "KeepIncompleteCache", "IncompleteCacheHandlingStale", "IncompleteCacheHandlingUpToDate"})
            if (auto* command = qobject_cast<QZYVAction*>(window->toolBarManager()->action(QString::fromLatin1(id))))
                if (!commands.contains(command))
                    commands.append(command);
        {
            const auto start = benchtiming::Clock::now();
            for (int i = 0; i < 10; ++i)
                window->runStopAction()->hasIncompleteCaches();
            std::printf("  %-40s %.3f ms\n", "hasIncompleteCaches", benchtiming::msSince(start) / 10);
        }
        std::vector<std::pair<double, QString>> costs;
        for (QZYVAction* command : commands) {
            const auto start = benchtiming::Clock::now();
            for (int i = 0; i < 10; ++i)
                command->updateState();
            costs.emplace_back(benchtiming::msSince(start) / 10, command->objectName());
        }
        std::sort(costs.begin(), costs.end(), std::greater<>());
        for (std::size_t i = 0; i < costs.size() && i < 10; ++i)
            std::printf("  %-40s %.3f ms\n", qPrintable(costs[i].second), costs[i].first);
    }
    canvas->scene()->clearSelection();
    settle();
    }
    if (!phase.isEmpty() && phase != QLatin1String("modes"))
        return 0;

    // What one repaint of the canvas costs, for comparison with the switches (each repaints it once).
    Figures repaint;
    for (int i = 0; i < switches; ++i)
        measure(repaint, [canvas] { canvas->view()->viewport()->repaint(); }, "repaint");
    PaintCounter paints;
    canvas->view()->viewport()->installEventFilter(&paints);
    Figures maxOn, maxOff, startOn, startOff;
    int stepPaints[4] = {};
    const auto counted = [&paints, &stepPaints](int step, Figures& figures, const std::function<void()>& call,
                                                const char* zone) {
        const int before = paints.count;
        measure(figures, call, zone);
        stepPaints[step] += paints.count - before;
    };
    for (int i = 0; i < switches; ++i) {
        counted(0, maxOn, [window] { window->setMaxCanvas(true, false); }, "maxon");
        counted(1, maxOff, [window] { window->setMaxCanvas(false, false); }, "maxoff");
        counted(2, startOn, [view] { view->showStartTab(true); }, "starton");
        counted(3, startOff, [view, app = app.get()] { view->setActiveDocument(app->coreDoc()->mainDocument()); },
                "startoff");
    }
    std::printf("canvas repaints per switch: maximised on %.1f, off %.1f, start page entered %.1f, left %.1f\n",
                double(stepPaints[0]) / switches, double(stepPaints[1]) / switches, double(stepPaints[2]) / switches,
                double(stepPaints[3]) / switches);
    std::printf("canvas repaints per round of four switches: %.1f\n", double(paints.count) / switches);
    report("one repaint of the canvas", repaint, 0);
    if (window->isMaxCanvas() || view->isStartPageActive()) {
        std::fprintf(stderr, "the window did not come back to its normal arrangement\n");
        return 1;
    }
    report("maximised canvas on", maxOn, 200);
    report("maximised canvas off", maxOff, 200);
    report("start page entered", startOn, 200);
    report("start page left", startOff, 200);
    return 0;
}
