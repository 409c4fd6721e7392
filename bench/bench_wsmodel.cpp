// Workspace-model benchmark: builds a large document (10,000 transformers, 12,000 links; 1,000 and
// 1,200 with ZYV_BENCH_QUICK=1), then measures look-up by id at two sizes (constant time shows as an
// equal cost per look-up), and undo and redo of one step that changes 1,000 objects, counting the
// notification batches each produces. Prints medians.
#include "benchtiming.h"
#include "wsmodel/nodeoperation.h"
#include "wsmodel/tldocappnotifier.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocdelegate.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using benchtiming::Clock;
using benchtiming::median;
using benchtiming::msSince;

// Counts the batches the model delivers.
class CountingNotifier : public TLDocAppNotifier
{
public:
    using TLDocAppNotifier::TLDocAppNotifier;
    // Callers set this to zero just before a timed step and read it right after, so it holds the
    // batches of that step alone.
    int batches = 0;

protected:
    // The base call stays in, so the timings include the real delivery and not just the count.
    void deliverBatch() override
    {
        ++batches;
        TLDocAppNotifier::deliverBatch();
    }
};

// Gives the documents of a TLSuperDoc the counting notifier, which is what lets main cast
// appNotifier() to CountingNotifier.
class BenchDelegate : public TLSuperDocDelegate
{
public:
    TLDocAppNotifier* createAppNotifier(TLDoc* doc) const override { return new CountingNotifier(doc); }
};

// Moves one node; the step the editor's move command makes for each node.
class MoveOperation : public NodeOperation<TLNode>
{
public:
    MoveOperation(TLDoc* doc, TLObjectID id, const QPointF& by) : NodeOperation<TLNode>(doc, id), by_(by) { }
    bool affectsNetworkAttributes() const override { return false; }
    void doOperation(TLNode* node) override { node->setLocation(node->location() + by_); }
    // Undo subtracts the offset and stores no earlier position, so it is right only on a node
    // still where doOperation left it: (150, 0) moved by (10, -10) is (160, -10), and back again.
    void undoOperation(TLNode* node) override { node->setLocation(node->location() - by_); }

private:
    QPointF by_;
};

// Groups steps into one, undone last first.
class Compound : public TLSuperDocOperation
{
public:
    using TLSuperDocOperation::TLSuperDocOperation;
    // Takes ownership of op, which must therefore come from new and not be deleted by the caller.
    void add(TLSuperDocOperation* op) { parts_.emplace_back(op); }
    void doOperation() override
    {
        for (auto& p : parts_)
            p->doOperation();
    }
    void undoOperation() override
    {
        for (auto it = parts_.rbegin(); it != parts_.rend(); ++it)
            (*it)->undoOperation();
    }

private:
    std::vector<std::unique_ptr<TLSuperDocOperation>> parts_;
};

// The delegate is declared before the document that is given a raw pointer to it. Members are
// destroyed in reverse order, so the delegate outlives the document; moving a Built leaves both
// heap objects where they are.
struct Built
{
    std::unique_ptr<BenchDelegate> delegate = std::make_unique<BenchDelegate>();
    std::unique_ptr<TLSuperDoc> superDoc;
    // Not owned; in creation order, so index i is the transformer named "T" followed by i.
    std::vector<TLTransformerNode*> nodes;
    double buildMs = 0;
};

// Needs more than 7 nodes once linkCount exceeds nodeCount - 1, because the second link loop
// divides by nodeCount - 7.
Built build(int nodeCount, int linkCount)
{
    Built b;
    b.superDoc = std::make_unique<TLSuperDoc>(b.delegate.get());
    TLMainDoc* doc = b.superDoc->mainDocument();
    const auto start = Clock::now();
    doc->appNotifier()->beginBatch(); // as a loader does
    b.nodes.reserve(std::size_t(nodeCount));
    // Lays the nodes out 100 to a row: node 250 is in column 50 of row 2, at (7500, -160).
    for (int i = 0; i < nodeCount; ++i)
        b.nodes.push_back(doc->addTransformer(QStringLiteral("Tester"), QStringLiteral("T%1").arg(i),
                                              QPointF(i % 100 * 150, -(i / 100) * 80)));
    int links = 0;
    // First a chain, each node to the next, which gives at most nodeCount - 1 links.
    for (int i = 0; i + 1 < nodeCount && links < linkCount; ++i, ++links)
        doc->addFeatureLink(b.nodes[i]->outputs().first()->id(), b.nodes[i + 1]->inputs().first()->id());
    // The links still owed skip seven nodes ahead. With 10,000 nodes and 12,000 links the chain
    // gives 9,999 and this loop 2,001; i runs 0, 5, ... 9990, then wraps modulo 9,993 to 2 and 7,
    // so i + 7 stays in range and no pair repeats.
    for (int i = 0; links < linkCount; i = (i + 5) % (nodeCount - 7), ++links)
        doc->addFeatureLink(b.nodes[i]->outputs().first()->id(), b.nodes[i + 7]->inputs().first()->id());
    // Closed before the clock is read, so buildMs includes whatever ending the batch costs.
    doc->appNotifier()->endBatch();
    b.buildMs = msSince(start);
    return b;
}

// Looks up every object's id once per round and returns the median cost of one look-up in
// nanoseconds. The ids are gathered before timing starts.
double lookupNs(const Built& b, int rounds)
{
    const TLDoc* doc = b.superDoc->mainDocument();
    QList<TLObjectID> ids;
    for (TLObject* o : doc->getAllObjects())
        ids.append(o->id());
    std::vector<double> samples;
    // Summing the hits uses each result, so the look-ups cannot be optimised away, and allows the
    // check below.
    std::size_t found = 0;
    for (int r = 0; r < rounds; ++r) {
        const auto start = Clock::now();
        for (TLObjectID id : ids)
            found += doc->objectWithID(id) != nullptr;
        // Milliseconds times 1e6 are nanoseconds: 2 ms over 20,000 ids is 100 ns each.
        samples.push_back(msSince(start) * 1e6 / double(ids.size()));
    }
    // A miss is only reported on stderr; the figure is still returned.
    if (found != std::size_t(ids.size()) * std::size_t(rounds))
        std::fprintf(stderr, "look-up missed objects\n");
    return median(samples);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool quick = qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1;
    const int nodes = quick ? 1000 : 10000;
    const int links = quick ? 1200 : 12000;
    const int changed = quick ? 200 : 1000;
    const int rounds = quick ? 3 : 11;

    Built big = build(nodes, links);
    TLMainDoc* doc = big.superDoc->mainDocument();
    std::printf("document: %d nodes, %d links, %d objects in all; built in %.1f ms\n", nodes,
                int(doc->featureLinks().size()), doc->objectCount(), big.buildMs);

    Built small = build(nodes / 10, links / 10);
    const double nsBig = lookupNs(big, rounds);
    const double nsSmall = lookupNs(small, rounds);
    std::printf("look-up by id: %.1f ns per look-up at %d objects, %.1f ns at %d objects\n", nsBig,
                big.superDoc->mainDocument()->objectCount(), nsSmall, small.superDoc->mainDocument()->objectCount());

    auto* notifier = static_cast<CountingNotifier*>(doc->appNotifier());
    TLSuperDocOperationStack& stack = big.superDoc->operationStack();

    // One step of `changed` node operations (a multi-object move).
    auto* move = new Compound(*big.superDoc);
    // Spreads the moved nodes evenly over the document: a stride of 10 takes nodes 0, 10, ...
    // 9990, and the quick run's stride is 5.
    for (int i = 0; i < changed; ++i)
        move->add(new MoveOperation(doc, big.nodes[std::size_t(i * (nodes / changed))]->id(), QPointF(10, -10)));
    move->setDescription(QStringLiteral("Move"));
    notifier->batches = 0;
    auto start = Clock::now();
    move->execute(false);
    const double moveDo = msSince(start);
    const int moveDoBatches = notifier->batches;
    std::vector<double> undoMs, redoMs;
    int undoBatches = 0, redoBatches = 0;
    // Undoes and redoes the last step `rounds` times, timing each and counting the batches of the last.
    auto replayRounds = [&] {
        // Each round ends with a redo, so the document is left as the step made it and the next
        // round can undo it again.
        for (int r = 0; r < rounds; ++r) {
            notifier->batches = 0;
            start = Clock::now();
            stack.undoLast();
            undoMs.push_back(msSince(start));
            undoBatches = notifier->batches;
            notifier->batches = 0;
            start = Clock::now();
            stack.redoLast();
            redoMs.push_back(msSince(start));
            redoBatches = notifier->batches;
        }
    };
    replayRounds();
    std::printf("compound move of %d nodes: do %.1f ms (%d batch), undo median %.1f ms (%d batch), redo median %.1f ms "
                "(%d batch)\n",
                changed, moveDo, moveDoBatches, median(undoMs), undoBatches, median(redoMs), redoBatches);

    // One scoped step that deletes `changed` nodes with all their links (the journal keeps them).
    QList<TLObjectID> victims;
    // The offset of 1 picks nodes 1, 11, ... 9991, none of which the move above touched.
    for (int i = 0; i < changed; ++i)
        victims.append(big.nodes[std::size_t(i * (nodes / changed) + 1)]->id());
    notifier->batches = 0;
    start = Clock::now();
    // The deletion must lie between the begin and end calls to form the single step that
    // replayRounds then undoes and redoes.
    stack.onBeginSuperDocScopedOperation();
    doc->deleteObjects(victims);
    stack.onEndSuperDocScopedOperation(QStringLiteral("Delete"));
    const double delDo = msSince(start);
    const int delDoBatches = notifier->batches;
    // Drops the move's samples, since replayRounds appends to the same vectors; the batch counts
    // are simply overwritten.
    undoMs.clear();
    redoMs.clear();
    replayRounds();
    std::printf("scoped delete of %d nodes with their links: do %.1f ms (%d batch), undo median %.1f ms (%d batch), "
                "redo median %.1f ms (%d batch)\n",
                changed, delDo, delDoBatches, median(undoMs), undoBatches, median(redoMs), redoBatches);
    return 0;
}
