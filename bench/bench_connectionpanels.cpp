// The two connection panels over a large workspace: the generated 10,000-node shape on a canvas with both
// panels shown beside it. Figures (min/median/max, ms of wall time): the Feature Type Connections panel
// rebuilt (every port and connection listed, sorted, selections kept), both panels asked to refresh while
// hidden (what each step costs them then), and the Attribute Connections panel showing a connection
// between two feature types of 1,000 attributes each. ZYV_BENCH_QUICK=1 runs a small workspace.

#include "benchtiming.h"
#include "canvasdelivery.h"
#include "workspacegenerator.h"

#include "app/tldoctracker.h"
#include "canvas/tlcanvas.h"
#include "canvas/tldoccanvasnotifier.h"
#include "dialogs/qzyvattributeconnectionsdialog.h"
#include "dialogs/qzyvfeaturetypeconnectionsdialog.h"
#include "document/documentcontroller.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/zqwattributedef.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QHBoxLayout>
#include <QComboBox>
#include <QListView>

#include <cstdio>
#include <vector>

using namespace benchtiming;

namespace {

TLRecordNode* wideFeatureType(TLMainDoc* main, const QString& keyword, const QString& name, int attributes)
{
    TLRecordNode* node = main->addFeatureType(keyword, name);
    for (int i = 0; i < attributes; ++i)
        node->recordFeatureType()->addAttribute(zqw::AttributeDef{QStringLiteral("attr%1").arg(i), QStringLiteral("zyv_char(20)")});
    return node;
}

void run(int nodes, int rounds)
{
    DocumentController controller;
    TLSuperDoc sd(&controller);
    WorkspaceShape shape;
    shape.nodes = nodes;
    shape.links = nodes;
    WorkspaceGenerator::generate(sd, shape);
    TLMainDoc* main = sd.mainDocument();
    const QString reader = main->readers().value(0);
    const QString writer = main->writers().value(0);
    TLRecordNode* from = wideFeatureType(main, reader, QStringLiteral("wide_source"), 1000);
    TLRecordNode* to = wideFeatureType(main, writer, QStringLiteral("wide_destination"), 1000);
    TLFeatLink* wide = main->addFeatureLink(from->outputs().first()->id(), to->inputs().first()->id());

    QWidget window;
    auto* canvas = new TLCanvas(main, &window);
    auto* features = new QZYVFeatureTypeConnectionsDialog(nullptr, nullptr);
    auto* attributes = new QZYVAttributeConnectionsDialog(nullptr, nullptr);
    // Made without a parent and laid out in the window: panels inside it, as a dock holds them.
    auto* layout = new QHBoxLayout(&window);
    layout->addWidget(canvas, 2);
    layout->addWidget(features, 1);
    layout->addWidget(attributes, 1);
    window.resize(1600, 900);
    window.show();
    settleCanvasDelivery(main);
    // The panels follow the canvas as they follow a tab view's current canvas.
    features->findChild<TLDocTracker*>()->changeCurrentCanvas(canvas);
    attributes->findChild<TLDocTracker*>()->changeCurrentCanvas(canvas);
    settleCanvasDelivery(main);

    std::vector<double> rebuilt, hidden, wideShown;
    for (int round = 0; round < rounds; ++round) {
        // A selection kept across the rebuild, as after a step.
        features->sourcesView()->selectionModel()->select(features->sourcesView()->model()->index(round, 0),
                                                          QItemSelectionModel::Select);
        auto start = Clock::now();
        features->refresh();
        rebuilt.push_back(msSince(start));

        attributes->refresh();
        start = Clock::now();
        attributes->onLinkSelected(wide); // the combo's entry made current: the three lists built
        wideShown.push_back(msSince(start));
        attributes->connectionCombo()->setCurrentIndex(-1);
    }
    features->hide();
    attributes->hide();
    for (int round = 0; round < rounds * 20; ++round) {
        const auto start = Clock::now();
        features->refresh();
        attributes->refresh();
        hidden.push_back(msSince(start));
    }
    std::printf("%d objects, %d ports listed by Feature Type Connections\n", int(main->objectCount()),
                features->sourcesView()->model()->rowCount() + features->destinationsView()->model()->rowCount());
    reportFigures("Feature Type Connections rebuilt", rebuilt, 100);
    reportFigures("1,000 + 1,000 attributes shown", wideShown, 50);
    reportFigures("both panels refreshed while hidden", hidden, 1);
    delete attributes;
    delete features;
    delete canvas;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1) {
        run(500, 3);
        return 0;
    }
    run(10000, 9);
    return 0;
}
