// Container benchmark: a collapsed bookmark in the middle of the generator's grid of 1,000, 5,000 and
// 10,000 nodes, the document on an offscreen canvas, is expanded (pushing its neighbours aside) and
// collapsed again (putting them back). Prints medians of the expand and the collapse, the passes of
// the push, the nodes pushed, the time of the collapse's conflict check alone, and whether the
// collapse gave back every location, size and bend point exactly, and the time the canvas takes to
// show the expansion (outside the step's own time). Then moves 1,000 nodes among the
// 50 bookmarks as one bounding-box step, do and undo. ZYV_BENCH_QUICK=1 runs the smallest size and
// fewer rounds; ZYV_BENCH_NODES=N runs that size alone, ZYV_BENCH_ROUNDS=R
// that many rounds. Run offscreen.
#include "benchtiming.h"
#include "workspacegenerator.h"

#include "canvas/tlcanvas.h"
#include "canvas/tldoccanvasnotifier.h"
#include "operations/linkmovepointoperation.h"
#include "operations/nodeexpandcollapseoperation.h"
#include "operations/objectboundingboxoperation.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlsuperdocdelegate.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QApplication>

#include <algorithm>

#include <cstdio>
#include <vector>

namespace {

using benchtiming::Clock;
using benchtiming::median;
using benchtiming::msSince;

class ContainerBenchDelegate : public TLSuperDocDelegate
{
public:
    TLDocAppNotifier* createAppNotifier(TLDoc* doc) const override { return new TLDocCanvasNotifier(doc, nullptr); }
};

void deliverAll(TLDoc* doc)
{
    auto* notifier = qobject_cast<TLDocCanvasNotifier*>(doc->appNotifier());
    while (notifier && notifier->deliveryPending())
        QCoreApplication::processEvents();
}

QList<QVariant> geometryOf(TLDoc* doc)
{
    QList<QVariant> result;
    for (TLNode* n : doc->allNodes())
        result << n->location() << n->size();
    for (TLFeatLink* l : doc->featureLinks())
        result << QVariant::fromValue(l->points());
    return result;
}

void expandCollapse(ContainerBenchDelegate& delegate, int nodes, int rounds)
{
    WorkspaceShape shape;
    shape.nodes = nodes;
    shape.links = nodes * 6 / 5;
    TLSuperDoc sd(&delegate);
    WorkspaceGenerator::generate(sd, shape);
    TLDoc* doc = sd.mainDocument();
    // In the gap between grid cells half-way down the grid: a 40 x 40 box that opens to 600 x 400.
    // The grid's rows are 80 apart downwards from y = 0; the datasets' feature types take a share of
    // the nodes, so the rows are counted, not derived from the node count.
    double lowest = 0;
    for (TLNode* n : doc->allNodes())
        if (n->objectType() == TLObjProps::Transformer && n->location().y() <= 0)
            lowest = std::min(lowest, n->location().y());
    const int rows = int(-lowest / 80) + 1;
    const QPointF at(30 * 150 + 105, -(rows / 2) * 80.0 - 35);
    // The generator leaves the notes at the origin, one on another; the canvas puts a note beside
    // what it is anchored to, in the gap under it.
    for (TLNode* n : doc->allNodes())
        if (auto* note = dynamic_cast<TLAnnotationNode*>(n))
            if (TLObject* anchor = doc->objectWithID(note->anchorID()); anchor && anchor != note)
                note->setLocation(anchor->location() + QPointF(0, -38));
    TLBookmarkNode* mark = doc->addBookmark(QStringLiteral("Bench"), QRectF(at, QSizeF(600, 400)));
    mark->setCollapsed(true);
    mark->setSize(QSizeF(40, 40));
    TLCanvas canvas(doc);
    canvas.resize(1600, 1000);
    canvas.show();
    deliverAll(doc);
    const QList<QVariant> before = geometryOf(doc);
    std::vector<double> expand, collapse, conflict, refresh;
    int passes = 0;
    int pushed = 0;
    bool exact = true;
    for (int r = 0; r < rounds; ++r) {
        auto start = Clock::now();
        auto* e = new NodeExpandCollapseOperation(doc, mark->id(), false, true);
        e->execute(true);
        expand.push_back(msSince(start));
        passes = e->pushPasses();
        pushed = e->pushedNodes();
        start = Clock::now();
        deliverAll(doc);
        refresh.push_back(msSince(start));
        QHash<unsigned long long, QVariant> oldLocations, oldSizes;
        for (const auto& step : e->subSteps())
            if (auto* box = dynamic_cast<ObjectBoundingBoxOperation*>(step.get()))
                (box->isMove() ? oldLocations : oldSizes) = box->oldValues();
        start = Clock::now();
        e->checkForConflictsOnCollapse(mark, oldLocations, oldSizes);
        conflict.push_back(msSince(start));
        start = Clock::now();
        auto* c = new NodeExpandCollapseOperation(doc, mark->id(), true, true);
        c->execute(true);
        collapse.push_back(msSince(start));
        deliverAll(doc);
        exact = exact && c->restoredLayout() && geometryOf(doc) == before;
        sd.operationStack().reset();
    }
    std::printf("%5d nodes: expand %.1f ms, collapse %.1f ms (conflict check %.1f ms); %d passes, %d nodes pushed; "
                "restored exactly: %s; the canvas's refresh after the expand %.1f ms (medians of %d)\n",
                int(doc->allNodes().size()), median(expand), median(collapse), median(conflict), passes, pushed,
                exact ? "yes" : "NO", median(refresh), rounds);
    std::fflush(stdout);
}

void moveAmongBookmarks(int nodes, int moved, int rounds)
{
    WorkspaceShape shape;
    shape.nodes = nodes;
    shape.links = nodes * 6 / 5;
    TLSuperDoc sd;
    WorkspaceGenerator::generate(sd, shape);
    TLDoc* doc = sd.mainDocument();
    QHash<unsigned long long, QVariant> boxes;
    for (TLNode* n : doc->allNodes()) {
        if (boxes.size() >= moved)
            break;
        if (n->objectType() == TLObjProps::Transformer)
            boxes.insert(n->id(), n->location() + QPointF(17, -9));
    }
    std::vector<double> times;
    for (int r = 0; r < rounds; ++r) {
        const auto start = Clock::now();
        auto* op = new ObjectBoundingBoxOperation(doc, boxes);
        op->execute(true);
        sd.operationStack().undoLast();
        times.push_back(msSince(start));
        sd.operationStack().reset();
    }
    std::printf("move %lld of %d nodes among %lld bookmarks, one bounding-box step: do + undo %.1f ms (median of %d)\n",
                qlonglong(boxes.size()), int(doc->allNodes().size()), qlonglong(doc->bookmarkNodes().size()),
                median(times), rounds);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool quick = qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1;
    int rounds = quick ? 3 : 7;
    if (const int asked = qEnvironmentVariableIntValue("ZYV_BENCH_ROUNDS"); asked > 0)
        rounds = asked;
    ContainerBenchDelegate delegate;
    std::vector<int> sizes = quick ? std::vector<int>{1000} : std::vector<int>{1000, 5000, 10000};
    if (const int only = qEnvironmentVariableIntValue("ZYV_BENCH_NODES"); only > 0)
        sizes = {only};
    for (int nodes : sizes)
        expandCollapse(delegate, nodes, rounds);
    moveAmongBookmarks(quick ? 1000 : 10000, quick ? 100 : 1000, rounds);
    return 0;
}
