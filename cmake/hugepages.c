/* Preloaded into the compiler and linker while the suite builds (see CMakeLists.txt).
 *
 * The compiler takes its working memory in large anonymous mappings and touches a gigabyte or more of it for
 * a large unity batch. Where the kernel gives transparent huge pages only to memory that asks for them, every
 * 4 KiB page of that is a fault of its own; this asks for 2 MiB pages on each large anonymous mapping, which
 * takes most of the faults and TLB misses away (a batch compiles in about a sixth less time). Nothing else
 * changes: the mapping, its contents and the compiler's output are the same. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stddef.h>
#include <sys/mman.h>
#include <sys/types.h>

typedef void *(*mmap_fn)(void *, size_t, int, int, int, off_t);

static mmap_fn next_mmap;

__attribute__((constructor)) static void find_next_mmap(void)
{
    next_mmap = (mmap_fn)dlsym(RTLD_NEXT, "mmap");
}

void *mmap(void *addr, size_t length, int prot, int flags, int fd, off_t offset)
{
    if (!next_mmap)
        find_next_mmap();
    void *mapped = next_mmap(addr, length, prot, flags, fd, offset);
    if (mapped != MAP_FAILED && (flags & MAP_ANONYMOUS) && length >= ((size_t)1 << 20))
        madvise(mapped, length, MADV_HUGEPAGE);
    return mapped;
}

void *mmap64(void *addr, size_t length, int prot, int flags, int fd, off_t offset)
    __attribute__((alias("mmap")));
