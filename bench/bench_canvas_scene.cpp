// Scene-side canvas benchmark over a generated workspace (10,000 nodes; ZYV_BENCH_NODES=n another
// size, ZYV_BENCH_QUICK=1 a tenth and fewer rounds). Where the canvas benchmark times whole frames,
// this one splits the work the scene controller and the scene do from the painting:
//   open:   load the file, bind the canvas (the scene built, one top-level item per object), the
//           notifier's first delivery, the first paint; scene items per model node;
//   memory: resident memory before and after opening, and the peak with that workspace (each
//           workspace's peak is its own; the run's is printed at the end); the page faults of
//           each step of the open;
//   frame:  up close (100 %, about 70 nodes in view) the repaint of the viewport; with about 2,000
//           nodes in view, the repaint of the viewport, and for comparison Qt's look-up of the items
//           in the visible area (no canvas code asks it per frame);
//   drag:   one mouse move while a node is dragged with half the nodes on the canvas, the event
//           alone, with the view's own update after it and with a full repaint, and whether the
//           drag made its one undo step.
//   select: on the whole workspace, Select All and clearing it again with a click on empty canvas,
//           each until what the selection change posted has been handled (a listener reads the
//           selection on every notice, as the details dock does), with the notices each made; and
//           one mouse move of a node drag with every node on the canvas.
// Frame and drag run with the scene unindexed (as the canvas builds it) and with Qt's BSP index
// (ZYV_BENCH_BSP=0: unindexed only; ZYV_BENCH_BSP_DEPTH=n sets the tree's depth for the frame, Qt
// choosing it otherwise). The generated transformers are in no catalogue, so they draw as missing
// (at half opacity); "frame (catalogued)" repeats the unindexed frame over the same shape of
// workspace whose transformers are the bundled catalogue's (what users open).
// ZYV_BENCH_CATALOGUED=0 leaves it out; ZYV_BENCH_PHASES=catalogued runs it alone (its memory figures
// then free of the first workspace's). ZYV_BENCH_FAR_INDEX=0 has Qt paint far-out frames by walking
// every item, as before the view painted only the items the scene finds in view;
// ZYV_BENCH_FAR_RASTER=0 has Qt's painter draw the far-out links' lines.
//   annotation: one mouse move while a loose annotation is dragged across the nodes of the whole
//           workspace (each move looks for the object under the pointer that a release would attach
//           it to), and whether the release attached it.
// ZYV_BENCH_BOOKMARKS=n and ZYV_BENCH_ANNOTATIONS=n set how many bookmarks and (attached) annotations
// the generated workspace holds (50 each otherwise).
// ZYV_BENCH_PHASES=open,frame,drag,select,annotation picks phases (for profiling one; the drag over every
// node comes with select and drag both); ZYV_BENCH_SELECT_ROUNDS=n repeats Select All n times. Prints
// medians in ms; run offscreen. ZYV_BENCH_MOVES=n sets the mouse moves of each drag. Under callgrind
// (--collect-atstart=no), ZYV_BENCH_CALLGRIND=open,frame,select,clear,move counts the instructions of
// the opening (load to first paint), of each frame's repaint, of Select All, of clearing it and of each
// drag move (with the view's update) alone, one dump per step.
#include "benchtiming.h"
#include "callgrindzone.h"
#include "workspacegenerator.h"

#include "canvas/tlcanvas.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tldoccanvasnotifier.h"
#include "canvas/tlgraphicsscene.h"
#include "canvas/tlgraphicsview.h"
#include "canvas/tlrasterline.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "catalogue/transformermgr.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlobject.h"
#include "wsmodel/tlsuperdocdelegate.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/workspaceloader.h"
#include "wsmodel/workspacesaver.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <unistd.h>


#include <cxxabi.h>

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <typeinfo>
#include <memory>
#include <vector>

namespace {

using benchtiming::CallgrindZone;
using benchtiming::Clock;
using benchtiming::median;
using benchtiming::msSince;
using benchtiming::resetResidentPeak;

class SceneBenchDelegate : public TLSuperDocDelegate
{
public:
    TLDocAppNotifier* createAppNotifier(TLDoc* doc) const override { return new TLDocCanvasNotifier(doc, nullptr); }
};

// Resident memory now (from /proc/self/statm), in MiB.
double residentNowMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024 * 1024) : 0;
}

// Minor page faults of the run so far (getrusage).
long minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The peak of the whole run (getrusage), in MiB.
double residentPeakOfRunMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
}

// The peak since the last resetResidentPeak() (the kernel's high-water mark), in MiB; the run's
// peak where the kernel does not say.
double residentPeakMiB()
{
    const double peak = benchtiming::statusMiB("VmHWM");
    return peak >= 0 ? peak : residentPeakOfRunMiB();
}

// Writes a workspace of the given shape to a file (the benchmark opens it as a user would).
bool writeGenerated(const WorkspaceShape& shape, const QString& path)
{
    TLSuperDoc source;
    WorkspaceGenerator::generate(source, shape);
    WorkspaceGenerator::placeNotesBesideAnchors(source.mainDocument());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(WorkspaceSaver::workspaceText(&source)) >= 0;
}

// Runs the event loop until the document's notifier has delivered what it collected.
void deliverPending(TLDoc* doc)
{
    auto* notifier = qobject_cast<TLDocCanvasNotifier*>(doc->appNotifier());
    while (notifier && notifier->deliveryPending())
        QCoreApplication::processEvents();
}

QList<QGraphicsItem*> topLevelNodeItems(TLCanvas& canvas)
{
    QList<QGraphicsItem*> nodes;
    for (QGraphicsItem* item : canvas.scene()->items())
        if (item->type() == TLTopLevelGraphicsItem::Type && (item->flags() & QGraphicsItem::ItemIsMovable))
            nodes.append(item);
    return nodes;
}

// Zooms out around the middle of the nodes until about `wanted` of them are in view; returns how many are.
int viewAbout(TLCanvas& canvas, int wanted)
{
    const QList<QGraphicsItem*> nodes = topLevelNodeItems(canvas);
    if (nodes.isEmpty())
        return 0;
    wanted = std::min(wanted, int(nodes.size() / 3));
    QPointF centre;
    for (QGraphicsItem* item : nodes)
        centre += item->sceneBoundingRect().center();
    centre /= double(nodes.size());
    int inView = 0;
    for (int zoom = 100; zoom >= TLCanvas::kMinZoom; zoom -= 2) {
        canvas.setZoomLevel(zoom);
        canvas.view()->centerOn(centre);
        const QRectF visible = canvas.visibleScene();
        inView = int(std::count_if(nodes.cbegin(), nodes.cend(),
                                   [&visible](QGraphicsItem* item) { return visible.intersects(item->sceneBoundingRect()); }));
        if (inView >= wanted)
            break;
    }
    return inView;
}

// How many of the document's transformers the catalogue lacks (they draw as missing).
void printMissing(TLDoc* doc, const char* which)
{
    int all = 0, missing = 0;
    for (TLNode* node : doc->allNodes())
        if (auto* transformer = dynamic_cast<TLTransformerNode*>(node)) {
            ++all;
            missing += transformer->isAvailable() ? 0 : 1;
        }
    std::printf("%s: %d of %d transformers missing from the catalogue\n", which, missing, all);
}

void frames(TLCanvas& canvas, const char* index, int rounds)
{
    // ZYV_BENCH_FAR_INDEX=0: far-out frames painted by Qt's walk over every item (for comparison).
    if (qEnvironmentVariableIsSet("ZYV_BENCH_FAR_INDEX"))
        canvas.view()->setIndexedFarOutPainting(qEnvironmentVariableIntValue("ZYV_BENCH_FAR_INDEX") != 0);
    // ZYV_BENCH_FAR_RASTER=0: the far-out links' one-pixel lines drawn by Qt's painter, not straight
    // into the window's image (for comparison).
    if (qEnvironmentVariableIsSet("ZYV_BENCH_FAR_RASTER"))
        canvas.view()->setFarOutRaster(qEnvironmentVariableIntValue("ZYV_BENCH_FAR_RASTER") != 0);
    // Up close: at 100 %, the repaint of a canvas of 1100 x 700 (about 70 nodes of the generated
    // workspace in view; the 1600 x 1000 canvas shows some 160 there: printed as well);
    // ZYV_BENCH_CLOSE_ROUNDS=n repeats each n times (for profiling it).
    const QSize canvasSize = canvas.size();
    const int closeRounds = qEnvironmentVariableIntValue("ZYV_BENCH_CLOSE_ROUNDS") > 0
        ? qEnvironmentVariableIntValue("ZYV_BENCH_CLOSE_ROUNDS")
        : rounds;
    // (Not with Qt's BSP index: resized, it grows a tree of gigabytes.)
    const bool bsp = std::strcmp(index, "BSP index") == 0;
    for (const QSize& size : {QSize(1100, 700), canvasSize}) {
        if (bsp)
            break;
        canvas.resize(size);
        QCoreApplication::processEvents();
        const int closeInView = viewAbout(canvas, 70);
        std::vector<double> close;
        for (int i = 0; i < closeRounds; ++i) {
            const CallgrindZone zone("frame");
            auto start = Clock::now();
            canvas.view()->viewport()->repaint();
            close.push_back(msSince(start));
        }
        std::printf("frame (%s): close-up, %d x %d, %d nodes in view at %d %%: repaint min %.2f, median %.2f, "
                    "max %.2f ms (%d frames; target 8 ms with about 70 nodes)\n",
                    index, size.width(), size.height(), closeInView, canvas.currentZoomLevel(),
                    *std::min_element(close.cbegin(), close.cend()), median(close),
                    *std::max_element(close.cbegin(), close.cend()), closeRounds);
    }
    if (!bsp) {
        canvas.resize(canvasSize);
        QCoreApplication::processEvents();
    }
    const int inView = viewAbout(canvas, 2000);
    // The repaints first: the look-up leaves memory behind in Qt's scene that no canvas code would.
    std::vector<double> lookUp, repaint;
    const quint64 ownLinesBefore = TLRasterLine::frameLinesDrawn();
    for (int i = 0; i < rounds; ++i) {
        const CallgrindZone zone("frame");
        auto start = Clock::now();
        canvas.view()->viewport()->repaint();
        repaint.push_back(msSince(start));
    }
    const double peak = residentPeakMiB();
    int found = 0;
    for (int i = 0; i < rounds; ++i) {
        const QRectF visible = canvas.visibleScene().translated(i % 2 ? -40 : 40, 0);
        auto start = Clock::now();
        found = int(canvas.scene()->items(visible, Qt::IntersectsItemBoundingRect).size());
        lookUp.push_back(msSince(start));
    }
    std::printf("frame (%s): %d nodes in view at %d %%: look-up of the %d items in view %.2f ms, repaint %.2f ms "
                "(median of %d); peak resident with this workspace %.0f MiB\n",
                index, inView, canvas.currentZoomLevel(), found, median(lookUp), median(repaint), rounds, peak);
    std::printf("frame (%s): link lines drawn straight into the frame's image: %.0f per frame\n", index,
                double(TLRasterLine::frameLinesDrawn() - ownLinesBefore) / std::max(rounds, 1));
}

void drag(TLCanvas& canvas, TLDoc* doc, const char* index, int moves)
{
    canvas.setZoomLevel(100);
    const QList<QGraphicsItem*> nodes = topLevelNodeItems(canvas);
    if (nodes.isEmpty())
        return;
    // A node from the middle of the canvas whose own area is on top at the press point (nodes of
    // the generated grid may overlap their neighbours).
    QGraphicsItem* item = nullptr;
    QPoint from;
    // (Where the cross links of the whole workspace cover most nodes' corners, the point is looked up
    // first without showing the node: a frame shown for each of thousands of candidates took minutes.)
    for (qsizetype i = nodes.size() / 2; i < nodes.size() && !item; ++i) {
        const QPointF point = nodes[i]->sceneBoundingRect().topLeft() + QPointF(12, 12);
        const QGraphicsItem* before = canvas.scene()->itemAt(point, canvas.view()->transform());
        if (!before || before->topLevelItem() != nodes[i])
            continue;
        canvas.view()->centerOn(nodes[i]);
        QCoreApplication::processEvents();
        const QGraphicsItem* top = canvas.scene()->itemAt(point, canvas.view()->transform());
        if (top && top->topLevelItem() == nodes[i]) {
            item = nodes[i];
            from = canvas.view()->mapFromScene(point);
        }
    }
    if (!item)
        return;
    const TLObject* object = doc->objectWithID(static_cast<TLTopLevelGraphicsItem*>(item)->id());
    const QPointF startLocation = object ? object->location() : QPointF();
    QWidget* viewport = canvas.view()->viewport();
    const int stepsBefore = doc->parent()->operationStack().count();
    QMouseEvent press(QEvent::MouseButtonPress, from, viewport->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &press);
    std::vector<double> event, withUpdate, withRepaint;
    QCoreApplication::processEvents();
    for (int i = 1; i <= moves; ++i) {
        const QPoint at = from + QPoint(5 + i % 40, 5 + i % 25);
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
        auto start = Clock::now();
        {
            const CallgrindZone zone("move");
            QApplication::sendEvent(viewport, &move);
            event.push_back(msSince(start));
            // What the view repaints of itself after the move (the areas the scene reports changed)...
            QCoreApplication::processEvents();
        }
        withUpdate.push_back(msSince(start));
        // ...and, for comparison, the whole viewport painted again.
        start = Clock::now();
        viewport->repaint();
        withRepaint.push_back(event.back() + msSince(start));
    }
    QMouseEvent release(QEvent::MouseButtonRelease, from, viewport->mapToGlobal(from), Qt::LeftButton, Qt::NoButton,
                        {});
    QApplication::sendEvent(viewport, &release);
    deliverPending(doc);
    const bool moved = object && object->location() != startLocation;
    std::printf("drag (%s): one mouse move: event %.2f ms, with the view's update %.2f ms, with a full repaint "
                "%.2f ms (median of %d); node %s, undo steps made %d\n",
                index, median(event), median(withUpdate), median(withRepaint), moves, moved ? "moved" : "did not move",
                doc->parent()->operationStack().count() - stepsBefore);
}

// A loose annotation placed among the nodes and dragged across them: the mouse moves, the release over a
// node, and the undo step it made.
void annotationDrag(TLCanvas& canvas, TLDoc* doc, int moves)
{
    canvas.setZoomLevel(100);
    const QList<QGraphicsItem*> nodes = topLevelNodeItems(canvas);
    if (nodes.size() < 2)
        return;
    QGraphicsItem* over = nodes[nodes.size() / 2];
    const QPointF target = over->sceneBoundingRect().center();
    TLAnnotationNode* note = doc->addAnnotation(QStringLiteral("Dragged note"));
    note->setLocation(QPointF(target.x() - 400, -(target.y() - 300)));
    deliverPending(doc);
    TLGraphicsItem* item = canvas.sceneController()->graphicsItemForID(note->id());
    TLTopLevelGraphicsItem* top = item ? item->topLevelCanvasItem() : nullptr;
    if (!top)
        return;
    canvas.view()->centerOn(top);
    QCoreApplication::processEvents();
    const QPointF grip = top->sceneBoundingRect().topLeft() + QPointF(8, 8);
    QWidget* viewport = canvas.view()->viewport();
    const QPoint from = canvas.view()->mapFromScene(grip);
    const QPoint to = canvas.view()->mapFromScene(target);
    const int stepsBefore = doc->parent()->operationStack().count();
    QMouseEvent press(QEvent::MouseButtonPress, from, viewport->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton, {});
    const auto pressed = Clock::now();
    QApplication::sendEvent(viewport, &press);
    const double pressMs = msSince(pressed);
    QCoreApplication::processEvents();
    std::vector<double> event;
    for (int i = 1; i <= moves; ++i) {
        const QPoint at = from + (to - from) * i / moves;
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
        auto start = Clock::now();
        QApplication::sendEvent(viewport, &move);
        event.push_back(msSince(start));
        QCoreApplication::processEvents();
    }
    QMouseEvent release(QEvent::MouseButtonRelease, to, viewport->mapToGlobal(to), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(viewport, &release);
    deliverPending(doc);
    const int steps = doc->parent()->operationStack().count() - stepsBefore;
    const QString last = steps > 0 ? doc->parent()->operationStack().undoText() : QString();
    std::printf("annotation drag: the press %.2f ms; one mouse move over %d nodes: min %.2f ms, median %.2f ms, "
                "max %.2f ms (%d moves); undo steps made %d (%s), anchored %s\n",
                pressMs, int(nodes.size()), *std::min_element(event.begin(), event.end()), median(event),
                *std::max_element(event.begin(), event.end()), moves, steps, qPrintable(last),
                note->anchorID() != TLObject::INVALID_ID ? "yes" : "no");
}

// Runs the event loop until nothing posted is left (queued notices and what they post in turn).
void drainPosted()
{
    for (int pass = 0; pass < 4; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

void printFigures(const char* what, std::vector<double> values, const char* extra)
{
    std::sort(values.begin(), values.end());
    std::printf("%s: %.1f ms median (min %.1f, max %.1f, %zu rounds)%s\n", what, median(values),
                values.empty() ? 0.0 : values.front(), values.empty() ? 0.0 : values.back(), values.size(), extra);
}

void selection(TLCanvas& canvas, int rounds)
{
    TLCanvasSceneController* controller = canvas.sceneController();
    QGraphicsScene* scene = canvas.scene();
    int notices = 0, nodeNotices = 0;
    qsizetype seen = 0;
    QObject listener;
    QObject::connect(
        controller, &TLCanvasSceneController::selectionChanged, &listener,
        [&] {
            ++notices;
            seen = scene->selectedItems().size();
        },
        Qt::QueuedConnection);
    QObject::connect(controller, &TLCanvasSceneController::nodeSelected, &listener, [&] { ++nodeNotices; });
    // A point of empty canvas to click, in the viewport.
    canvas.setZoomLevel(100);
    QWidget* viewport = canvas.view()->viewport();
    // (The items in view are listed once, and the view asked only about a point none of their shapes
    // covers: a look-up of the unindexed scene at each candidate point walked all of it some 30,000
    // times.)
    QPoint empty(-1, -1);
    const QList<QGraphicsItem*> inView = scene->items(canvas.visibleScene());
    for (int y = 2; y < viewport->height() && empty.x() < 0; y += 7)
        for (int x = 2; x < viewport->width() && empty.x() < 0; x += 7) {
            const QRectF at(canvas.view()->mapToScene(QPoint(x, y)), QSizeF(1, 1));
            QPainterPath spot;
            spot.addRect(at);
            const bool covered = std::any_of(inView.cbegin(), inView.cend(), [&](QGraphicsItem* item) {
                return item->isVisible() && item->sceneBoundingRect().intersects(at) &&
                       item->collidesWithPath(item->mapFromScene(spot), Qt::IntersectsItemShape);
            });
            if (!covered && !canvas.view()->itemAt(QPoint(x, y)))
                empty = QPoint(x, y);
        }
    std::vector<double> selectAll, clear;
    int selectNotices = 0, selectNodeNotices = 0, clearNotices = 0;
    qsizetype selected = 0, left = -1;
    for (int round = 0; round < rounds; ++round) {
        notices = nodeNotices = 0;
        auto start = Clock::now();
        double call = 0, posted = 0;
        {
            const CallgrindZone zone("select");
            canvas.selectAll();
            call = msSince(start);
            QCoreApplication::sendPostedEvents();
            posted = msSince(start);
            drainPosted();
        }
        selectAll.push_back(msSince(start));
        if (qEnvironmentVariableIntValue("ZYV_BENCH_SPLIT") == 1) {
            const auto paintStart = Clock::now();
            viewport->repaint();
            std::printf("  select all: the call %.1f ms, posted events %.1f ms, the rest %.1f ms; a repaint %.1f ms\n",
                        call, posted - call, selectAll.back() - posted, msSince(paintStart));
        }
        selectNotices = notices;
        selectNodeNotices = nodeNotices;
        selected = seen;
        notices = 0;
        if (qEnvironmentVariableIntValue("ZYV_BENCH_SPLIT") == 1) {
            const QPointF at = canvas.view()->mapToScene(empty);
            start = Clock::now();
            const qsizetype under = scene->items(QRectF(at, QSizeF(1, 1)), Qt::IntersectsItemShape).size();
            const double lookUp = msSince(start);
            start = Clock::now();
            qsizetype underAgain = 0;
            for (int k = std::max(1, qEnvironmentVariableIntValue("ZYV_BENCH_LOOKUPS")); k > 0; --k)
                underAgain = scene->items(QRectF(at, QSizeF(1, 1)), Qt::IntersectsItemShape).size();
            std::map<std::string, int> kinds;
            for (QGraphicsItem* item : scene->items(QRectF(at, QSizeF(1, 1)), Qt::IntersectsItemShape))
                ++kinds[typeid(*item).name()];
            for (const auto& [k, n] : kinds) std::printf("    %s %d\n", k.c_str(), n);
            int shown = 0;
            for (QGraphicsItem* item : scene->items(QRectF(at, QSizeF(1, 1)), Qt::IntersectsItemShape)) {
                if (shown++ > 2) break;
                std::printf("   container scene rect %s at (%.0f,%.0f)\n", qPrintable(QString("%1,%2 %3x%4").arg(item->sceneBoundingRect().x()).arg(item->sceneBoundingRect().y()).arg(item->sceneBoundingRect().width()).arg(item->sceneBoundingRect().height())), at.x(), at.y());
                std::function<void(QGraphicsItem*, int)> walk = [&](QGraphicsItem* it, int depth) {
                    for (QGraphicsItem* c : it->childItems()) {
                        const QRectF r = c->sceneBoundingRect();
                        if (r.contains(at)) std::printf("     %*s%s vis=%d %.0f,%.0f %.0fx%.0f\n", depth*2, "", typeid(*c).name(), c->isVisible(), r.x(), r.y(), r.width(), r.height());
                        walk(c, depth + 1);
                    }
                };
                walk(item, 0);
            }
            std::printf("  items at the empty point: %lld, %.1f ms; again %lld, %.1f ms\n", static_cast<long long>(under),
                        lookUp, static_cast<long long>(underAgain), msSince(start));
        }
        start = Clock::now();
        double pressed = 0, released = 0;
        {
            const CallgrindZone zone("clear");
            QMouseEvent press(QEvent::MouseButtonPress, empty, viewport->mapToGlobal(empty), Qt::LeftButton,
                              Qt::LeftButton, {});
            QApplication::sendEvent(viewport, &press);
            pressed = msSince(start);
            QMouseEvent release(QEvent::MouseButtonRelease, empty, viewport->mapToGlobal(empty), Qt::LeftButton,
                                Qt::NoButton, {});
            QApplication::sendEvent(viewport, &release);
            released = msSince(start);
            drainPosted();
        }
        clear.push_back(msSince(start));
        if (qEnvironmentVariableIntValue("ZYV_BENCH_SPLIT") == 1)
            std::printf("  clear: press %.1f ms, release %.1f ms, then the posted work\n", pressed, released - pressed);
        clearNotices = notices;
        left = scene->selectedItems().size();
    }
    char extra[200];
    std::snprintf(extra, sizeof extra, "; %lld items selected, %d selection notices, %d node notices",
                  static_cast<long long>(selected), selectNotices, selectNodeNotices);
    printFigures("select all", selectAll, extra);
    std::snprintf(extra, sizeof extra, "; %lld items left selected, %d selection notices%s",
                  static_cast<long long>(left), clearNotices, empty.x() < 0 ? " (no empty point found)" : "");
    printFigures("clear the selection (click on empty canvas)", clear, extra);
}

// With ZYV_BENCH_CENSUS=1: how many scene items of each class the scene holds, most first.
void census(QGraphicsScene* scene)
{
    std::map<std::string, int> counts;
    for (QGraphicsItem* item : scene->items()) {
        const char* mangled = typeid(*item).name();
        int status = 0;
        char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
        ++counts[status == 0 && plain ? plain : mangled];
        std::free(plain);
    }
    std::vector<std::pair<int, std::string>> sorted;
    for (const auto& [name, count] : counts)
        sorted.emplace_back(count, name);
    std::sort(sorted.rbegin(), sorted.rend());
    for (const auto& [count, name] : sorted)
        std::printf("  %8d %s\n", count, name.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool quick = qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1;
    const int rounds = quick ? 3 : 15;
    const QString phases = qEnvironmentVariableIsSet("ZYV_BENCH_PHASES") ? qEnvironmentVariable("ZYV_BENCH_PHASES")
                                                                          : QStringLiteral("open,frame,drag,select,annotation");
    // ZYV_BENCH_BSP=0 leaves out the runs with Qt's BSP index (its tree alone takes gigabytes at
    // this size: the peak of the run is that tree's).
    const bool withBsp = qEnvironmentVariableIsEmpty("ZYV_BENCH_BSP") || qEnvironmentVariableIntValue("ZYV_BENCH_BSP") != 0;
    WorkspaceShape shape = workspaceShapeFromEnvironment(quick);
    if (qEnvironmentVariableIsSet("ZYV_BENCH_BOOKMARKS"))
        shape.bookmarks = qEnvironmentVariableIntValue("ZYV_BENCH_BOOKMARKS");
    if (qEnvironmentVariableIsSet("ZYV_BENCH_ANNOTATIONS"))
        shape.annotations = qEnvironmentVariableIntValue("ZYV_BENCH_ANNOTATIONS");
    SceneBenchDelegate delegate;
    const int moves = qEnvironmentVariableIntValue("ZYV_BENCH_MOVES") > 0 ? qEnvironmentVariableIntValue("ZYV_BENCH_MOVES")
                                                                        : rounds * 3;

    if (phases.contains(QLatin1String("open")) || phases.contains(QLatin1String("frame"))) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("scene.zqw"));
        if (!writeGenerated(shape, path))
            return 1;
        resetResidentPeak();
        const double residentBefore = residentNowMiB();
        const long faultsBefore = minorFaults();
        auto openZone = std::make_unique<CallgrindZone>("open");
        auto start = Clock::now();
        auto superDoc = std::make_unique<TLSuperDoc>(&delegate);
        if (!WorkspaceLoader(superDoc.get(), path).loadFile(true, false, -1)) {
            std::printf("loading failed\n");
            return 1;
        }
        const double load = msSince(start);
        const double residentLoaded = residentNowMiB();
        const long faultsLoaded = minorFaults();
        TLMainDoc* main = superDoc->mainDocument();
        start = Clock::now();
        auto canvas = std::make_unique<TLCanvas>(main);
        canvas->resize(1600, 1000);
        canvas->show(); // binds the document: the scene is built
        const double bind = msSince(start);
        const double residentBuilt = residentNowMiB();
        const long faultsBuilt = minorFaults();
        start = Clock::now();
        deliverPending(main);
        const double delivery = msSince(start);
        const double residentDelivered = residentNowMiB();
        const long faultsDelivered = minorFaults();
        start = Clock::now();
        canvas->view()->viewport()->repaint();
        const double paint = msSince(start);
        openZone.reset();
        const long faultsPainted = minorFaults();
        const int nodes = int(main->allNodes().size());
        const int items = int(canvas->scene()->items().size());
        std::printf("open %d nodes: load %.0f ms, scene built %.0f ms, first delivery %.0f ms, first paint %.0f ms; "
                    "total %.0f ms; %d scene items (%.1f per node, %d mapped to objects)\n",
                    nodes, load, bind, delivery, paint, load + bind + delivery + paint, items,
                    nodes ? double(items) / nodes : 0.0, canvas->sceneController()->itemCount());
        std::printf("memory: resident %.0f MiB before opening, %.0f MiB open (%.0f MiB for the workspace, %.0f MiB "
                    "for its scene: %.0f built, %.0f more after the first delivery, %.0f after the first paint), "
                    "peak %.0f MiB\n",
                    residentBefore, residentNowMiB(), residentLoaded - residentBefore, residentNowMiB() - residentLoaded,
                    residentBuilt - residentLoaded, residentDelivered - residentBuilt,
                    residentNowMiB() - residentDelivered, residentPeakMiB());
        std::printf("page faults: load %ld, scene built %ld, first delivery %ld, first paint %ld\n",
                    faultsLoaded - faultsBefore, faultsBuilt - faultsLoaded, faultsDelivered - faultsBuilt,
                    faultsPainted - faultsDelivered);
        if (qEnvironmentVariableIntValue("ZYV_BENCH_CENSUS") == 1)
            census(canvas->scene());
        std::fflush(stdout);
        if (phases.contains(QLatin1String("frame"))) {
            printMissing(main, "generated");
            frames(*canvas, "unindexed", rounds);
            if (withBsp) {
                canvas->scene()->setItemIndexMethod(QGraphicsScene::BspTreeIndex);
                if (const int depth = qEnvironmentVariableIntValue("ZYV_BENCH_BSP_DEPTH"); depth > 0)
                    canvas->scene()->setBspTreeDepth(depth);
                frames(*canvas, "BSP index", rounds);
                canvas->scene()->setItemIndexMethod(QGraphicsScene::NoIndex);
            }
        }
    }

    const bool catalogued =
        qEnvironmentVariableIsEmpty("ZYV_BENCH_CATALOGUED") || qEnvironmentVariableIntValue("ZYV_BENCH_CATALOGUED") != 0;
    if ((phases.contains(QLatin1String("frame")) && catalogued) || phases.contains(QLatin1String("catalogued"))) {
        TransformerMgr::instance().loadTransformers();
        WorkspaceShape available = shape;
        available.transformerTypes = TransformerMgr::instance().getVisibleTransformers();
        if (available.transformerTypes.isEmpty()) {
            std::printf("frame (catalogued): no catalogue found\n");
        } else {
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("catalogued.zqw"));
            if (!writeGenerated(available, path))
                return 1;
            resetResidentPeak();
            const double residentBefore = residentNowMiB();
            TLSuperDoc doc(&delegate);
            if (!WorkspaceLoader(&doc, path).loadFile(true, false, -1)) {
                std::printf("loading failed\n");
                return 1;
            }
            TLCanvas canvas(doc.mainDocument());
            canvas.resize(1600, 1000);
            canvas.show();
            deliverPending(doc.mainDocument());
            canvas.view()->viewport()->repaint();
            printMissing(doc.mainDocument(), "catalogued");
            std::printf("memory (catalogued): resident %.0f MiB before, %.0f MiB open\n", residentBefore,
                        residentNowMiB());
            frames(canvas, "catalogued", rounds);
        }
    }

    if (phases.contains(QLatin1String("drag"))) {
        WorkspaceShape half = shape;
        half.nodes /= 2;
        half.links /= 2;
        TLSuperDoc dragDoc(&delegate);
        WorkspaceGenerator::generate(dragDoc, half);
        WorkspaceGenerator::placeNotesBesideAnchors(dragDoc.mainDocument());
        TLCanvas canvas(dragDoc.mainDocument());
        canvas.resize(1600, 1000);
        canvas.show();
        deliverPending(dragDoc.mainDocument());
        drag(canvas, dragDoc.mainDocument(), "unindexed", moves);
        if (withBsp) {
            canvas.scene()->setItemIndexMethod(QGraphicsScene::BspTreeIndex);
            drag(canvas, dragDoc.mainDocument(), "BSP index", moves);
        }
    }
    if (phases.contains(QLatin1String("select"))) {
        TLSuperDoc selectDoc(&delegate);
        WorkspaceGenerator::generate(selectDoc, shape);
        WorkspaceGenerator::placeNotesBesideAnchors(selectDoc.mainDocument());
        TLCanvas canvas(selectDoc.mainDocument());
        canvas.resize(1600, 1000);
        canvas.show();
        deliverPending(selectDoc.mainDocument());
        std::printf("select: %d nodes\n", int(selectDoc.mainDocument()->allNodes().size()));
        const int selectRounds = qEnvironmentVariableIntValue("ZYV_BENCH_SELECT_ROUNDS");
        selection(canvas, selectRounds > 0 ? selectRounds : quick ? 3 : 5);
        if (phases.contains(QLatin1String("drag")))
            drag(canvas, selectDoc.mainDocument(), "every node, unindexed", moves);
    }
    if (phases.contains(QLatin1String("annotation"))) {
        TLSuperDoc noteDoc(&delegate);
        WorkspaceGenerator::generate(noteDoc, shape);
        WorkspaceGenerator::placeNotesBesideAnchors(noteDoc.mainDocument());
        TLCanvas canvas(noteDoc.mainDocument());
        canvas.resize(1600, 1000);
        canvas.show();
        deliverPending(noteDoc.mainDocument());
        annotationDrag(canvas, noteDoc.mainDocument(), rounds * 3);
    }
    std::printf("peak resident memory of the run: %.0f MiB\n", residentPeakOfRunMiB());
    return 0;
}
