#include "zyvtest.h"

#include "canvasfixture.h"

#include "canvas/tltoplevelgraphicsitem.h"
#include "canvas/tltoplevelitemgrid.h"

using namespace canvasfixture;

// The grid of top-level items a view asks for the items in an area: after an item's area changed and
// it was marked, a look-up finds it by the area it covers now, whether that keeps it in the same cells
// (its selection shown or hidden) or takes it to others (moved).
class TestTLTopLevelItemGrid : public QObject
{
    Q_OBJECT

private slots:
    void itemFoundByTheAreaItCoversNow();
};

void TestTLTopLevelItemGrid::itemFoundByTheAreaItCoversNow()
{
    MouseCanvas c;
    TLTopLevelGraphicsItem* item = c.addSorter(QStringLiteral("A"), QPointF(40, 40));
    QVERIFY(item);
    TLTopLevelItemGrid grid(4096);
    grid.insert(item);
    const QRectF plain = TLTopLevelItemGrid::coveredArea(item);
    QVERIFY(grid.itemsIn(plain).contains(item));
    QCOMPARE(grid.filedRect(item), plain);

    // Selected, it covers its selection band too: a look-up of a spot of the band alone finds it,
    // and once the selection is gone, no longer.
    item->setSelected(true);
    const QRectF selected = TLTopLevelItemGrid::coveredArea(item);
    QVERIFY2(selected.contains(plain) && selected != plain, "the selection widens the item's area");
    const QRectF bandOnly(selected.left() + 0.5, selected.center().y(), 0.5, 0.5);
    QVERIFY(!plain.adjusted(-1, -1, 1, 1).intersects(bandOnly));
    QVERIFY(!grid.itemsIn(bandOnly).contains(item)); // not marked yet: filed as it was
    grid.markStale(item);
    QVERIFY(grid.itemsIn(bandOnly).contains(item));
    QCOMPARE(grid.filedRect(item), selected);
    item->setSelected(false);
    grid.markStale(item);
    QVERIFY(!grid.itemsIn(bandOnly).contains(item));
    QCOMPARE(grid.filedRect(item), plain);

    // Moved far away: found where it is, not where it was.
    item->setPos(item->pos() + QPointF(20000, 9000));
    grid.markStale(item);
    const QRectF moved = TLTopLevelItemGrid::coveredArea(item);
    QVERIFY(grid.itemsIn(moved).contains(item));
    QVERIFY(!grid.itemsIn(plain).contains(item));
    QCOMPARE(grid.filedRect(item), moved);
}

ZYV_TEST_MAIN(TestTLTopLevelItemGrid)
#include "tst_tltoplevelitemgrid.moc"
