// Cost of the floating object toolbar on a large workspace (ZYV_BENCH_NODES nodes, 10,000 by default):
// building, placing and showing the toolbar of a transformer selected alone, as the scene controller
// does it, then destroying it again; the data-cache menu of an output port; and a frame of the whole
// viewport with a toolbar open and with none (toolbars are made on request, never while painting).
// Prints min / median / max in ms. Run offscreen; ZYV_BENCH_QUICK=1 for a short run.
#include "benchhome.h"
#include "benchtiming.h"
#include "canvasdelivery.h"
#include "workspacegenerator.h"

#include "canvas/tlcanvas.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tldoccanvasnotifier.h"
#include "canvas/tlgraphicsscene.h"
#include "canvas/tlgraphicstoolbarproxy.h"
#include "canvas/tlgraphicsview.h"
#include "actions/tlobjmenucreator.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocdelegate.h"
#include "wsmodel/tltransformernode.h"

#include <QApplication>
#include <QMenu>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using benchtiming::Clock;
using benchtiming::msSince;

class ToolbarBenchDelegate : public TLSuperDocDelegate
{
public:
    TLDocAppNotifier* createAppNotifier(TLDoc* doc) const override { return new TLDocCanvasNotifier(doc, nullptr); }
};

void printFigures(const char* what, std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    std::printf("%s: min %.3f / median %.3f / max %.3f ms (%d rounds)\n", what, values.front(),
                benchtiming::median(values), values.back(), int(values.size()));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    benchtiming::useOwnHomeInTestMode();
    const bool quick = qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1;
    const int rounds = quick ? 20 : 200;
    WorkspaceShape shape = workspaceShapeFromEnvironment(quick);
    shape.transformerTypes = {QStringLiteral("AttributeManager"), QStringLiteral("Sorter"), QStringLiteral("Tester")};

    ToolbarBenchDelegate delegate;
    TLSuperDoc doc(&delegate);
    WorkspaceGenerator::generate(doc, shape);
    TLMainDoc* main = doc.mainDocument();
    TLCanvas canvas(main);
    canvas.resize(1600, 1000);
    canvas.show();
    benchtiming::settleCanvasDelivery(main);
    TLCanvasSceneController* controller = canvas.sceneController();

    // Transformers spread over the workspace, each selected alone in turn.
    std::vector<TLTransformerNode*> transformers;
    for (TLNode* node : main->getNodes(TLObjProps::Transformer))
        if (auto* transformer = dynamic_cast<TLTransformerNode*>(node); transformer && !transformer->outputs().isEmpty())
            transformers.push_back(transformer);
    if (transformers.empty()) {
        std::printf("no transformers\n");
        return 1;
    }
    std::printf("%d nodes, %d transformers\n", int(main->allNodes().size()), int(transformers.size()));

    std::vector<double> shown;
    std::vector<double> destroyed;
    int entries = 0;
    for (int round = 0; round < rounds; ++round) {
        TLTransformerNode* node = transformers[size_t(round) * 7919 % transformers.size()];
        auto* item = static_cast<TLTopLevelGraphicsItem*>(controller->selectableGraphicsItemFromID(node->id()));
        auto start = Clock::now();
        TLGraphicsToolbarProxy* toolbar = controller->createToolbar(item);
        if (toolbar)
            toolbar->setVisible(toolbar->isValid());
        shown.push_back(msSince(start));
        entries = toolbar ? int(toolbar->actions().size()) : 0;
        start = Clock::now();
        controller->destroyToolbar(item);
        destroyed.push_back(msSince(start));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::printf("toolbar of one transformer: %d entries\n", entries);
    printFigures("toolbar built, placed and shown", shown);
    printFigures("toolbar destroyed", destroyed);

    std::vector<double> menus;
    TLObjMenuCreator creator(&canvas);
    for (int round = 0; round < rounds; ++round) {
        TLTransformerNode* node = transformers[size_t(round) * 7919 % transformers.size()];
        TLGraphicsItem* port = controller->graphicsItemForID(node->outputs().first()->id());
        const auto start = Clock::now();
        std::unique_ptr<QMenu> menu(creator.createDataCacheMenu(port));
        menus.push_back(msSince(start));
    }
    printFigures("data-cache menu of an output port", menus);

    // Frames of the whole viewport with the toolbar of a node in view open, and with none.
    TLTransformerNode* inView = transformers.front();
    canvas.zoomToObject(inView->id(), 100);
    benchtiming::settleCanvasDelivery(main);
    auto* item = static_cast<TLTopLevelGraphicsItem*>(controller->selectableGraphicsItemFromID(inView->id()));
    // The GUI thread's processor time of each frame (a loaded machine inflates it less than the wall
    // clock), and the toolbars in the scene before and after: painting makes none.
    const auto toolbarsInScene = [&canvas] {
        int count = 0;
        for (QGraphicsItem* sceneItem : canvas.scene()->items())
            count += dynamic_cast<TLGraphicsToolbarProxy*>(sceneItem) != nullptr;
        return count;
    };
    const int frames = quick ? 10 : 40;
    const auto paintFrames = [&](std::vector<double>& wall, std::vector<double>& cpu) {
        for (int frame = 0; frame < frames; ++frame) {
            const auto start = Clock::now();
            const double startCpu = benchtiming::cpuMs();
            canvas.view()->viewport()->repaint();
            cpu.push_back(benchtiming::cpuMs() - startCpu);
            wall.push_back(msSince(start));
        }
    };
    std::vector<double> without, withoutCpu, with, withCpu;
    const int before = toolbarsInScene();
    paintFrames(without, withoutCpu);
    const int afterPlain = toolbarsInScene();
    if (TLGraphicsToolbarProxy* toolbar = controller->createToolbar(item))
        toolbar->setVisible(toolbar->isValid());
    const int open = toolbarsInScene();
    paintFrames(with, withCpu);
    const int afterOpen = toolbarsInScene();
    printFigures("frame without a toolbar", without);
    printFigures("frame without a toolbar, processor time", withoutCpu);
    printFigures("frame with a toolbar open", with);
    printFigures("frame with a toolbar open, processor time", withCpu);
    std::printf("toolbars in the scene: %d before frames, %d after; %d open before frames, %d after\n", before,
                afterPlain, open, afterOpen);
    return 0;
}
