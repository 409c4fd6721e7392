#include "zyvtest.h"

#include "canvasfixture.h"

#include "canvas/tlgraphicsscene.h"
#include "canvas/tlhighlightitem.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "canvas/tltoplevelitemgrid.h"
#include "platform/wsmodel/tltransformernode.h"

#include <algorithm>

using namespace canvasfixture;

// The grid of top-level items a view asks for the items in an area: after an item's area changed and
// it was marked, a look-up finds it by the area it covers now, whether that keeps it in the same cells
// (its selection shown or hidden) or takes it to others (moved).
class TestTLTopLevelItemGrid : public QObject
{
    Q_OBJECT

private slots:
    void itemFoundByTheAreaItCoversNow();
    void selectedItemChangedFoundByItsBandNow_data();
    void selectedItemChangedFoundByItsBandNow();
    void manyLeaveAtOnce();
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

// The scene's own grid, marked by the scene: a node changed while selected (its size, its place, the
// comparison outline around its band) is found by its band where the
// band reaches now, and once the selection is cleared, by its own area. The band's bounds are those of
// the band it draws now, not what it measured before the change.
void TestTLTopLevelItemGrid::selectedItemChangedFoundByItsBandNow_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<double>("reach"); // how much further right the band reaches at least
    QTest::newRow("resized") << QStringLiteral("resized") << 50.0;
    QTest::newRow("moved") << QStringLiteral("moved") << 50.0;
    QTest::newRow("outlined") << QStringLiteral("outlined") << 1.0;
}

void TestTLTopLevelItemGrid::selectedItemChangedFoundByItsBandNow()
{
    QFETCH(QString, change);
    QFETCH(double, reach);
    MouseCanvas c;
    TLTransformerNode* node = c.d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("A"), QPointF(40, 40));
    flush(c.d.notifier());
    TLTopLevelGraphicsItem* item = c.top(node);
    QVERIFY(item);
    auto* scene = qobject_cast<TLGraphicsScene*>(item->scene());
    QVERIFY(scene);
    const auto found = [&](const QRectF& spot) { return scene->topLevelItemsNear(spot).contains(item); };
    // A spot of the area's right edge, inside the band when selected.
    const auto rightEdge = [](const QRectF& area) { return QRectF(area.right() - 0.5, area.center().y(), 0.25, 0.25); };
    QVERIFY(found(TLTopLevelItemGrid::coveredArea(item)));

    item->setSelected(true);
    auto* band = dynamic_cast<TLHighlightItem*>(item->highlightItem());
    QVERIFY(band && band->isShown());
    // What the band draws now, with its width around it.
    const auto drawn = [band] {
        const double w = band->highlightWidth();
        return band->mapRectToScene(band->shape().boundingRect().adjusted(-w, -w, w, w));
    };
    const QRectF before = TLTopLevelItemGrid::coveredArea(item);
    QCOMPARE(band->sceneBoundingRect(), drawn());
    QVERIFY(found(rightEdge(before)));

    if (change == QLatin1String("resized"))
        node->setSize(QSizeF(item->sceneBoundingRect().width() + 120, node->size().height()));
    else if (change == QLatin1String("moved"))
        item->setPos(item->pos() + QPointF(300, 0));
    else {
        // Marked as changed in a comparison: the selection then shows over the comparison's outline.
        item->setDiffHighlight(TLObjProps::DiffModification);
        item->showSelection(true);
        QVERIFY(band->hasOutline());
    }
    flush(c.d.notifier());
    QCOMPARE(band->sceneBoundingRect(), drawn());
    const QRectF now = TLTopLevelItemGrid::coveredArea(item);
    QVERIFY2(now.right() >= before.right() + reach, "the change takes the band's right edge further right");
    QVERIFY(now.contains(drawn()));
    QVERIFY(found(rightEdge(now)));
    if (change == QLatin1String("moved"))
        QVERIFY(!found(QRectF(before.left() + 0.5, before.center().y(), 0.25, 0.25)));

    // Its selection cleared: the band's spot is left, the item's own area found where it is now.
    item->setSelected(false);
    item->clearDiffHighlight();
    const QRectF plain = TLTopLevelItemGrid::coveredArea(item);
    QVERIFY(plain.right() < now.right());
    QVERIFY(!found(rightEdge(now)));
    QVERIFY(found(rightEdge(plain)));
    QVERIFY(found(QRectF(plain.left() + 0.5, plain.center().y(), 0.25, 0.25)));
}

// Many items leaving at once (a deletion of many) leave every cell they shared with those that stay,
// filed or still stale, spanning many cells or not; an item named twice or not filed changes nothing.
void TestTLTopLevelItemGrid::manyLeaveAtOnce()
{
    MouseCanvas c;
    QList<TLTopLevelGraphicsItem*> items;
    for (int i = 0; i < 12; ++i)
        items.append(c.addSorter(QStringLiteral("S%1").arg(i), QPointF((i % 4) * 150.0, (i / 4) * 90.0)));
    TLTopLevelGraphicsItem* outside = c.addSorter(QStringLiteral("Outside"), QPointF(-900, 0));
    TLTopLevelItemGrid grid(100); // cells smaller than the items: each is filed in several
    for (TLTopLevelGraphicsItem* item : std::as_const(items))
        grid.insert(item);
    QRectF all;
    for (TLTopLevelGraphicsItem* item : std::as_const(items))
        all |= TLTopLevelItemGrid::coveredArea(item);
    QCOMPARE(grid.itemsIn(all).size(), 12);
    // One spanning more cells than are filed, one stale (moved, not looked up since).
    items[5]->setPos(items[5]->pos() + QPointF(0, 2000));
    grid.markStale(items[5]);
    TLTopLevelItemGrid wide(1);
    wide.insert(items[0]);
    wide.insert(items[1]);
    QCOMPARE(wide.itemsIn(all).size(), 2);

    const QList<TLTopLevelGraphicsItem*> leaving{items[0], items[2], items[5], items[7], items[2], outside, items[9]};
    grid.remove(leaving);
    wide.remove(leaving);
    QCOMPARE(grid.size(), 7);
    QCOMPARE(wide.size(), 1);
    QCOMPARE(wide.itemsIn(all), QList<TLTopLevelGraphicsItem*>{items[1]});
    QVERIFY(!grid.contains(items[5]) && grid.contains(items[6]));
    QList<TLTopLevelGraphicsItem*> found = grid.itemsIn(all.united(TLTopLevelItemGrid::coveredArea(items[5])));
    std::sort(found.begin(), found.end());
    QList<TLTopLevelGraphicsItem*> staying{items[1], items[3], items[4], items[6], items[8], items[10], items[11]};
    std::sort(staying.begin(), staying.end());
    QCOMPARE(found, staying);
    for (TLTopLevelGraphicsItem* item : std::as_const(staying))
        QCOMPARE(grid.itemsIn(TLTopLevelItemGrid::coveredArea(item)).contains(item), true);
    // Those that left may come back.
    grid.insert(items[2]);
    QVERIFY(grid.itemsIn(TLTopLevelItemGrid::coveredArea(items[2])).contains(items[2]));
}

ZYV_TEST_MAIN(TestTLTopLevelItemGrid)
#include "tst_tltoplevelitemgrid.moc"
