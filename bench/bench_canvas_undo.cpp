// Undo and redo with a canvas attached, on a generated workspace of 10,000 nodes and 12,000 links
// (ZYV_BENCH_NODES=n another size, ZYV_BENCH_QUICK=1 a tenth and fewer rounds): moving 1,000 nodes
// (a tenth of them) and deleting them, each step undone and redone five times. A figure is the step
// in the model, the notifier's delivery to the scene and the repaint of the canvas's viewport
// (1600 x 1000, zoomed out as far as the canvas goes once its zoom has settled, as a user who selected
// them sees it); the three are also given apart. The repaint is the one frame the step's update asks
// for, as a user gets it (one made by hand when the step asked for none), never a second one. ZYV_BENCH_WRITE=<file> keeps a copy of the generated workspace there (to open it in
// the editor). Prints min, median and max in ms; run offscreen.
#include "benchtiming.h"
#include "callgrindzone.h"
#include "workspacegenerator.h"

#include "canvas/tlcanvas.h"
#include "canvas/tldoccanvasnotifier.h"
#include "canvas/tlgraphicsview.h"
#include "operations/objectboundingboxoperation.h"
#include "operations/objectdeleteoperation.h"
#include "wsmodel/tlsuperdocdelegate.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/workspacesaver.h"

#include <QApplication>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using benchtiming::Clock;
using benchtiming::msSince;

class UndoBenchDelegate : public TLSuperDocDelegate
{
public:
    TLDocAppNotifier* createAppNotifier(TLDoc* doc) const override { return new TLDocCanvasNotifier(doc, nullptr); }
};

void deliverPending(TLDoc* doc)
{
    auto* notifier = qobject_cast<TLDocCanvasNotifier*>(doc->appNotifier());
    while (notifier && notifier->deliveryPending())
        QCoreApplication::processEvents();
}

// The time the canvas view spends in its paint events, from each paint event's arrival to the
// view's painted() at its end.
class PaintClock : public QObject
{
public:
    explicit PaintClock(TLGraphicsView* view)
    {
        view->viewport()->installEventFilter(this);
        QObject::connect(view, &TLGraphicsView::painted, this, [this] {
            if (inPaint_) {
                spent_ += msSince(start_);
                ++frames_;
                inPaint_ = false;
            }
        });
    }
    void reset() { spent_ = 0, frames_ = 0; }
    double spent() const { return spent_; }
    int frames() const { return frames_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            start_ = Clock::now();
            inPaint_ = true;
        }
        return false;
    }

private:
    Clock::time_point start_;
    bool inPaint_ = false;
    double spent_ = 0;
    int frames_ = 0;
};

struct Split
{
    std::vector<double> model, delivery, paint, whole;
    void add(double m, double d, double p)
    {
        model.push_back(m);
        delivery.push_back(d);
        paint.push_back(p);
        whole.push_back(m + d + p);
    }
};

// One undo or redo: the stack's step, what the notifier posted for the scene, and the frame the
// change asked for.
void timeStep(TLSuperDoc& superDoc, TLCanvas& canvas, PaintClock& paints, const char* zone, bool undo, Split& split)
{
    const benchtiming::CallgrindZone counted(zone);
    TLDoc* doc = superDoc.mainDocument();
    auto start = Clock::now();
    if (undo)
        superDoc.operationStack().undoLast();
    else
        superDoc.operationStack().redoLast();
    const double model = msSince(start);
    paints.reset();
    start = Clock::now();
    deliverPending(doc);
    QCoreApplication::sendPostedEvents(); // the view's update request among them
    if (paints.frames() == 0)
        canvas.view()->viewport()->repaint();
    const double whole = msSince(start);
    split.add(model, whole - paints.spent(), paints.spent());
}

void report(const char* what, const Split& undo, const Split& redo, double target)
{
    std::vector<double> both;
    for (size_t i = 0; i < undo.whole.size() && i < redo.whole.size(); ++i)
        both.push_back(undo.whole[i] + redo.whole[i]);
    char line[120];
    std::snprintf(line, sizeof line, "%s: undo + redo", what);
    benchtiming::reportFigures(line, both, target);
    for (const auto& [name, split] : {std::pair<const char*, const Split&>{"undo", undo}, {"redo", redo}}) {
        std::snprintf(line, sizeof line, "  %s: model", name);
        benchtiming::reportFigures(line, split.model, 0);
        std::snprintf(line, sizeof line, "  %s: delivery to the scene", name);
        benchtiming::reportFigures(line, split.delivery, 0);
        std::snprintf(line, sizeof line, "  %s: repaint", name);
        benchtiming::reportFigures(line, split.paint, 0);
    }
}

// Executes the step, then undoes and redoes it `rounds` times.
// Under callgrind the steps count as "<zone>-undo" and "<zone>-redo" (see callgrindzone.h).
void undoRedo(const char* what, const char* zone, TLSuperDoc& superDoc, TLCanvas& canvas, PaintClock& paints,
              TLSuperDocOperation* step, int rounds, double target)
{
    TLDoc* doc = superDoc.mainDocument();
    const int before = superDoc.operationStack().count();
    step->execute(false);
    deliverPending(doc);
    canvas.view()->viewport()->repaint();
    if (superDoc.operationStack().count() != before + 1) {
        std::printf("%s: the step made no undo entry\n", what);
        return;
    }
    Split undo, redo;
    const std::string undoZone = std::string(zone) + "-undo", redoZone = std::string(zone) + "-redo";
    for (int r = 0; r < rounds; ++r) {
        timeStep(superDoc, canvas, paints, undoZone.c_str(), true, undo);
        timeStep(superDoc, canvas, paints, redoZone.c_str(), false, redo);
    }
    report(what, undo, redo, target);
    // Leave the workspace as it was for the next step.
    superDoc.operationStack().undoLast();
    superDoc.operationStack().reset();
    deliverPending(doc);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool quick = qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1;
    const int rounds = quick ? 3 : 5;
    WorkspaceShape shape = workspaceShapeFromEnvironment(quick);
    UndoBenchDelegate delegate;
    TLSuperDoc superDoc(&delegate);
    WorkspaceGenerator::generate(superDoc, shape);
    TLMainDoc* main = superDoc.mainDocument();
    WorkspaceGenerator::placeNotesBesideAnchors(main);
    if (const QString keep = qEnvironmentVariable("ZYV_BENCH_WRITE"); !keep.isEmpty()) {
        QFile file(keep);
        if (!file.open(QIODevice::WriteOnly) || file.write(WorkspaceSaver::workspaceText(&superDoc)) < 0)
            std::printf("could not write %s\n", qPrintable(keep));
    }
    superDoc.operationStack().reset();

    TLCanvas canvas(main);
    canvas.resize(1600, 1000);
    canvas.show();
    deliverPending(main);
    canvas.zoomToExtents();
    deliverPending(main);
    while (canvas.isAnimating()) // the zoom glides out; the figures are taken where it ends
        QCoreApplication::processEvents();
    canvas.view()->viewport()->repaint();
    PaintClock paints(canvas.view());

    // A tenth of the nodes' number of transformers, spread over the workspace.
    const QList<TLTransformerNode*> transformers = main->nonJunctionTransformerNodes();
    const int count = std::min(int(transformers.size()), int(main->allNodes().size()) / 10);
    const int stride = count > 0 ? int(transformers.size()) / count : 1;
    QList<unsigned long long> ids;
    QHash<unsigned long long, QVariant> moved;
    for (int i = 0; i < count; ++i) {
        const TLTransformerNode* node = transformers[i * stride];
        ids.append(node->id());
        moved.insert(node->id(), node->bounds().topLeft() + QPointF(60, -40));
    }
    std::printf("workspace: %d nodes, %d links; %d of them moved and deleted, %d rounds\n",
                int(main->allNodes().size()), int(main->featureLinks().size()), count, rounds);

    char what[80];
    std::snprintf(what, sizeof what, "move %d nodes", count);
    auto* move = new ObjectBoundingBoxOperation(main, moved);
    move->setDescription(QStringLiteral("Move"));
    undoRedo(what, "move", superDoc, canvas, paints, move, rounds, 100);

    std::snprintf(what, sizeof what, "delete %d nodes", count);
    auto* remove = new ObjectDeleteOperation(main, ids, false);
    remove->setDescription(QStringLiteral("Delete"));
    undoRedo(what, "delete", superDoc, canvas, paints, remove, rounds, 150);
    return 0;
}
