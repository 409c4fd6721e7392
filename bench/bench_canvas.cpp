// Canvas benchmark over the generated 10,000-node workspace (a tenth with ZYV_BENCH_QUICK=1):
//   open: load the workspace file, build the scene, first paint of the canvas;
//   frame: one pan step and one zoom step with about 2,000 nodes in view (the whole viewport painted;
//   the zoom step with the canvas's own zoom before it). ZYV_BENCH_FRAME_ONLY=pan|zoom takes only
//   those frames, ZYV_BENCH_ROUNDS sets how many (for profiling one kind);
//   drag: one mouse move while a node is dragged, with 5,000 nodes on the canvas;
//   memory: resident and peak resident memory with the 10,000-node workspace open;
//   full repaint: every node and link of the 5,000-node workspace in view, with the theme images the
//   items had to ask the theme for during those frames.
//   arrange (ZYV_BENCH_ONLY=arrange runs it alone): arrow keys with and without a target, the quick
//   actions' overlay in a frame and its animation frames, layoutNodes with its layout run on the
//   workspace with every position stripped, resizeNodes of 1,000 selected nodes, and the Edit History
//   panel over 1,000 steps (shown, one scroll frame).
//   menus (ZYV_BENCH_ONLY=menus runs it alone): the right-click menu of 1,000 selected transformers and
//   of one, as the canvas asks its menu creator for them, over the workspace with catalogued transformers.
// The frame and drag figures are taken twice: with the scene unindexed (as the canvas builds it) and
// with Qt's BSP index, for comparison. Prints medians in ms. Run offscreen.
#include "benchtiming.h"
#include "workspacegenerator.h"

#include "canvas/tlcanvas.h"
#include "catalogue/transformermgr.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tledithistoryview.h"
#include "canvas/tlquickactionsaddbuttonrenderer.h"
#include "canvas/tlquickactionsrenderer.h"
#include "canvas/tlquickactionstoolbarrenderer.h"
#include "canvas/tlsuperdocoperationview.h"
#include "canvas/tldoccanvasnotifier.h"
#include "canvas/tlgraphicsscene.h"
#include "canvas/tlgraphicsview.h"
#include "canvas/tlrasterline.h"
#include "canvas/tlguitheme.h"
#include "canvas/tlitemimagecache.h"
#include "canvas/tlnodecomponentgraphicsitem.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlnode.h"
#include "wsmodel/tlsuperdocdelegate.h"
#include "wsmodel/tlsuperdocoperation.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/workspaceloader.h"
#include "wsmodel/workspacesaver.h"

#include <QApplication>
#include <QFile>
#include <QAbstractAnimation>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using benchtiming::Clock;
using benchtiming::median;
using benchtiming::msSince;

class CanvasBenchDelegate : public TLSuperDocDelegate
{
public:
    TLDocAppNotifier* createAppNotifier(TLDoc* doc) const override { return new TLDocCanvasNotifier(doc, nullptr); }
};

// Resident and peak resident memory in MiB, from /proc/self/status.
std::pair<double, double> residentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    double rss = 0, peak = 0;
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n')) {
            const QList<QByteArray> parts = line.simplified().split(' ');
            if (parts.size() >= 2 && parts[0] == "VmRSS:")
                rss = parts[1].toDouble() / 1024;
            if (parts.size() >= 2 && parts[0] == "VmHWM:")
                peak = parts[1].toDouble() / 1024;
        }
    return {rss, peak};
}

void flushNotifier(TLDoc* doc)
{
    auto* n = qobject_cast<TLDocCanvasNotifier*>(doc->appNotifier());
    while (n && n->deliveryPending())
        QCoreApplication::processEvents();
}

// Repaints the whole viewport once, as a frame after a pan or zoom.
double paintFrame(TLCanvas& canvas)
{
    const auto start = Clock::now();
    canvas.view()->viewport()->repaint();
    return msSince(start);
}

// One zoom step as the user makes it: the canvas's zoom (with its scene-rectangle update), then the
// whole viewport painted at the new scale.
// The GUI thread's processor time of each zoom frame (a loaded machine inflates it less).
std::vector<double> zoomFrameCpu;

double zoomFrame(TLCanvas& canvas, int step)
{
    const auto start = Clock::now();
    const double cpu = benchtiming::cpuMs();
    canvas.setZoomLevel(canvas.currentZoomLevel() + step);
    canvas.view()->viewport()->repaint();
    zoomFrameCpu.push_back(benchtiming::cpuMs() - cpu);
    return msSince(start);
}

// Zooms so that about `wanted` of the canvas's nodes are in view, centred on the middle of the items.
int frameAround(TLCanvas& canvas, int wanted)
{
    wanted = std::min(wanted, int(canvas.document()->getNodes(TLObjProps::Node).size() / 3));
    // Centred on the middle of the nodes (the transformer grid), zoomed out until enough are in view.
    QList<QGraphicsItem*> nodes;
    QPointF sum;
    for (QGraphicsItem* item : canvas.scene()->items())
        if (item->type() == TLTopLevelGraphicsItem::Type && (item->flags() & QGraphicsItem::ItemIsMovable)) {
            nodes.append(item);
            sum += item->sceneBoundingRect().center();
        }
    const QPointF centre = nodes.isEmpty() ? QPointF() : sum / nodes.size();
    int inView = 0;
    for (int zoom = 100; zoom >= 10; zoom -= 2) {
        canvas.setZoomLevel(zoom);
        canvas.view()->centerOn(centre);
        const QRectF visible = canvas.visibleScene();
        inView = int(std::count_if(nodes.cbegin(), nodes.cend(), [&visible](QGraphicsItem* item) {
            return visible.intersects(item->sceneBoundingRect());
        }));
        if (inView >= wanted)
            break;
    }
    return inView;
}

void measureFrames(TLCanvas& canvas, const char* label, int rounds)
{
    // ZYV_BENCH_FAR_INDEX=0: far-out frames painted by Qt's walk over every item (for comparison).
    if (qEnvironmentVariableIsSet("ZYV_BENCH_FAR_INDEX"))
        canvas.view()->setIndexedFarOutPainting(qEnvironmentVariableIntValue("ZYV_BENCH_FAR_INDEX") != 0);
    // ZYV_BENCH_FAR_RASTER=0: the far-out links' one-pixel lines drawn by Qt's painter, not straight
    // into the window's image (for comparison).
    if (qEnvironmentVariableIsSet("ZYV_BENCH_FAR_RASTER"))
        canvas.view()->setFarOutRaster(qEnvironmentVariableIntValue("ZYV_BENCH_FAR_RASTER") != 0);
    const int visible = frameAround(canvas, 2000);
    std::vector<double> pan, zoom, panUpdate;
    zoomFrameCpu.clear();
    const quint64 ownLinesBefore = TLRasterLine::frameLinesDrawn();
    QCoreApplication::processEvents();
    for (int i = 0; i < rounds; ++i) {
        // A pan step as the view handles it itself: the pixels scrolled, the uncovered strip painted.
        static const QByteArray only = qgetenv("ZYV_BENCH_FRAME_ONLY");
        if (only == "zoom") {
            zoom.push_back(zoomFrame(canvas, i % 2 ? -2 : 2));
            continue;
        }
        if (only == "pan") {
            canvas.horizontalScrollBar()->setValue(canvas.horizontalScrollBar()->value() + (i % 2 ? -40 : 40));
            pan.push_back(paintFrame(canvas));
            continue;
        }
        auto start = Clock::now();
        canvas.horizontalScrollBar()->setValue(canvas.horizontalScrollBar()->value() + (i % 2 ? -40 : 40));
        QCoreApplication::processEvents();
        panUpdate.push_back(msSince(start));
        pan.push_back(paintFrame(canvas));
        zoom.push_back(zoomFrame(canvas, i % 2 ? -2 : 2));
    }
    std::printf("%s: viewport %dx%d at %d %%, visible scene %.0fx%.0f\n", label, canvas.view()->viewport()->width(),
                canvas.view()->viewport()->height(), canvas.currentZoomLevel(), canvas.visibleScene().width(),
                canvas.visibleScene().height());
    std::printf("%s: frame with %d nodes in view: pan %.2f ms, zoom %.2f ms (whole viewport painted; median of "
                "%d); pan step with the view's own update %.2f ms\n",
                label, visible, median(pan), median(zoom), rounds, median(panUpdate));
    std::printf("%s: zoom frame, processor time of the GUI thread %.2f ms (median)\n", label, median(zoomFrameCpu));
    {
        // The first zoom step in after an edit measures the items' bounds again: only where it changed.
        auto* scene = qobject_cast<TLGraphicsScene*>(canvas.scene());
        TLNode* node = canvas.document()->getNodes(TLObjProps::Transformer).value(0);
        if (scene && node) {
            node->setLocation(node->location() + QPointF(10, 10));
            flushNotifier(canvas.document());
            auto start = Clock::now();
            scene->tlGraphicsItemsBoundingRect();
            const double afterMove = msSince(start);
            start = Clock::now();
            scene->tlGraphicsItemsBoundingRect();
            std::printf("%s: the items' bounding rectangle after one node moved %.2f ms, then kept %.3f ms\n", label,
                        afterMove, msSince(start));
        }
    }
    zoomFrameCpu.clear();
    std::printf("%s: link lines drawn straight into the frames' image: %.0f per whole frame\n", label,
                double(TLRasterLine::frameLinesDrawn() - ownLinesBefore) / std::max(2 * rounds, 1));
}

void measureDrag(TLCanvas& canvas, TLDoc* doc, const char* label, int moves)
{
    canvas.setZoomLevel(100);
    // A node in the middle of the transformer grid.
    TLNode* node = nullptr;
    for (TLNode* candidate : doc->getNodes(TLObjProps::Transformer))
        if (candidate->name() == QLatin1String("T2050") || !node)
            node = candidate;
    TLGraphicsItem* item = canvas.sceneController()->graphicsItemForID(node->id());
    canvas.view()->centerOn(item);
    QCoreApplication::processEvents();
    QWidget* viewport = canvas.view()->viewport();
    // A press point on the node's own body: its centre may lie under a link that crosses it, its
    // ports start a connection and its buttons take the press themselves; any of them would drag
    // nothing. Points of its banner are tried until the item on top there is the node's body (or
    // the node itself), none of its ports, buttons or its name.
    QGraphicsItem* top = item->topLevelItem();
    const QRectF bounds = item->sceneBoundingRect();
    QPoint from;
    bool onNode = false;
    for (double dy = 0.5; dy > 0.05 && !onNode; dy -= 0.1)
        for (double dx = 0.1; dx < 0.95 && !onNode; dx += 0.1) {
            const QPointF point(bounds.left() + dx * bounds.width(), bounds.top() + dy * bounds.height());
            const QGraphicsItem* hit = canvas.scene()->itemAt(point, canvas.view()->transform());
            const bool body = hit == top || dynamic_cast<const TLNodeComponentGraphicsItem*>(hit);
            if (hit && hit->topLevelItem() == top && body) {
                from = canvas.view()->mapFromScene(point);
                onNode = true;
            }
        }
    if (!onNode) {
        std::printf("%s: no point of the node is on top; drag not measured\n", label);
        return;
    }
    const QPointF startLocation = node->location();
    const int stepsBefore = doc->parent()->operationStack().count();
    QMouseEvent press(QEvent::MouseButtonPress, from, viewport->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &press);
    std::vector<double> times, handling, full;
    QCoreApplication::processEvents();
    for (int i = 1; i <= moves; ++i) {
        const QPoint at = from + QPoint(5 + i % 40, 5 + i % 25);
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
        auto start = Clock::now();
        QApplication::sendEvent(viewport, &move);
        handling.push_back(msSince(start));
        // The view paints what the scene reports changed...
        QCoreApplication::processEvents();
        times.push_back(msSince(start));
        // ...where a full repaint, for comparison, paints the whole viewport again.
        start = Clock::now();
        viewport->repaint();
        full.push_back(handling.back() + msSince(start));
    }
    std::printf("%s: the move event alone: %.2f ms; with a full repaint of the view: %.2f ms\n", label,
                median(handling), median(full));
    QMouseEvent release(QEvent::MouseButtonRelease, from, viewport->mapToGlobal(from), Qt::LeftButton, Qt::NoButton,
                        {});
    QApplication::sendEvent(viewport, &release);
    flushNotifier(doc);
    std::printf("%s: one mouse move during a node drag (with the view's update): %.2f ms (median of %d); node %s, undo steps "
                "made: %d\n",
                label, median(times), moves, node->location() != startLocation ? "moved" : "did not move",
                doc->parent()->operationStack().count() - stepsBefore);
}

// The whole workspace in view: every item painted.
void measureFullRepaint(TLCanvas& canvas, int rounds)
{
    // The zoom at which the whole scene fits the viewport (the canvas's lowest zoom at the most).
    const QRectF all = canvas.scene()->itemsBoundingRect();
    const QSize view = canvas.view()->viewport()->size();
    const double fit = std::min(view.width() / all.width(), view.height() / all.height()) * 100;
    canvas.setZoomLevel(std::max(1, int(fit)));
    canvas.view()->centerOn(all.center());
    QCoreApplication::processEvents();
    const QRectF visible = canvas.visibleScene();
    paintFrame(canvas); // the first frame asks the theme for what the items keep
    const qint64 asksBefore = TLItemImageCache::themeAsks();
    const qint64 answersBefore = TLGUITheme::answersGiven();
    std::vector<double> frames;
    for (int i = 0; i < rounds; ++i)
        frames.push_back(paintFrame(canvas));
    const double answers = double(TLGUITheme::answersGiven() - answersBefore) / rounds;
    const int nodes = int(canvas.document()->getNodes(TLObjProps::Node).size());
    const int links = int(canvas.document()->featureLinks().size());
    std::printf("full repaint of %d nodes and %d links at %d %% (%s in view): %.2f ms per frame (median of %d); "
                "theme image asks per frame after the first: %.1f, theme number and colour answers per frame: %.1f\n",
                nodes, links, canvas.currentZoomLevel(), visible.contains(all) ? "all" : "not all", median(frames),
                rounds, double(TLItemImageCache::themeAsks() - asksBefore) / rounds, answers);
}


// min / median / max of a set of figures in ms.
void printFigures(const char* what, std::vector<double> values)
{
    if (values.empty())
        return;
    const auto [low, high] = std::minmax_element(values.cbegin(), values.cend());
    std::printf("%s: min %.2f ms, median %.2f ms, max %.2f ms (%d)\n", what, *low, median(values), *high,
                int(values.size()));
}

// A step that renames one node (the history needs steps that change the model).
class BenchRenameStep : public TLSuperDocOperation
{
public:
    BenchRenameStep(TLSuperDoc& doc, TLNode* node, QString name)
        : TLSuperDocOperation(doc), node_(node), name_(std::move(name)), old_(node->name())
    {
        setDescription(QStringLiteral("Rename to ") + name_);
    }
    void doOperation() override { node_->setName(name_); }
    void undoOperation() override { node_->setName(old_); }

private:
    TLNode* node_;
    QString name_;
    QString old_;
};

void pressArrow(TLCanvas& canvas, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas.view(), &press);
}

void measureArrange(const WorkspaceShape& shape, TLSuperDocDelegate& delegate, int rounds)
{
    // ZYV_BENCH_PART=arrows|overlay|resize|layout|history: that part alone (for profiling one).
    const QByteArray only = qgetenv("ZYV_BENCH_PART");
    const auto part = [&only](const char* name) { return only.isEmpty() || only == name; };
    TLSuperDoc doc(&delegate);
    WorkspaceGenerator::generate(doc, shape);
    TLMainDoc* main = doc.mainDocument();
    TLCanvas canvas(main);
    canvas.resize(1600, 1000);
    canvas.show();
    canvas.activateWindow();
    flushNotifier(main);
    QCoreApplication::processEvents();
    const QList<TLTransformerNode*> transformers = main->transformerNodes();

    // Arrow keys: from a node, to the right (its topmost output link, or the nearest object), then
    // up from the topmost node of all (nothing there: the rings grow to the scene's edge).
    std::vector<double> withTarget;
    std::vector<double> withTargetCpu;
    std::vector<double> nothing;
    TLCanvasSceneController* controller = canvas.sceneController();
    const auto focusOn = [&](const TLNode* node) {
        TLGraphicsItem* item = controller->graphicsItemForID(node->id());
        canvas.scene()->clearSelection();
        item->topLevelCanvasItem()->setSelected(true);
        item->setFocus(Qt::OtherFocusReason);
    };
    const TLNode* topmost = transformers.first();
    for (const TLTransformerNode* node : transformers)
        if (node->location().y() > topmost->location().y())
            topmost = node;
    for (int i = 0; part("arrows") && i < rounds * 3; ++i) {
        focusOn(transformers.at((i * 331) % transformers.size()));
        auto start = Clock::now();
        double cpu = benchtiming::cpuMs();
        pressArrow(canvas, Qt::Key_Right);
        withTarget.push_back(msSince(start));
        withTargetCpu.push_back(benchtiming::cpuMs() - cpu);
        // From the node down the flow: a step geometrically, not along a link.
        start = Clock::now();
        cpu = benchtiming::cpuMs();
        pressArrow(canvas, Qt::Key_Down);
        withTarget.push_back(msSince(start));
        withTargetCpu.push_back(benchtiming::cpuMs() - cpu);
        focusOn(topmost);
        start = Clock::now();
        pressArrow(canvas, Qt::Key_Up);
        nothing.push_back(msSince(start));
    }
    printFigures("arrow key with a target", withTarget);
    printFigures("  its processor time", withTargetCpu);
    printFigures("arrow key with nothing in its direction", nothing);

    // The overlay: what painting it adds to a frame, and its frames while the toolbar slides.
    TLGraphicsView* view = canvas.view();
    TLQuickActionsRenderer* overlay = view->quickActions();
    frameAround(canvas, 2000);
    QImage image(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> overlayOnly;
    for (int i = 0; part("overlay") && i < rounds * 5; ++i) {
        QPainter painter(&image);
        const auto start = Clock::now();
        overlay->render(&painter);
        overlayOnly.push_back(msSince(start));
    }
    printFigures("overlay painted in a frame (toolbar closed)", overlayOnly);
    TLQuickActionsAddButtonRenderer::setChecked(true);
    overlay->toolbar()->setVisible(true);
    overlayOnly.clear();
    for (int i = 0; part("overlay") && i < rounds * 5; ++i) {
        QPainter painter(&image);
        const auto start = Clock::now();
        overlay->render(&painter);
        overlayOnly.push_back(msSince(start));
    }
    printFigures("overlay painted in a frame (toolbar opening)", overlayOnly);
    // Animation frames: what the view repaints for the overlay while it animates, painted at once.
    std::vector<double> animation;
    TLQuickActionsAddButtonRenderer::setChecked(false);
    overlay->toolbar()->setVisible(false);
    for (int i = 0; part("overlay") && i < rounds * 5; ++i) {
        const auto start = Clock::now();
        view->viewport()->repaint(view->quickActionsArea());
        animation.push_back(msSince(start));
        QCoreApplication::processEvents(QEventLoop::AllEvents, 16);
    }
    printFigures("overlay animation frame (its corner repainted, 2,000 nodes in view)", animation);
    while (overlay->toolbar()->isAnimating())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 16);

    // resizeNodes of 1,000 selected nodes, in the notifier's edit group as the size command does.
    auto* notifier = qobject_cast<TLDocCanvasNotifier*>(main->appNotifier());
    QList<unsigned long long> ids;
    for (int i = 0; i < 1000 && i < transformers.size(); ++i)
        ids << transformers.at(i)->id();
    std::vector<double> resize;
    std::vector<double> resizeCpu;
    std::vector<double> resizeStep;
    for (int i = 0; part("resize") && i < std::max(3, rounds / 3); ++i) {
        notifier->startUpdates();
        auto start = Clock::now();
        const double cpu = benchtiming::cpuMs();
        canvas.resizeNodes(ids, false, i % 2 ? TLResizeMinimum : TLResizeToText);
        resize.push_back(msSince(start));
        resizeCpu.push_back(benchtiming::cpuMs() - cpu);
        start = Clock::now();
        notifier->endUpdates(nullptr);
        resizeStep.push_back(msSince(start));
        flushNotifier(main);
    }
    printFigures("resizeNodes of 1,000 nodes", resize);
    printFigures("  its processor time", resizeCpu);
    printFigures("  and the undo step it makes", resizeStep);

    // layoutNodes and the layout run, every position stripped.
    std::vector<double> layout;
    for (int i = 0; part("layout") && i < std::max(3, rounds / 5); ++i) {
        for (TLNode* node : main->getNodes(TLObjProps::ObjectTypes(TLObjProps::NetworkNodes)))
            node->setLocation(QPointF());
        flushNotifier(main);
        const auto start = Clock::now();
        canvas.layoutNodes();
        notifier->disableUpdates();
        notifier->enableUpdates();
        flushNotifier(main);
        layout.push_back(msSince(start));
    }
    printFigures("layoutNodes and the layout run", layout);

    // The Edit History over 1,000 steps: shown (list made and painted), one scroll frame.
    const QList<TLNode*> nodes = main->allNodes();
    for (int i = 0; i < 1000; ++i)
        (new BenchRenameStep(doc, nodes.at(i % nodes.size()), QStringLiteral("Step %1").arg(i)))->execute(true);
    std::vector<double> shown;
    std::vector<double> scroll;
    for (int i = 0; part("history") && i < std::max(3, rounds / 3); ++i) {
        auto start = Clock::now();
        auto panel = std::make_unique<TLEditHistoryView>(nullptr);
        panel->resize(900, 400);
        panel->setOperationStack(&doc.operationStack());
        panel->show();
        panel->operationView()->viewport()->repaint();
        shown.push_back(msSince(start));
        QCoreApplication::processEvents();
        for (int k = 0; k < 10; ++k) {
            start = Clock::now();
            QScrollBar* bar = panel->operationView()->verticalScrollBar();
            bar->setValue(bar->value() + bar->pageStep());
            panel->operationView()->viewport()->repaint();
            scroll.push_back(msSince(start));
        }
    }
    printFigures("Edit History over 1,000 steps shown", shown);
    printFigures("Edit History scroll frame", scroll);
}

} // namespace

// The right-click menus of a selection of nodes: 1,000 selected transformers and one, built as the
// canvas builds them (selection, menu creator, every entry brought up to date), then deleted apart.
void measureMenus(const WorkspaceShape& shape, TLSuperDocDelegate& delegate, int rounds)
{
    TransformerMgr::instance().loadTransformers();
    WorkspaceShape catalogued = shape;
    catalogued.transformerTypes = TransformerMgr::instance().getVisibleTransformers();
    TLSuperDoc doc(&delegate);
    WorkspaceGenerator::generate(doc, catalogued);
    TLMainDoc* main = doc.mainDocument();
    TLCanvas canvas(main);
    canvas.resize(1600, 1000);
    canvas.show();
    flushNotifier(main);
    QCoreApplication::processEvents();
    TLCanvasSceneController* controller = canvas.sceneController();
    QList<TLObjectID> ids;
    int missing = 0;
    for (const TLTransformerNode* node : main->transformerNodes()) {
        if (ids.size() == 1000)
            break;
        ids.append(node->id());
        missing += node->isAvailable() ? 0 : 1;
    }
    const auto measure = [&](const QList<TLObjectID>& selected, const char* label) {
        canvas.selectObjects(selected);
        QCoreApplication::processEvents();
        TLGraphicsItem* clicked = controller->selectableGraphicsItemFromID(selected.first());
        if (!clicked) {
            std::printf("menus: no item for the clicked node\n");
            return;
        }
        const QPointF at = clicked->sceneBoundingRect().center();
        std::vector<double> built;
        std::vector<double> deleted;
        int entries = 0;
        for (int i = 0; i < rounds; ++i) {
            auto start = Clock::now();
            QMenu* menu = controller->createContextMenu(clicked, at);
            built.push_back(msSince(start));
            entries = menu ? int(menu->actions().size()) : 0;
            start = Clock::now();
            delete menu;
            deleted.push_back(msSince(start));
        }
        char what[160];
        std::snprintf(what, sizeof what, "node menu, %s (%d top-level entries)", label, entries);
        printFigures(what, built);
        std::snprintf(what, sizeof what, "node menu deleted, %s", label);
        printFigures(what, deleted);
    };
    std::printf("menus: %d transformers selected, %d of them missing from the catalogue\n", int(ids.size()), missing);
    measure(ids, "1,000 selected nodes");
    measure({ids.first()}, "one node");
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // One line at a time, so that a long run shows how far it got.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const bool quick = qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1;
    const int rounds = qEnvironmentVariableIsSet("ZYV_BENCH_ROUNDS") ? qEnvironmentVariableIntValue("ZYV_BENCH_ROUNDS") : quick ? 5 : 21;
    WorkspaceShape shape;
    if (quick) {
        shape.nodes /= 10;
        shape.links /= 10;
        shape.datasets /= 2;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.zqw"));
    {
        TLSuperDoc source;
        WorkspaceGenerator::generate(source, shape);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(WorkspaceSaver::workspaceText(&source));
    }
    CanvasBenchDelegate arrangeDelegate;
    if (qgetenv("ZYV_BENCH_ONLY") == "arrange") {
        measureArrange(shape, arrangeDelegate, rounds);
        return 0;
    }
    if (qgetenv("ZYV_BENCH_ONLY") == "menus") {
        measureMenus(shape, arrangeDelegate, rounds);
        return 0;
    }
    const auto before = residentMiB();
    std::printf("before opening: resident %.0f MiB\n", before.first);

    // Open: load, scene built, first paint.
    CanvasBenchDelegate delegate;
    auto start = Clock::now();
    auto superDoc = std::make_unique<TLSuperDoc>(&delegate);
    if (!WorkspaceLoader(superDoc.get(), path).loadFile(true, false, -1)) {
        std::printf("loading failed\n");
        return 1;
    }
    const double loaded = msSince(start);
    TLMainDoc* main = superDoc->mainDocument();
    auto canvas = std::make_unique<TLCanvas>(main);
    canvas->resize(1600, 1000);
    canvas->show(); // binds the document: the scene is built
    const double built = msSince(start);
    canvas->view()->viewport()->repaint();
    const double painted = msSince(start);
    std::printf("open %d nodes, %d items: load %.0f ms, scene built %.0f ms, first paint %.0f ms (total)\n",
                int(main->allNodes().size()), int(canvas->scene()->items().size()), loaded, built, painted);
    flushNotifier(main);
    const auto open = residentMiB();
    std::printf("memory with the workspace open: resident %.0f MiB, peak %.0f MiB\n", open.first, open.second);

    measureFrames(*canvas, "unindexed", rounds);
    // For profiling the paint path alone (under callgrind): stop after the first frames.
    if (qEnvironmentVariableIntValue("ZYV_BENCH_FRAMES_ONLY") == 1)
        return 0;
    canvas->scene()->setItemIndexMethod(QGraphicsScene::BspTreeIndex);
    measureFrames(*canvas, "BSP index", rounds);
    canvas->scene()->setItemIndexMethod(QGraphicsScene::NoIndex);
    canvas.reset();
    superDoc.reset();

    // Drag with 5,000 nodes on the canvas.
    WorkspaceShape half = shape;
    half.nodes /= 2;
    half.links /= 2;
    TLSuperDoc dragDoc(&delegate);
    WorkspaceGenerator::generate(dragDoc, half);
    TLCanvas dragCanvas(dragDoc.mainDocument());
    dragCanvas.resize(1600, 1000);
    dragCanvas.show();
    flushNotifier(dragDoc.mainDocument());
    measureDrag(dragCanvas, dragDoc.mainDocument(), "unindexed", rounds * 3);
    dragCanvas.scene()->setItemIndexMethod(QGraphicsScene::BspTreeIndex);
    measureDrag(dragCanvas, dragDoc.mainDocument(), "BSP index", rounds * 3);
    dragCanvas.scene()->setItemIndexMethod(QGraphicsScene::NoIndex);
    measureFullRepaint(dragCanvas, rounds);
    measureArrange(shape, arrangeDelegate, rounds);
    measureMenus(shape, arrangeDelegate, rounds);
    std::printf("peak resident memory of the run: %.0f MiB\n", residentMiB().second);
    return 0;
}
