#include "zyvtest.h"

#include "wsmodel/largeheappages.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

// The heap grown ahead in huge pages for a large workspace: the room asked for is there and marked,
// blocks taken from it hold what is written, and room already there grows nothing.
class TestLargeHeapPages : public QObject
{
    Q_OBJECT

private slots:
    void reservedRoomIsMarkedAndUsable();
};

void TestLargeHeapPages::reservedRoomIsMarkedAndUsable()
{
    if (!LargeHeapPages::available())
        QSKIP("this kernel offers no transparent huge pages");
    constexpr std::size_t room = std::size_t(64) << 20;
    // As after a document was closed: many small blocks just freed, not yet merged into the top.
    {
        std::vector<void*> small;
        for (int i = 0; i < 200000; ++i)
            small.push_back(std::malloc(96));
        for (void* block : small)
            std::free(block);
    }
    QVERIFY(LargeHeapPages::reserve(room));
    QVERIFY(mallinfo2().keepcost >= room);
    QVERIFY(LargeHeapPages::heapMarked());

    // More room than a single block the heap serves (32 MiB) can take from a top this large.
    QVERIFY(LargeHeapPages::reserve(2 * room));
    QVERIFY(mallinfo2().keepcost >= 2 * room);
    QVERIFY(LargeHeapPages::heapMarked());

    // Room that is already there: the heap does not grow again.
    const void* end = sbrk(0);
    QVERIFY(LargeHeapPages::reserve(room / 4));
    QCOMPARE(sbrk(0), end);

    std::vector<std::unique_ptr<unsigned char[]>> blocks;
    for (int i = 0; i < 800; ++i) {
        blocks.emplace_back(new unsigned char[40000]);
        std::memset(blocks.back().get(), i & 0xff, 40000);
    }
    for (int i = 0; i < 800; ++i)
        QVERIFY(blocks[i][0] == (i & 0xff) && blocks[i][39999] == (i & 0xff));
    QCOMPARE(sbrk(0), end);
    QVERIFY(LargeHeapPages::heapMarked());
}

ZYV_TEST_MAIN(TestLargeHeapPages)
#include "tst_largeheappages.moc"
