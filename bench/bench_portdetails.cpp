// The input port editor of a custom transformer with 50 published inputs and 100 instances in the
// workspace, each instance fed by a transformer that delivers 20 attributes. Figures (min/median/max, ms
// of wall time): the editor built for one input (every instance's arriving attributes read), and one
// attribute exposed through it (the user parameter and the attribute on all 50 inputs, one step, the
// canvas told), each followed by its undo. ZYV_BENCH_QUICK=1 runs a small custom transformer.

#include "benchtiming.h"
#include "canvasdelivery.h"

#include "canvas/tlcanvas.h"
#include "canvas/tldoccanvasnotifier.h"
#include "document/documentcontroller.h"
#include "editors/qzyvinputioview.h"
#include "widgets/qzyvselectionwidget.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QHBoxLayout>

#include <cstdio>
#include <vector>

using namespace benchtiming;

namespace {

void run(int inputs, int instances, int rounds)
{
    DocumentController controller;
    TLSuperDoc sd(&controller);
    TLSubDoc* sub = sd.createSubDocument(QStringLiteral("Cleaner"));
    QList<TLSubDocIONode*> ports;
    for (int i = 0; i < inputs; ++i) {
        TLSubDocIONode* port = sub->addSubDocIONode(QStringLiteral("In%1").arg(i), TLSubDocIONode::Input,
                                                    QPointF(0, -100.0 * i));
        port->setPublished(true);
        ports.append(port);
    }
    sub->addSubDocIONode(QStringLiteral("Out"), TLSubDocIONode::Output, QPointF(400, 0));
    TLMainDoc* main = sd.mainDocument();
    for (int i = 0; i < instances; ++i) {
        TLTransformerNode* source = main->addTransformer(QStringLiteral("AttributeManager"),
                                                         QStringLiteral("Src%1").arg(i), QPointF(0, -150.0 * i));
        TLFeatureType* delivered = source->featureTypes(TLObjProps::OutputPort).first();
        for (int a = 0; a < 20; ++a)
            delivered->addAttribute({QStringLiteral("attr%1").arg(a), QStringLiteral("int32"), {}, {}});
        TLTransformerNode* instance = main->addSubDocTransformer(sub, false, QPointF(300, -150.0 * i));
        main->addFeatureLink(source->outputs().first()->id(), instance->inputs().first()->id());
    }

    QWidget window;
    auto* canvas = new TLCanvas(sub, &window);
    auto* layout = new QHBoxLayout(&window);
    layout->addWidget(canvas, 2);
    window.resize(1400, 900);
    window.show();
    settleCanvasDelivery(sub);

    std::vector<double> built, exposed;
    for (int round = 0; round < rounds; ++round) {
        auto start = Clock::now();
        auto* view = new QZYVInputIOView(ports.first(), true, &window);
        built.push_back(msSince(start));
        view->selectionWidget()->setSelectedItems({QStringLiteral("attr%1").arg(round % 20)});
        start = Clock::now();
        view->applyChangesToNode();
        settleCanvasDelivery(sub);
        exposed.push_back(msSince(start));
        delete view;
        sd.operationStack().undoLast();
        settleCanvasDelivery(sub);
    }
    std::printf("%d published inputs, %d instances, %d objects\n", inputs, instances, int(main->objectCount()));
    reportFigures("input port editor built", built, 100);
    reportFigures("one attribute exposed", exposed, 200);
    delete canvas;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1) {
        run(5, 10, 3);
        return 0;
    }
    run(50, 100, 15);
    return 0;
}
