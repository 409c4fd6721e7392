// Dragging on the canvas of the generated 10,000-node workspace, with the grid and the guides on and
// the drag-to-connect handle live (a tenth of the nodes with ZYV_BENCH_QUICK=1):
//   node: one mouse move while a transformer is dragged, the move's handling alone and with the view's
//   update, and the snapping of one move on its own (TLTopLevelGraphicsItem::snap with the drag's
//   moving set);
//   handle: the drag-to-connect handle's look for a candidate under it (dragTargets) and for one near
//   it (hasNearTargets), which every move makes;
//   bookmark: one mouse move while a bookmark of 500 members is dragged (the members move along);
//   resize: one mouse move while the right grip of one of 20 selected transformers is dragged (all 20
//   grow), and whether the drag made one undo step;
//   overview: the Overview dock's repaint after each scroll of the canvas (it keeps the workspace as
//   drawn), how often it drew the workspace anew meanwhile, and a repaint that draws it anew.
// Prints min / median / max in ms of wall time, and the thread's processor time for the node drag.
// ZYV_BENCH_PHASES=node,bookmark,resize,overview picks phases (for profiling one).
#include "benchtiming.h"
#include "workspacegenerator.h"

#include "canvas/tlcanvas.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlcomponentcontaineritem.h"
#include "canvas/tlcontainergraphicsitem.h"
#include "canvas/tldoccanvasnotifier.h"
#include "canvas/tldragtargetitem.h"
#include "canvas/tlgraphicsscene.h"
#include "canvas/tlgraphicsview.h"
#include "canvas/tlnodecomponentgraphicsitem.h"
#include "canvas/tlresizeitem.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "mainwindow/tloverview.h"
#include "uicore/settingsmanager.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsuperdocdelegate.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using benchtiming::Clock;
using benchtiming::cpuMs;
using benchtiming::median;
using benchtiming::msSince;

class DragBenchDelegate : public TLSuperDocDelegate
{
public:
    TLDocAppNotifier* createAppNotifier(TLDoc* doc) const override { return new TLDocCanvasNotifier(doc, nullptr); }
};

QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 2)
                                          : QString();
}

void flushNotifier(TLDoc* doc)
{
    auto* n = qobject_cast<TLDocCanvasNotifier*>(doc->appNotifier());
    while (n && n->deliveryPending())
        QCoreApplication::processEvents();
}

void printFigures(const char* what, std::vector<double> values)
{
    if (values.empty())
        return;
    std::sort(values.begin(), values.end());
    std::printf("%s: %.3f / %.3f / %.3f ms (min / median / max of %d)\n", what, values.front(), median(values),
                values.back(), int(values.size()));
}

// A point of the item's banner where the item on top is the item's own body (not a port, a button or
// a link crossing it), in viewport coordinates; false when there is none.
bool pressPoint(TLCanvas& canvas, TLGraphicsItem* item, QPoint* at)
{
    QGraphicsItem* top = item->topLevelItem();
    const QRectF bounds = item->sceneBoundingRect();
    for (const double dy : {0.5, 0.4, 0.3, 0.2, 0.1, 0.05, 0.02})
        for (double dx = 0.1; dx < 0.95; dx += 0.1) {
            const QPointF point(bounds.left() + dx * bounds.width(), bounds.top() + dy * bounds.height());
            const QGraphicsItem* hit = canvas.scene()->itemAt(point, canvas.view()->transform());
            // The grips and the container take no press of their own: it reaches the item. A bookmark
            // or loop moves only by its banner (a press inside it starts a rubber band).
            const QGraphicsObject* object = hit ? const_cast<QGraphicsItem*>(hit)->toGraphicsObject() : nullptr;
            const auto* frame = dynamic_cast<const TLContainerGraphicsItem*>(item->topLevelCanvasItem()
                                                                                ? item->topLevelCanvasItem()->primaryItem()
                                                                                : nullptr);
            if (frame && !frame->allowMoveAt(frame->mapFromScene(point)))
                continue;
            const bool body = hit == top || dynamic_cast<const TLNodeComponentGraphicsItem*>(hit)
                || qobject_cast<const TLResizeItem*>(object) || dynamic_cast<const TLComponentContainerItem*>(hit);
            if (hit && hit->topLevelItem() == top && body) {
                *at = canvas.view()->mapFromScene(point);
                return true;
            }
        }
    return false;
}

// Drags the item with `moves` mouse moves through the view; returns the handling and the handling
// with the view's update of each move.
void drag(TLCanvas& canvas, TLGraphicsItem* item, int moves, std::vector<double>* handling,
          std::vector<double>* updated, std::vector<double>* cpu)
{
    canvas.view()->centerOn(item);
    QCoreApplication::processEvents();
    QPoint from;
    if (!pressPoint(canvas, item, &from)) {
        std::printf("no point of the item is on top; drag not measured\n");
        return;
    }
    QWidget* viewport = canvas.view()->viewport();
    QMouseEvent press(QEvent::MouseButtonPress, from, viewport->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &press);
    QCoreApplication::processEvents();
    for (int i = 1; i <= moves; ++i) {
        const QPoint at = from + QPoint(5 + i % 40, 5 + i % 25);
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
        const double cpuStart = cpuMs();
        const auto start = Clock::now();
        QApplication::sendEvent(viewport, &move);
        handling->push_back(msSince(start));
        QCoreApplication::processEvents();
        updated->push_back(msSince(start));
        if (cpu)
            cpu->push_back(cpuMs() - cpuStart);
    }
    QMouseEvent release(QEvent::MouseButtonRelease, from, viewport->mapToGlobal(from), Qt::LeftButton, Qt::NoButton,
                        {});
    QApplication::sendEvent(viewport, &release);
    flushNotifier(canvas.document());
}

// The right grip of one of 20 selected transformers dragged to the right: every selected one grows.
void resizeDrag(TLCanvas& canvas, TLDoc* doc, int moves)
{
    TLCanvasSceneController* controller = canvas.sceneController();
    const QList<TLNode*> transformers = doc->getNodes(TLObjProps::Transformer);
    QList<TLTopLevelGraphicsItem*> chosen;
    for (qsizetype i = transformers.size() / 3; i < transformers.size() && chosen.size() < 20; ++i) {
        TLTopLevelGraphicsItem* top = controller->topLevelItemForID(transformers.at(i)->id());
        if (top && top->resizeItem() && !top->resizeItem()->grip(TLResizeItem::Right).isEmpty())
            chosen.append(top);
    }
    if (chosen.size() < 20) {
        std::printf("resize drag: fewer than 20 resizable transformers; not measured\n");
        return;
    }
    canvas.scene()->clearSelection();
    for (TLTopLevelGraphicsItem* top : std::as_const(chosen))
        top->setSelected(true);
    // The one dragged: the first whose right grip is on top at its middle (no link across it).
    TLResizeItem* grips = nullptr;
    QPointF grip;
    for (TLTopLevelGraphicsItem* top : std::as_const(chosen)) {
        canvas.view()->centerOn(top);
        QCoreApplication::processEvents();
        TLResizeItem* candidate = top->resizeItem();
        // Above or below the middle, where the output port and its links are.
        const QRectF right = candidate->grip(TLResizeItem::Right);
        for (double f : {0.15, 0.85, 0.3, 0.7}) {
            grip = candidate->mapToScene(QPointF(right.center().x(), right.top() + f * right.height()));
            if (canvas.scene()->itemAt(grip, canvas.view()->transform()) == candidate) {
                grips = candidate;
                break;
            }
        }
        if (grips)
            break;
    }
    if (!grips) {
        std::printf("resize drag: no selected node's grip is on top; not measured\n");
        return;
    }
    const QRectF before = chosen.back()->sceneBoundingRect();
    const int stepsBefore = doc->parent()->operationStack().count();
    QWidget* viewport = canvas.view()->viewport();
    const QPoint from = canvas.view()->mapFromScene(grip);
    QMouseEvent press(QEvent::MouseButtonPress, from, viewport->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &press);
    QCoreApplication::processEvents();
    std::vector<double> handling, updated;
    for (int i = 1; i <= moves; ++i) {
        const QPoint at = from + QPoint(4 + i % 60, 0);
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
        const auto start = Clock::now();
        QApplication::sendEvent(viewport, &move);
        handling.push_back(msSince(start));
        QCoreApplication::processEvents();
        updated.push_back(msSince(start));
    }
    const QPoint to = from + QPoint(40, 0);
    QMouseEvent release(QEvent::MouseButtonRelease, to, viewport->mapToGlobal(to), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(viewport, &release);
    flushNotifier(doc);
    printFigures("resize drag over 20 selected nodes, one move handled", handling);
    printFigures("resize drag over 20 selected nodes, one move with the view's update", updated);
    std::printf("resize drag: the last selected node %s, undo steps made %d\n",
                chosen.back()->sceneBoundingRect().width() > before.width() ? "grew" : "did not grow",
                doc->parent()->operationStack().count() - stepsBefore);
    canvas.scene()->clearSelection();
}

// The Overview dock on the canvas: its repaint of the whole workspace after each scroll of the canvas.
void overviewRepaint(TLCanvas& canvas, int rounds)
{
    TLOverview overview(nullptr);
    overview.changeCanvas(&canvas);
    overview.resize(300, 220);
    overview.show();
    QCoreApplication::processEvents();
    QScrollBar* bar = canvas.view()->horizontalScrollBar();
    std::vector<double> repaint, scrolled;
    for (int i = 1; i <= rounds; ++i) {
        auto start = Clock::now();
        bar->setValue(bar->value() + (i % 2 ? 120 : -80));
        QCoreApplication::processEvents();
        scrolled.push_back(msSince(start));
        start = Clock::now();
        overview.viewport()->repaint();
        repaint.push_back(msSince(start));
    }
    printFigures("overview, a canvas scroll with the updates it posts", scrolled);
    printFigures("overview, its repaint after a canvas scroll", repaint);
    std::printf("overview: the workspace drawn anew %d times over %d scrolls\n", overview.itemRedraws(), rounds);
    // What a change of the workspace costs it: the whole workspace drawn anew.
    std::vector<double> redraw;
    for (int i = 0; i < std::max(3, rounds / 10); ++i) {
        overview.onThemeChanged();
        const auto start = Clock::now();
        overview.viewport()->repaint();
        redraw.push_back(msSince(start));
    }
    printFigures("overview, its repaint drawing the workspace anew", redraw);
}

void nodeDrag(TLCanvas& canvas, TLTopLevelGraphicsItem* item, int moves);

void run(int nodes, int members, int moves)
{
    ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
    // ZYV_BENCH_OFF=<key>[,<key>...] turns settings off instead, for comparison.
    const QStringList off = qEnvironmentVariable("ZYV_BENCH_OFF").split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const char* key : {"GridShow", "GridEnable", "GuideShow", "GuideEnable", "Drag And Insert Transformer"})
        settings->setValue(QString::fromLatin1(key), !off.contains(QString::fromLatin1(key)));

    DragBenchDelegate delegate;
    TLSuperDoc doc(&delegate);
    WorkspaceShape shape;
    shape.nodes = nodes;
    shape.links = nodes;
    WorkspaceGenerator::generate(doc, shape);
    TLMainDoc* main = doc.mainDocument();
    // A sticky bookmark holding `members` transformers.
    QList<TLObjectID> held;
    for (TLTransformerNode* t : main->transformerNodes()) {
        if (held.size() >= members)
            break;
        held.append(t->id());
    }
    TLBookmarkNode* frame = main->addBookmark(QStringLiteral("Members"), QRectF(-5000, 5000, 400, 300));
    frame->setSticky(true);
    frame->addToContents(held);

    TLCanvas canvas(main);
    canvas.resize(1600, 1000);
    canvas.show();
    flushNotifier(main);
    canvas.setZoomLevel(100);
    std::printf("%d nodes on the canvas, grid and guides on, drag-to-connect on; load %s\n",
                int(main->getNodes(TLObjProps::Node).size()), qPrintable(loadAverage()));

    // A transformer from the middle of the grid on that has a point of its own on top (no link across
    // its banner).
    TLCanvasSceneController* controller = canvas.sceneController();
    const QList<TLNode*> transformers = main->getNodes(TLObjProps::Transformer);
    TLTopLevelGraphicsItem* item = nullptr;
    for (qsizetype i = transformers.size() / 2; i < transformers.size() && !item; ++i) {
        TLTopLevelGraphicsItem* candidate = controller->topLevelItemForID(transformers.at(i)->id());
        canvas.view()->centerOn(candidate);
        QCoreApplication::processEvents();
        QPoint at;
        if (candidate && pressPoint(canvas, candidate, &at))
            item = candidate;
    }
    if (!item) {
        std::printf("no transformer to press on\n");
        return;
    }
    const QString phases = qEnvironmentVariableIsSet("ZYV_BENCH_PHASES") ? qEnvironmentVariable("ZYV_BENCH_PHASES")
                                                                          : QStringLiteral("node,bookmark,resize,overview");
    if (phases.contains(QLatin1String("node")))
        nodeDrag(canvas, item, moves);
    if (phases.contains(QLatin1String("bookmark"))) {
        // The bookmark and its members.
        TLTopLevelGraphicsItem* bookmark = controller->topLevelItemForID(frame->id());
        std::printf("bookmark members moving along: %d\n", int(bookmark->followingItems().size()));
        std::vector<double> bHandling, bUpdated;
        const QPointF before = frame->location();
        const int stepsBefore = doc.operationStack().count();
        drag(canvas, bookmark, moves, &bHandling, &bUpdated, nullptr);
        printFigures("bookmark drag, one move handled", bHandling);
        printFigures("bookmark drag, one move with the view's update", bUpdated);
        std::printf("bookmark drag: the bookmark %s, undo steps made %d\n",
                    frame->location() != before ? "moved" : "did not move", doc.operationStack().count() - stepsBefore);
    }
    if (phases.contains(QLatin1String("resize")))
        resizeDrag(canvas, main, moves);
    if (phases.contains(QLatin1String("overview")))
        overviewRepaint(canvas, moves);

    for (const char* key : {"GridShow", "GridEnable", "GuideShow", "GuideEnable", "Drag And Insert Transformer"})
        settings->remove(QString::fromLatin1(key));
}

// One transformer dragged, then its snapping and the drag-to-connect handle's looks alone.
void nodeDrag(TLCanvas& canvas, TLTopLevelGraphicsItem* item, int moves)
{
    std::vector<double> handling, updated, cpu;
    drag(canvas, item, moves, &handling, &updated, &cpu);
    printFigures("node drag, one move handled", handling);
    printFigures("node drag, one move with the view's update", updated);
    printFigures("node drag, processor time of one move with its update", cpu);

    // Snapping of one move alone, and the handle's two looks, with the handle shown beside the node.
    item->dragTarget()->show();
    QSet<TLTopLevelGraphicsItem*> moving = item->followingItems();
    moving.insert(item);
    std::vector<double> snapping, under, near;
    for (int i = 0; i < moves; ++i) {
        const QRectF current = item->mapRectToScene(item->boundingRect());
        QPointF p = current.topLeft() + QPointF(7 + i % 30, 3 + i % 20);
        auto start = Clock::now();
        item->snap(p, current, moving, Qt::Horizontal | Qt::Vertical);
        snapping.push_back(msSince(start));
        start = Clock::now();
        volatile qsizetype found = item->dragTarget()->dragTargets().size();
        under.push_back(msSince(start));
        start = Clock::now();
        volatile bool isNear = item->dragTarget()->hasNearTargets(40);
        near.push_back(msSince(start));
        (void)found;
        (void)isNear;
    }
    item->clearSnapHighlights();
    item->dragTarget()->hide();
    printFigures("snapping of one move (grid, then guides)", snapping);
    printFigures("drag-to-connect handle, what lies under it", under);
    printFigures("drag-to-connect handle, a candidate within 40", near);
}

} // namespace

int main(int argc, char** argv)
{
    // Settings of its own: the grid and guide switches are set for the run.
    QTemporaryDir home;
    benchtiming::useHeadlessTestMode(home.path());
    QApplication app(argc, argv);
    if (qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1) {
        run(1000, 50, 5);
        return 0;
    }
    run(10000, 500, 60);
    return 0;
}
