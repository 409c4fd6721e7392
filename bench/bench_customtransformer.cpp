// Custom transformer benchmark: 1,000 linked transformers of a 10,000-node generated workspace made
// into a custom transformer in one step, then undone and redone; checks that the undo gives back the
// same workspace text. ZYV_BENCH_QUICK=1 takes 100 of 1,000. Prints medians in ms.
#include "benchtiming.h"
#include "workspacegenerator.h"

#include "operations/customtransformercreatefromselectionoperation.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/workspacesaver.h"

#include <QApplication>

#include <cstdio>
#include <vector>

using benchtiming::Clock;
using benchtiming::median;
using benchtiming::msSince;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool quick = qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1;
    WorkspaceShape shape;
    shape.nodes = quick ? 1000 : 10000;
    shape.links = shape.nodes * 6 / 5;
    const int selected = quick ? 100 : 1000;
    const int rounds = quick ? 3 : 5;
    TLSuperDoc sd;
    WorkspaceGenerator::generate(sd, shape);
    TLDoc* doc = sd.mainDocument();
    // A run of consecutive transformers of the generator's chain.
    QList<unsigned long long> ids;
    for (TLTransformerNode* t : doc->transformerNodes()) {
        if (ids.size() >= selected)
            break;
        if (t->name().startsWith(QLatin1Char('T')))
            ids.append(t->id());
    }
    const QByteArray before = WorkspaceSaver::workspaceText(&sd);
    std::vector<double> make, undo, redo;
    bool same = true;
    for (int r = 0; r < rounds; ++r) {
        auto start = Clock::now();
        auto* op = new CustomTransformerCreateFromSelectionOperation(
            doc, false, {{QStringLiteral("TITLE"), QStringLiteral("Bench%1").arg(r)}}, ids);
        op->execute(true);
        make.push_back(msSince(start));
        start = Clock::now();
        sd.operationStack().undoLast();
        undo.push_back(msSince(start));
        same = same && WorkspaceSaver::workspaceText(&sd) == before;
        start = Clock::now();
        sd.operationStack().redoLast();
        redo.push_back(msSince(start));
        sd.operationStack().undoLast();
        sd.operationStack().reset();
    }
    std::printf("custom transformer from %lld of %d nodes: create %.1f ms, undo %.1f ms, redo %.1f ms; undo gives "
                "the same workspace: %s (medians of %d)\n",
                qlonglong(ids.size()), shape.nodes, median(make), median(undo), median(redo), same ? "yes" : "NO",
                rounds);
    return 0;
}
