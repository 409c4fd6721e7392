// Workspace-file benchmark: generates a large workspace (10,000 nodes and 12,000 links with
// feature types, attributes, parameters, user parameters, custom transformers, bookmarks and
// annotations; a tenth of that with ZYV_BENCH_QUICK=1), then measures saving and loading it, in
// memory and through a file, and the memory the loaded workspace takes. Then it loads the
// pathological shapes (one long line, wide feature types, many datasets, an element flood) and
// compares their time per MB with the generated workspace's. Prints medians. For profiling,
// ZQW_BENCH_LOADS=n or ZQW_BENCH_SAVES=n only loads or saves n times (ZQW_BENCH_SAVE_LOADED=1: a loaded
// copy), each in a callgrind step "load" or "save" (callgrindzone.h).
#include "benchtiming.h"
#include "callgrindzone.h"
#include "workspacegenerator.h"
#include "zqwpathologicalshapes.h"

#include "wsmodel/workspaceloader.h"
#include "wsmodel/workspaceloaderexception.h"
#include "wsmodel/workspacesaver.h"
#include "wsmodel/zqwloader.h"
#include "wsmodel/zqwxmlreader.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using benchtiming::Clock;
using benchtiming::median;
using benchtiming::msSince;

// Processor time of this thread, in ms.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Heap memory in use, in MiB.
double heapMiB()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024 * 1024);
}

// Resident memory of the process in MiB.
double residentMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096.0 / (1024 * 1024) : 0;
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
        shape.datasets /= 2;
    }
    const int rounds = quick ? 3 : 9;

    TLSuperDoc source;
    auto start = Clock::now();
    WorkspaceGenerator::generate(source, shape);
    const TLMainDoc* main = source.mainDocument();
    std::printf("workspace: %d nodes, %d links, %d objects with components, %d documents; generated in %.0f ms\n",
                int(main->allNodes().size()), int(main->featureLinks().size()), main->objectCount(),
                int(source.documents().size()), msSince(start));

    // For a look at the text the figures are measured on.
    if (const QString out = qEnvironmentVariable("ZQW_BENCH_WRITE"); !out.isEmpty()) {
        QFile file(out);
        if (!file.open(QIODevice::WriteOnly) || file.write(WorkspaceSaver::workspaceText(&source)) < 0)
            return 1;
        return 0;
    }
    // For profiling: only load (or only save), the given number of times.
    if (const int loads = qEnvironmentVariableIntValue("ZQW_BENCH_LOADS")) {
        const QByteArray text = WorkspaceSaver::workspaceText(&source);
        for (int i = 0; i < loads; ++i) {
            TLSuperDoc sd;
            start = Clock::now();
            const double cpu = cpuMs();
            {
                benchtiming::CallgrindZone zone("load");
                WorkspaceLoader(&sd, QStringLiteral("large.zqw")).loadFromBuffer(text);
            }
            std::printf("load %.1f ms (cpu %.1f ms)\n", msSince(start), cpuMs() - cpu);
        }
        return 0;
    }
    // ZQW_BENCH_SAVE_LOADED=1 saves a copy loaded from the generated workspace's text instead.
    if (const int saves = qEnvironmentVariableIntValue("ZQW_BENCH_SAVES")) {
        TLSuperDoc loaded;
        TLSuperDoc* saved = &source;
        if (qEnvironmentVariableIntValue("ZQW_BENCH_SAVE_LOADED") == 1) {
            WorkspaceLoader(&loaded, QStringLiteral("large.zqw")).loadFromBuffer(WorkspaceSaver::workspaceText(&source));
            saved = &loaded;
        }
        for (int i = 0; i < saves; ++i) {
            start = Clock::now();
            const double cpu = cpuMs();
            QByteArray text;
            {
                benchtiming::CallgrindZone zone("save");
                text = WorkspaceSaver::workspaceText(saved);
            }
            std::printf("save %.1f ms (cpu %.1f ms)\n", msSince(start), cpuMs() - cpu);
        }
        return 0;
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.zqw"));
    std::vector<double> saveMemory, saveFile, loadMemory, loadFile;
    QByteArray text;
    for (int r = 0; r < rounds; ++r) {
        start = Clock::now();
        text = WorkspaceSaver::workspaceText(&source);
        saveMemory.push_back(msSince(start));
        start = Clock::now();
        if (!WorkspaceSaver(&source, path).save())
            return 1;
        saveFile.push_back(msSince(start));
    }
    std::printf("file: %.1f MiB\n", double(text.size()) / (1024 * 1024));
    std::printf("save: median %.1f ms to memory, %.1f ms to a file (atomic)\n", median(saveMemory), median(saveFile));
    {
        // The same text from a workspace loaded from it: its objects lie in the order they are saved in,
        // where the generated one's lie among what generating it left behind.
        TLSuperDoc loaded;
        WorkspaceLoader(&loaded, path).loadFromBuffer(text);
        std::vector<double> saveLoaded;
        for (int r = 0; r < rounds; ++r) {
            start = Clock::now();
            const QByteArray again = WorkspaceSaver::workspaceText(&loaded);
            saveLoaded.push_back(msSince(start));
        }
        std::printf("save of the loaded workspace: min %.1f / median %.1f / max %.1f ms to memory "
                    "(generated: min %.1f / max %.1f ms)\n",
                    *std::min_element(saveLoaded.begin(), saveLoaded.end()), median(saveLoaded),
                    *std::max_element(saveLoaded.begin(), saveLoaded.end()),
                    *std::min_element(saveMemory.begin(), saveMemory.end()),
                    *std::max_element(saveMemory.begin(), saveMemory.end()));
    }

    for (int r = 0; r < rounds; ++r) {
        {
            TLSuperDoc sd;
            start = Clock::now();
            WorkspaceLoader(&sd, path).loadFromBuffer(text);
            loadMemory.push_back(msSince(start));
        }
        TLSuperDoc fromFile;
        start = Clock::now();
        if (!WorkspaceLoader(&fromFile, path).loadFile(true, false, -1))
            return 1;
        loadFile.push_back(msSince(start));
    }
    std::printf("load: median %.1f ms from memory, %.1f ms from the file\n", median(loadMemory), median(loadFile));

    // Pathological shapes, per MB against the generated workspace.
    const double baseMs = median(loadMemory);
    const double baseMB = double(text.size()) / (1024 * 1024);
    std::printf("shapes: the generated workspace loads at %.1f ms/MB\n", baseMs / baseMB);
    auto shapes = zqwshapes::loadable(quick ? 0.1 : 1.0);
    shapes.append({"flood of unknown elements (refused)", zqwshapes::elementFlood(quick ? 1000000 : 10000000)});
    for (const auto& [name, shapeText] : shapes) {
        std::vector<double> times;
        QString outcome = QStringLiteral("loaded");
        for (int r = 0; r < std::min(rounds, 5); ++r) {
            TLSuperDoc sd;
            start = Clock::now();
            try {
                WorkspaceLoader(&sd, QStringLiteral("shape.zqw")).loadFromBuffer(shapeText);
            } catch (const WorkspaceLoaderException& e) {
                outcome = e.reason();
            }
            times.push_back(msSince(start));
        }
        const double mb = double(shapeText.size()) / (1024 * 1024);
        std::printf("shape \"%s\": %.2f MB, median %.1f ms, %.1f ms/MB (%.2f x the generated workspace); %s\n", name,
                    mb, median(times), median(times) / mb, (median(times) / mb) / (baseMs / baseMB),
                    qPrintable(outcome));
    }

    // Memory of the element tree of a flood of known, empty elements, per byte of text (the reader
    // reserves nothing per element; unknown names stop it at the first one).
    {
        QByteArray flood = "<workspace>";
        const int count = quick ? 200000 : 2000000;
        flood.reserve(count * 7 + 32);
        for (int i = 0; i < count; ++i)
            flood += "<prop/>";
        flood += "</workspace>";
        ZQWXmlReader::Limits limits;
        limits.elementNames = &ZQWLoader::elementNames();
        ZQWXmlReader reader(QStringLiteral("flood"));
        reader.setLimits(limits);
        const double heapBefore = heapMiB();
        start = Clock::now();
        const ZQWElement tree = reader.read(flood);
        const double ms = msSince(start);
        const double grown = heapMiB() - heapBefore;
        std::printf("flood of %d known elements: %.1f MB of text, read in %.0f ms, tree %.1f MiB (%.1f bytes per byte)\n",
                    count, double(flood.size()) / (1024 * 1024), ms, grown,
                    grown * 1024 * 1024 / double(flood.size()));
    }

    text.clear();
    text.squeeze();
    const double before = heapMiB();
    {
        auto loaded = std::make_unique<TLSuperDoc>();
        WorkspaceLoader(loaded.get(), path).loadFile(true, false, -1);
        const double after = heapMiB();
        std::printf("memory: the loaded workspace takes %.1f MiB of heap (process resident: %.1f MiB)\n",
                    after - before, residentMiB());
        text = WorkspaceSaver::workspaceText(&source);
        if (WorkspaceSaver::workspaceText(loaded.get()) != text)
            std::printf("warning: saving the loaded workspace did not give the same text\n");
    }
    return 0;
}
