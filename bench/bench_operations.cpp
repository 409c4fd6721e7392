// Graph edit benchmark: deleting 1,000 linked transformers out of a 10,000-node chain and undoing it
// (with smart delete asked for: with many ports on both sides it reconnects nothing, so the figure is
// the deletion's own), and inserting a transformer
// into a link of a 5,000-node chain by automatic insertion, with its undo; forcing a link style down a
// 20-layer diamond (each link once, not once per path). ZYV_BENCH_QUICK=1 uses a
// tenth of the sizes. Prints medians of several rounds.
#include "benchtiming.h"
#include "operations/autoinsertoperation.h"
#include "operations/linksetstyleoperation.h"
#include "operations/objectdeleteoperation.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QtWidgets/QApplication>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

using benchtiming::Clock;
using benchtiming::median;
using benchtiming::msSince;

// A chain of `n` transformers, each linked to the next.
std::vector<TLTransformerNode*> chain(TLDoc* doc, int n)
{
    std::vector<TLTransformerNode*> nodes;
    nodes.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        nodes.push_back(doc->addTransformer(QStringLiteral("AttributeManager"), QString(), QPointF(i * 200.0, 0)));
        if (i > 0)
            doc->addFeatureLink(nodes[size_t(i) - 1]->outputs().first()->id(), nodes[size_t(i)]->inputs().first()->id());
    }
    return nodes;
}

} // namespace

int main(int argc, char** argv)
{
    // Automatic insertion makes pop-up actions, which need the GUI application.
    QApplication app(argc, argv);
    const bool quick = qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1;
    const int nodes = quick ? 1000 : 10000;
    const int removed = quick ? 100 : 1000;
    const int chainLength = quick ? 500 : 5000;
    const int rounds = 5;

    {
        TLSuperDoc sd;
        TLMainDoc* doc = sd.mainDocument();
        const std::vector<TLTransformerNode*> all = chain(doc, nodes);
        // Every tenth node: each removal reconnects its neighbours.
        QList<unsigned long long> ids;
        for (int i = 1; ids.size() < removed; i += nodes / removed)
            ids.append(all[size_t(i)]->id());
        std::vector<double> del, undo;
        for (int r = 0; r < rounds; ++r) {
            const auto t0 = Clock::now();
            auto* op = new ObjectDeleteOperation(doc, ids, false, true);
            op->execute(true);
            del.push_back(msSince(t0));
            if (doc->transformerNodes().size() != nodes - removed)
                std::printf("unexpected: %lld nodes left\n", qlonglong(doc->transformerNodes().size()));
            const auto t1 = Clock::now();
            sd.operationStack().undoLast();
            undo.push_back(msSince(t1));
            // Drop the undone step, so that every round starts from the same history.
            sd.operationStack().reset();
        }
        std::printf("delete %d of %d nodes: %.1f ms; undo: %.1f ms (medians of %d)\n", removed, nodes,
                    median(del), median(undo), rounds);
    }
    {
        TLSuperDoc sd;
        TLMainDoc* doc = sd.mainDocument();
        const std::vector<TLTransformerNode*> all = chain(doc, chainLength);
        TLFeatLink* middle = all[size_t(chainLength / 2)]->inputs().first()->connectedFeatureLinks().first();
        const unsigned long long linkId = middle->id();
        std::vector<double> insert, undo;
        for (int r = 0; r < rounds; ++r) {
            TLTransformerNode* n = doc->addTransformer(QStringLiteral("Tester"), QString(), QPointF(0, 500));
            const auto t0 = Clock::now();
            auto* op = new AutoInsertOperation(doc, n->id(), {linkId});
            op->execute(true);
            insert.push_back(msSince(t0));
            if (doc->linkWithID(linkId) || n->inputs().first()->connectedFeatureLinks().size() != 1)
                std::printf("unexpected: the link was not replaced\n");
            const auto t1 = Clock::now();
            sd.operationStack().undoLast();
            undo.push_back(msSince(t1));
            sd.operationStack().reset();
            doc->deleteObject(n->id());
        }
        std::printf("auto-insert into a %d-node chain: %.2f ms; undo: %.2f ms (medians of %d)\n", chainLength,
                    median(insert), median(undo), rounds);
    }
    {
        // A diamond of 20 layers of two transformers, each linked to both of the next layer: 76 links,
        // 71 of them downstream of the first link (itself included) along 2^18 paths. Forcing a style
        // downstream restyles each of those once.
        TLSuperDoc sd;
        TLMainDoc* doc = sd.mainDocument();
        const int layers = 20;
        std::vector<std::vector<TLTransformerNode*>> grid(static_cast<size_t>(layers), std::vector<TLTransformerNode*>());
        for (int l = 0; l < layers; ++l)
            for (int k = 0; k < 2; ++k)
                grid[size_t(l)].push_back(doc->addTransformer(QStringLiteral("AttributeManager"), QString(),
                                                              QPointF(l * 200.0, k * 100.0)));
        for (int l = 0; l + 1 < layers; ++l)
            for (TLTransformerNode* from : grid[size_t(l)])
                for (TLTransformerNode* to : grid[size_t(l) + 1])
                    doc->addFeatureLink(from->outputs().first()->id(), to->inputs().first()->id());
        const unsigned long long first =
            grid[0][0]->outputs().first()->connectedFeatureLinks().first()->id();
        const ui::core::LinkStyle style(QStringLiteral("Red"), ui::core::Colour<int>(255, 0, 0),
                                        ui::core::Colour<int>(255, 0, 0), ui::core::LinkStyle::kSolidLine,
                                        ui::core::LinkStyle::kThickWidth);
        std::vector<double> propagate, undo;
        int restyled = 0;
        for (int r = 0; r < rounds; ++r) {
            const auto t0 = Clock::now();
            auto* op = new LinkSetStyleOperation(doc, {first}, style, LinkSetStyleOperation::DownstreamForce);
            op->execute(true);
            propagate.push_back(msSince(t0));
            restyled = int(op->savedStyles().size());
            const auto t1 = Clock::now();
            sd.operationStack().undoLast();
            undo.push_back(msSince(t1));
            sd.operationStack().reset();
        }
        std::printf("force a style down a %d-layer diamond: %d links in %.2f ms; undo: %.2f ms (medians of %d)\n",
                    layers, restyled, median(propagate), median(undo), rounds);
    }
    return 0;
}
