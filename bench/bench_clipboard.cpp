// Clipboard benchmark: a 1,000-node clip (links, two datasets, user parameters) copied from one
// generated workspace and pasted into a generated 10,000-node workspace; the figures are the copy, the
// paste, and the undo and redo of the paste, with the heap the paste step keeps. ZYV_BENCH_QUICK=1 uses
// a tenth of the sizes. Prints medians of several rounds.
#include "benchtiming.h"
#include "document/clipboardmgr.h"
#include "operations/pasteoperation.h"
#include "workspacegenerator.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QtCore/QMimeData>
#include <QtWidgets/QApplication>

#include <cstdio>
#include <memory>

using benchtiming::Clock;
using benchtiming::median;
using benchtiming::msSince;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool quick = qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1;
    const int clipNodes = quick ? 100 : 1000;
    const int targetNodes = quick ? 1000 : 10000;
    const int rounds = 5;

    // The source: a small workspace whose every node goes on the clip.
    WorkspaceShape sourceShape;
    sourceShape.nodes = clipNodes;
    sourceShape.links = clipNodes * 6 / 5;
    sourceShape.datasets = 2;
    sourceShape.featureTypesPerDataset = 10;
    sourceShape.customTransformers = 0;
    sourceShape.bookmarks = 0;
    sourceShape.annotations = 0;
    TLSuperDoc source;
    WorkspaceGenerator::generate(source, sourceShape);
    QList<unsigned long long> ids;
    for (TLObject* o : source.mainDocument()->topLevelObjects())
        ids.append(o->id());

    WorkspaceShape targetShape;
    targetShape.nodes = targetNodes;
    targetShape.links = targetNodes * 6 / 5;
    TLSuperDoc target;
    WorkspaceGenerator::generate(target, targetShape);
    TLMainDoc* main = target.mainDocument();

    std::vector<double> copy, paste, undo, redo, undoRedo;
    QByteArray xml, header;
    double stepMiB = 0;
    for (int r = 0; r < rounds; ++r) {
        auto t = Clock::now();
        std::unique_ptr<QMimeData> mime(ClipboardMgr::getMimeData(source.mainDocument(), ids, {}, false));
        copy.push_back(msSince(t));
        xml = mime->data(kWorkspaceMimeData);
        header = mime->data(kTLHeaderMimeData);

        const double heapBefore = benchtiming::heapMiB();
        t = Clock::now();
        auto* op = new PasteOperation(main, xml, header, QPointF(0, 0));
        op->execute(true);
        paste.push_back(msSince(t));
        t = Clock::now();
        target.operationStack().undoLast();
        undo.push_back(msSince(t));
        const auto t2 = Clock::now();
        target.operationStack().redoLast();
        redo.push_back(msSince(t2));
        undoRedo.push_back(msSince(t));
        stepMiB = benchtiming::heapMiB() - heapBefore;
        target.operationStack().undoLast();
        target.operationStack().reset();
    }
    std::printf("clip of %d nodes (%lld bytes) into %d nodes: copy %.1f ms, paste %.1f ms, undo %.1f ms, redo %.1f ms,"
                " undo + redo %.1f ms (medians of %d); heap kept by the pasted step %.1f MiB\n",
                clipNodes, qlonglong(xml.size()), targetNodes, median(copy), median(paste), median(undo), median(redo),
                median(undoRedo), rounds, stepMiB);
    return 0;
}
