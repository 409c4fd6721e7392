// The main window on a large workspace (10,000 nodes and 12,000 links; ZYV_BENCH_NODES=n for another
// size, a tenth with ZYV_BENCH_QUICK=1), in the whole editor with its window shown:
// - the idle tick's refresh of the command states (updateActionStates), with nothing selected and with
//   every node selected;
// - entering and leaving the maximised canvas and the start page, each figure the call and the events it
//   leaves behind (repaints included), until the event queue is empty.
// Prints min/median/max, wall clock and thread processor time.
#include "benchtiming.h"
#include "workspacegenerator.h"

#include "app/tlapp.h"
#include "canvas/tlcanvas.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

struct Figures
{
    std::vector<double> wall;
    std::vector<double> cpu;
};

void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

void measure(Figures& figures, const std::function<void()>& step)
{
    const double cpuStart = benchtiming::cpuMs();
    const auto start = benchtiming::Clock::now();
    step();
    settle();
    figures.wall.push_back(benchtiming::msSince(start));
    figures.cpu.push_back(benchtiming::cpuMs() - cpuStart);
}

void report(const char* what, const Figures& figures, double target)
{
    benchtiming::reportFigures((std::string(what) + " (wall)").c_str(), figures.wall, target);
    benchtiming::reportFigures((std::string(what) + " (thread CPU)").c_str(), figures.cpu, 0);
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/zyvbench-XXXXXX"));
    benchtiming::useHeadlessTestMode(home.path());
    QApplication qapp(argc, argv);
    const bool quick = qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1;
    const int ticks = quick ? 50 : 200;
    const int switches = quick ? 5 : 20;

    auto app = std::make_unique<TLApp>();
    app->commandLineInfo().parseCommandLine({QStringLiteral("zyvtrellan")});
    if (!app->initialize() || !app->mainWindow()) {
        std::fprintf(stderr, "the editor did not start\n");
        return 1;
    }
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

    Figures idle;
    for (int i = 0; i < ticks; ++i)
        measure(idle, [window] { window->updateActionStates(); });
    report("idle tick, nothing selected", idle, 2);

    canvas->selectAll();
    settle();
    Figures idleSelected;
    for (int i = 0; i < ticks; ++i)
        measure(idleSelected, [window] { window->updateActionStates(); });
    report("idle tick, every node selected", idleSelected, 2);
    canvas->scene()->clearSelection();
    settle();

    Figures maxOn, maxOff, startOn, startOff;
    for (int i = 0; i < switches; ++i) {
        measure(maxOn, [window] { window->setMaxCanvas(true, false); });
        measure(maxOff, [window] { window->setMaxCanvas(false, false); });
        measure(startOn, [view] { view->showStartTab(true); });
        measure(startOff, [view, app = app.get()] { view->setActiveDocument(app->coreDoc()->mainDocument()); });
    }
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
