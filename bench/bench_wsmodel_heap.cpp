// Workspace-model memory benchmark: generates the large workspace of bench_wsmodel_zqw (10,000
// nodes and 12,000 links; a tenth with ZYV_BENCH_QUICK=1), saves it to memory, and reports the heap
// the loaded workspace holds (glibc's count of bytes in use, before and after loading) and how much
// of it goes to each transformer. The transformers of the generated workspace are not in the
// catalogue, so each holds an unavailable configuration with its values.
#include "benchtiming.h"
#include "workspacegenerator.h"

#include "wsmodel/workspaceloader.h"
#include "wsmodel/workspacesaver.h"

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <memory>

namespace {

double heapInUseMiB()
{
    malloc_trim(0);
    return double(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool quick = qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1;
    WorkspaceShape shape;
    if (quick) {
        shape.nodes /= 10;
        shape.links /= 10;
    }
    QByteArray text;
    int transformers = 0;
    {
        TLSuperDoc source;
        WorkspaceGenerator::generate(source, shape);
        transformers = int(source.mainDocument()->transformerNodes().size());
        text = WorkspaceSaver::workspaceText(&source);
    }
    const double before = heapInUseMiB();
    auto loaded = std::make_unique<TLSuperDoc>();
    WorkspaceLoader loader(loaded.get(), QStringLiteral("large.zqw"));
    const auto start = benchtiming::Clock::now();
    loader.loadFromBuffer(text);
    const double ms = benchtiming::msSince(start);
    if (!loader.errorString().isEmpty()) {
        std::fprintf(stderr, "load failed: %s\n", qPrintable(loader.errorString()));
        return 1;
    }
    const double after = heapInUseMiB();
    std::printf("workspace: %d nodes, %d transformers, file %.1f MiB; loaded in %.0f ms\n", shape.nodes, transformers,
                double(text.size()) / (1024.0 * 1024.0), ms);
    std::printf("heap after load: %.1f MiB held by the loaded workspace (%.0f bytes a transformer on average "
                "of the whole)\n",
                after - before, (after - before) * 1024.0 * 1024.0 / std::max(1, transformers));
    loaded.reset();
    std::printf("heap after closing it: %.1f MiB left above the level before loading\n", heapInUseMiB() - before);
    return 0;
}
