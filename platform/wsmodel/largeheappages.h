// Heap memory in large pages while a big workspace is read and shown.
//
// Opening a large workspace allocates a few hundred megabytes in small blocks; each 4 KiB page the
// heap grows into costs a page fault on first touch, which on a virtual machine made up about a
// quarter of the open. The heap is grown ahead by the room the open will use and marked for the
// kernel's transparent huge pages, so that it faults in 2 MiB at a time. The C library is told to
// keep that room (no trimming of the heap's top, whose regrowth would not carry the mark) and to
// serve blocks up to 32 MiB from the heap, as its own adaptive threshold ends up doing.
//
// Linux with the GNU C library only; elsewhere, when the kernel offers no transparent huge pages,
// or when the heap cannot grow by break (it then grows by mapping, unmarked), nothing is marked and
// reserve() answers false. Memory use stays the same apart from the rounding to whole large pages.
#pragma once

#include <cstddef>

class LargeHeapPages
{
public:
    // Grows the heap so that at least `bytes` more can be allocated without growing it again, and
    // marks the whole heap for huge pages. True when the heap is marked.
    static bool reserve(std::size_t bytes);
    // Whether the kernel offers transparent huge pages to a process that asks for them.
    static bool available();
    // Whether the heap's mappings are marked for huge pages.
    static bool heapMarked();
};
