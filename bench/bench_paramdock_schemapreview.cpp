// The Schema Preview panel over a large workspace: the generated 10,000-node shape on a canvas with the
// panel shown beside it, and a reader feature type of 2,000 attributes. Figures (min/median/max, ms of
// wall time): the wide feature type's preview built and painted by the panel, the same from the canvas's
// selection on (the canvas's own selection work included) and, to tell the two apart, that selection with
// the dock closed, one keystroke in the
// filter (the tree filtered and painted), the shown preview refreshed after an edit, and the panel's work
// per step while its dock is closed. ZYV_BENCH_QUICK=1 runs a small workspace.

#include "benchtiming.h"
#include "canvasdelivery.h"
#include "workspacegenerator.h"

#include "canvas/tlcanvas.h"
#include "canvas/tldoccanvasnotifier.h"
#include "document/documentcontroller.h"
#include "editors/schemapreviewtreeview.h"
#include "editors/tlschemapreviewdetailsitem.h"
#include "editors/tlschemapreviewdlg.h"
#include "widgets/qzyvlineedit.h"
#include "widgets/searchbar.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/zqwattributedef.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QHBoxLayout>

#include <cstdio>
#include <vector>

using namespace benchtiming;

namespace {

void run(int nodes, int attributes, int rounds)
{
    DocumentController controller;
    TLSuperDoc sd(&controller);
    WorkspaceShape shape;
    shape.nodes = nodes;
    shape.links = nodes;
    WorkspaceGenerator::generate(sd, shape);
    TLMainDoc* main = sd.mainDocument();
    TLRecordNode* wide = main->addFeatureType(main->readers().value(0), QStringLiteral("wide_source"));
    for (int i = 0; i < attributes; ++i)
        wide->recordFeatureType()->addAttribute(
            zqw::AttributeDef{QStringLiteral("attr%1").arg(i), QStringLiteral("zyv_char(20)")});
    TLRecordNode* other = main->addFeatureType(main->readers().value(0), QStringLiteral("narrow_source"));

    QWidget window;
    auto* canvas = new TLCanvas(main, &window);
    auto* panel = new TLSchemaPreviewDlg(nullptr, nullptr);
    auto* layout = new QHBoxLayout(&window);
    layout->addWidget(canvas, 2);
    layout->addWidget(panel, 1);
    window.resize(1600, 900);
    window.show();
    settleCanvasDelivery(main);
    bool open = true;
    panel->setDockOpenQuery([&open] { return open; });
    panel->onCanvasChanged(canvas);
    settleCanvasDelivery(main);

    std::vector<double> selected, selectedClosed, previewed, keystroke, refreshed, hidden;
    const QString filter = QStringLiteral("attr19");
    for (int round = 0; round < rounds; ++round) {
        canvas->selectObjects({other->id()});
        settleCanvasDelivery(main);
        // The whole path: the canvas's selection, the queued notice, the preview built and painted.
        auto start = Clock::now();
        canvas->selectObjects({wide->id()});
        QCoreApplication::processEvents();
        panel->repaint();
        selected.push_back(msSince(start));
        // The panel's own part: the preview built for the selection and painted.
        canvas->selectObjects({other->id()});
        settleCanvasDelivery(main);
        open = false;
        start = Clock::now();
        canvas->selectObjects({wide->id()});
        QCoreApplication::processEvents();
        panel->repaint();
        selectedClosed.push_back(msSince(start));
        settleCanvasDelivery(main);
        open = true;
        start = Clock::now();
        panel->selectionChanged();
        panel->repaint();
        previewed.push_back(msSince(start));
        TLSchemaPreviewDetailsItem* item = panel->currentItem();
        if (!item || item->treeView()->model()->rowCount() == 0) {
            std::printf("no preview was shown\n");
            return;
        }
        QZYVLineEdit* edit = item->filterBar()->lineEdit();
        for (int length = 1; length <= filter.size(); ++length) {
            start = Clock::now();
            edit->setText(filter.left(length));
            item->treeView()->viewport()->repaint();
            keystroke.push_back(msSince(start));
        }
        edit->clear();
        start = Clock::now();
        item->refresh();
        item->treeView()->viewport()->repaint();
        refreshed.push_back(msSince(start));
    }
    open = false;
    for (int round = 0; round < rounds * 20; ++round) {
        const auto start = Clock::now();
        panel->refresh();
        panel->selectionChanged();
        hidden.push_back(msSince(start));
    }
    std::printf("%d objects, a feature type of %d attributes previewed\n", int(main->objectCount()), attributes);
    reportFigures("wide feature type previewed", previewed, 100);
    reportFigures("selected on the canvas to preview painted", selected, 0);
    reportFigures("the same with the panel's dock closed", selectedClosed, 0);
    reportFigures("filter keystroke", keystroke, 16);
    reportFigures("shown preview refreshed", refreshed, 100);
    reportFigures("refresh and selection while closed", hidden, 1);
    delete panel;
    delete canvas;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1) {
        run(500, 200, 3);
        return 0;
    }
    run(10000, 2000, 9);
    return 0;
}
