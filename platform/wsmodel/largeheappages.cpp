#include "largeheappages.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#define ZYV_LARGE_HEAP_PAGES 1
#endif

namespace {

#ifdef ZYV_LARGE_HEAP_PAGES

constexpr int kMmapThreshold = 32 << 20;     // the C library's largest
constexpr int kTrimThreshold = 1 << 30;
constexpr int kDefaultTopPad = 128 * 1024;   // the C library's default
constexpr std::size_t kMostReserved = std::size_t(512) << 20;
// Blocks from free space elsewhere in the heap do not grow it: a bounded number are tried.
constexpr std::size_t kMostProbes = 24;

// The address ranges of the heap's mappings ("[heap]" in the process's map).
template <class Visit>
void forEachHeapMapping(Visit visit)
{
    FILE* maps = std::fopen("/proc/self/maps", "r");
    if (!maps)
        return;
    char line[512];
    while (std::fgets(line, sizeof line, maps)) {
        if (!std::strstr(line, "[heap]"))
            continue;
        unsigned long start = 0;
        unsigned long end = 0;
        if (std::sscanf(line, "%lx-%lx", &start, &end) == 2 && end > start)
            visit(start, end);
    }
    std::fclose(maps);
}

#endif

} // namespace

bool LargeHeapPages::available()
{
#ifdef ZYV_LARGE_HEAP_PAGES
    QFile mode(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    if (!mode.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = mode.readAll();
    return text.contains("[always]") || text.contains("[madvise]");
#else
    return false;
#endif
}

bool LargeHeapPages::heapMarked()
{
#ifdef ZYV_LARGE_HEAP_PAGES
    // The kernel lists "hg" among the flags of a mapping marked for huge pages.
    // Files under /proc report no size: read to the end rather than asking where it is.
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return false;
    bool inHeap = false;
    bool seenHeap = false;
    const QList<QByteArray> lines = smaps.readAll().split('\n');
    for (const QByteArray& line : lines) {
        if (!line.isEmpty() && ((line[0] >= '0' && line[0] <= '9') || (line[0] >= 'a' && line[0] <= 'f'))
            && line.contains('-') && !line.startsWith("VmFlags")) {
            inHeap = line.contains("[heap]");
            continue;
        }
        if (inHeap && line.startsWith("VmFlags:")) {
            seenHeap = true;
            if (!line.simplified().split(' ').contains("hg"))
                return false;
        }
    }
    return seenHeap;
#else
    return false;
#endif
}

bool LargeHeapPages::reserve(std::size_t bytes)
{
#ifdef ZYV_LARGE_HEAP_PAGES
    // Only the main thread's allocations come from the heap that grows by break.
    const QCoreApplication* app = QCoreApplication::instance();
    if (!available() || (app && QThread::currentThread() != app->thread()))
        return false;
    static const bool tuned = [] {
        mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
        mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
        return true;
    }();
    Q_UNUSED(tuned);
    bytes = std::min(bytes, kMostReserved);
    // The free room at the heap's top (small freed blocks not yet merged into it do not count);
    // when it is short, blocks of the largest size the heap serves, taken until the free room is
    // used up, make the heap grow by the requested pad. They are only reserved, never written.
    const std::size_t top = mallinfo2().keepcost;
    if (top < bytes) {
        mallopt(M_TOP_PAD, int(bytes));
        const void* end = sbrk(0);
        const std::size_t step = kMmapThreshold - 64 * 1024;
        std::vector<void*> probes;
        probes.reserve(kMostProbes);
        while (probes.size() < kMostProbes && sbrk(0) == end) {
            void* probe = std::malloc(step);
            if (!probe)
                break;
            probes.push_back(probe);
        }
        for (void* probe : probes)
            std::free(probe);
        mallopt(M_TOP_PAD, kDefaultTopPad);
    }
    bool marked = false;
    forEachHeapMapping([&marked](unsigned long start, unsigned long end) {
        marked = madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE) == 0 || marked;
    });
    return marked;
#else
    Q_UNUSED(bytes);
    return false;
#endif
}
