// Exposing an outside attribute in a custom transformer over a large workspace: the generated 10,000-node
// shape with a custom transformer of 50 published inputs, placed 100 times, its document on a canvas.
// Figures (min/median/max, ms of wall time): one attribute exposed as one step (every published input
// gets it, and the user parameter it refers to is made), with the change notices delivered to the
// canvas; and that step undone. ZYV_BENCH_QUICK=1 runs a small workspace.

#include "benchtiming.h"
#include "canvasdelivery.h"
#include "workspacegenerator.h"

#include "canvas/tlcanvas.h"
#include "canvas/tldoccanvasnotifier.h"
#include "document/documentcontroller.h"
#include "operations/attributeaddexposedoperation.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QHBoxLayout>

#include <cstdio>
#include <vector>

using namespace benchtiming;

namespace {

void run(int nodes, int inputs, int instances, int rounds)
{
    DocumentController controller;
    TLSuperDoc sd(&controller);
    WorkspaceShape shape;
    shape.nodes = nodes;
    shape.links = nodes;
    WorkspaceGenerator::generate(sd, shape);
    TLMainDoc* main = sd.mainDocument();
    TLSubDoc* sub = sd.createSubDocument(QStringLiteral("Wide"));
    QList<TLSubDocIONode*> ports;
    for (int i = 0; i < inputs; ++i) {
        TLSubDocIONode* port = sub->addSubDocIONode(QStringLiteral("In%1").arg(i), TLSubDocIONode::Input, QPointF(0, -120.0 * i));
        port->setPublished(true);
        ports.append(port);
    }
    sub->addSubDocIONode(QStringLiteral("Out"), TLSubDocIONode::Output, QPointF(600, 0));
    for (int i = 0; i < instances; ++i)
        main->addSubDocTransformer(sub, false, QPointF(400.0 * (i % 10), -20000.0 - 300.0 * (i / 10)));

    QWidget window;
    auto* canvas = new TLCanvas(sub, &window);
    auto* layout = new QHBoxLayout(&window);
    layout->addWidget(canvas);
    window.resize(1600, 900);
    window.show();
    settleCanvasDelivery(sub);

    std::vector<double> exposed, undone;
    TLSuperDocOperationStack& stack = sd.operationStack();
    for (int round = 0; round < rounds; ++round) {
        auto* op = new AttributeAddExposedOperation(sub, {QStringLiteral("road_type_%1").arg(round), QStringLiteral("int32"), {}, {}});
        op->setDescription(QStringLiteral("Expose Attribute"));
        auto start = Clock::now();
        op->execute(false);
        settleCanvasDelivery(sub);
        exposed.push_back(msSince(start));
        if (ports.first()->featureTypes().first()->attributeNames().size() != 1) {
            std::printf("the attribute was not exposed\n");
            return;
        }
        start = Clock::now();
        stack.undo();
        settleCanvasDelivery(sub);
        undone.push_back(msSince(start));
    }
    std::printf("%d objects, %d published inputs, %d instances\n", int(main->objectCount()), inputs, instances);
    reportFigures("one attribute exposed", exposed, 200);
    reportFigures("the exposing undone", undone, 200);
    delete canvas;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1) {
        run(500, 10, 10, 3);
        return 0;
    }
    run(10000, 50, 100, 9);
    return 0;
}
