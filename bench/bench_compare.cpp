// Workspace-comparison benchmark: generates a workspace of N nodes (10,000; also 1,000 and
// 20,000), saves it, loads it twice, and edits 1 % of the right side's nodes (added and deleted
// transformers, parameter edits, an attribute on a writer feature type). Then measures, as
// medians, making the comparison forms of both sides plus building the comparison (the figure
// the goal is set on), loading one side, and the heap the comparison result takes. Prints wall
// and processor time. ZYV_BENCH_QUICK=1 runs only 1,000 nodes, once.
#include "benchtiming.h"
#include "callgrindzone.h"
#include "workspacegenerator.h"
#include "workspaceedits.h"

#include "compare/superdocumentdiff.h"
#include "wsmodel/workspaceloader.h"
#include "wsmodel/workspacesaver.h"

#include <QtCore/QCoreApplication>

#include <sys/resource.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace {

using benchtiming::Clock;
using benchtiming::cpuMs;
using benchtiming::heapMiB;
using benchtiming::median;
using benchtiming::msSince;

// Gives the process's high-water mark, which never falls. A line printed by a later run()
// therefore also carries the peak of the sizes run before it.
double peakResidentMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in KiB, so 2048 becomes 2.0 MiB.
    return double(usage.ru_maxrss) / 1024;
}

// Parses the text from memory, so disk reads stay out of the load figure. Both sides get the same
// path name, and the caller owns the document.
std::unique_ptr<TLSuperDoc> loadText(const QByteArray& text)
{
    auto sd = std::make_unique<TLSuperDoc>();
    WorkspaceLoader(sd.get(), QStringLiteral("/bench/w.zqw")).loadFromBuffer(text);
    sd->setPathName(QStringLiteral("/bench/w.zqw"), false);
    return sd;
}

void run(int nodes, int rounds)
{
    WorkspaceShape shape;
    shape.nodes = nodes;
    // Multiplying first matters in integer arithmetic: 1000 * 6 / 5 is 1200, whereas 6 / 5 on its
    // own would be 1.
    shape.links = nodes * 6 / 5;
    // The floor of 4 applies below 2,500 nodes: 1,000 nodes give 4 datasets, 10,000 give 20.
    shape.datasets = std::max(4, nodes / 500);
    TLSuperDoc original;
    WorkspaceGenerator::generate(original, shape);
    const QByteArray text = WorkspaceSaver::workspaceText(&original);

    std::vector<double> loadWall, loadCpu, compareWall, compareCpu;
    double resultMiB = 0;
    int changes = 0;
    for (int round = 0; round < rounds; ++round) {
        auto start = Clock::now();
        double cpu = cpuMs();
        // Only this load is timed; the right side is loaded and edited after both load figures are
        // stored.
        std::unique_ptr<TLSuperDoc> before = loadText(text);
        loadWall.push_back(msSince(start));
        loadCpu.push_back(cpuMs() - cpu);
        std::unique_ptr<TLSuperDoc> after = loadText(text);
        editOnePercent(*after, nodes);

        // Read once both documents exist and the edits are made, so the difference taken below
        // leaves their own heap out.
        const double heapBefore = heapMiB();
        start = Clock::now();
        cpu = cpuMs();
        {
            benchtiming::CallgrindZone zone("forms");
            for (TLDoc* d : before->documents())
                d->generateDiffForm();
            for (TLDoc* d : after->documents())
                d->generateDiffForm();
        }
        // The clock is not restarted here, so the compare figure below includes this time.
        const double formsMs = msSince(start);
        // Held in an optional so that the zone can end before the clock is read while diff stays
        // in scope for the heap reading and the counts.
        std::optional<benchtiming::CallgrindZone> zone(std::in_place, "compare");
        const ui::wksp::diff::SuperDocumentDiff diff(std::in_place_type<ui::wksp::diff::Workspace>, *before, *after);
        zone.reset();
        compareWall.push_back(msSince(start));
        compareCpu.push_back(cpuMs() - cpu);
        // Has to be read while diff is alive. Each round overwrites it, so the printed value is
        // the last round's and not a median.
        resultMiB = heapMiB() - heapBefore;
        changes = ui::wksp::diff::countInDoc(ui::wksp::diff::getPrimaryDocument(diff), ui::wksp::diff::kAllChanges);
        // Printed after the round's figures are taken, so the counting and output don't enter
        // them.
        if (round == 0 && qEnvironmentVariableIntValue("ZYV_BENCH_DETAIL") == 1) {
            using namespace ui::wksp::diff;
            const auto m = kAllChanges;
            std::printf("  document forms %.1f ms of %.1f ms\n", formsMs, compareWall.back());
            std::printf(
                "  transformers %d, junctions %d, readers %d/%d, writers %d/%d, links %d, meta %d, user %d, loops %d\n",
                getTransformers(diff).count(m), getJunctions(diff).count(m), getReaderDatasets(diff).count(m),
                getReaderRecords(diff).count(m), getWriterDatasets(diff).count(m), getWriterRecords(diff).count(m),
                getLinks(diff).count(m), getMetaParameters(diff).count(m), getUserGlobalParameters(diff).count(m),
                getLoopNodes(diff).count(m));
        }
    }
    std::printf("%6d nodes: forms+comparison median %.1f ms wall, %.1f ms cpu; load one side %.1f ms wall, "
                "%.1f ms cpu; %d changes; forms and result %.1f MiB; peak resident %.0f MiB\n",
                nodes, median(compareWall), median(compareCpu), median(loadWall), median(loadCpu), changes, resultMiB,
                peakResidentMiB());
    // Shows each size's line as soon as it is ready, even when the output goes to a pipe.
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool quick = qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1;
    // Takes precedence over the quick mode. An unset or non-numeric variable reads as 0 and falls
    // through to the sizes below.
    if (const int nodes = qEnvironmentVariableIntValue("ZYV_BENCH_NODES"); nodes > 0) {
        run(nodes, 1); // one size, once (for profiling)
        return 0;
    }
    if (quick) {
        run(1000, 1);
        return 0;
    }
    // Ascending order keeps the peak resident figure useful, since a larger size run first would
    // hide the peaks of the smaller ones.
    run(1000, 5);
    run(10000, 5);
    run(20000, 3);
    return 0;
}
