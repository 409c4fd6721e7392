/*
 * Compares RectGridIndex with a plain scan over the same rectangles, first on random data and then
 * on hand-picked edge cases. Queries come in an open form, where the insides must overlap, and a
 * closed form, where a shared edge or point is enough. Rectangles are known by their insertion
 * number, and a limit n restricts a query to numbers 0 to n - 1.
 */
#include "zyvtest.h"

#include "operations/rectgridindex.h"

#include <QRandomGenerator>

#include <algorithm>
#include <vector>

// The index must answer exactly what looking at every rectangle answers: the push and the collapse's
// conflict test rely on it to give the same layout as a plain scan.
class TestRectGridIndex : public QObject
{
    Q_OBJECT

private slots:
    void answersAsAScanDoes_data();
    void answersAsAScanDoes();
    void edgesAndPoints_data();
    void edgesAndPoints();
    void limitsToTheFirstRectangles();
};

namespace {

// Document-style rectangles (negative heights) of every size class the canvas has: small nodes,
// boxes larger than a cell, lines and points of no size, and a few far larger than the grid.
QRectF gridIndexRandomRect(QRandomGenerator& random, double spread)
{
    const double x = random.bounded(spread) - spread / 2;
    const double y = random.bounded(spread) - spread / 2;
    // Values 4 and 5 both fall to the default, so about a third of the rectangles are node-sized
    // boxes.
    switch (random.bounded(6)) {
    case 0:
        return QRectF(x, y, 0, 0);
    case 1:
        return QRectF(x, y, random.bounded(300.0), 0);
    case 2:
        // Adding 1 to each extent keeps these boxes from having no size, which the first two cases
        // cover.
        return QRectF(x, y, random.bounded(900.0) + 1, -random.bounded(700.0) - 1);
    case 3:
        // One in twenty of this case, or about 1 in 120 overall, is huge; the rest are 40 by 40.
        return random.bounded(20) == 0 ? QRectF(x, y, 1e7, -1e7) : QRectF(x, y, 40, -40);
    default:
        return QRectF(x, y, random.bounded(140.0) + 1, -random.bounded(40.0) - 1);
    }
}

// Unlike QRectF::intersects, this counts touching edges and rectangles of no size. Both arguments
// must be normalized, or top and bottom would be swapped.
bool gridIndexShareAPoint(const QRectF& a, const QRectF& b)
{
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() && b.top() <= a.bottom();
}

} // namespace

void TestRectGridIndex::answersAsAScanDoes_data()
{
    QTest::addColumn<double>("cellSize");
    QTest::addColumn<double>("spread");
    QTest::addColumn<int>("count");
    QTest::newRow("crowded, small cells") << 16.0 << 2000.0 << 400;
    QTest::newRow("sparse, usual cells") << 256.0 << 20000.0 << 400;
    QTest::newRow("one cell holds all") << 1e6 << 3000.0 << 200;
}

void TestRectGridIndex::answersAsAScanDoes()
{
    QFETCH(double, cellSize);
    QFETCH(double, spread);
    QFETCH(int, count);
    // A fixed seed gives the same rectangles and probes on every run, so a failure can be
    // repeated.
    QRandomGenerator random(20261217);
    RectGridIndex index(cellSize);
    std::vector<QRectF> rects;
    for (int i = 0; i < count; ++i) {
        rects.push_back(gridIndexRandomRect(random, spread).normalized());
        // insert must return the running number, because the scan's results are lists of these
        // same numbers.
        QCOMPARE(index.insert(rects.back()), i);
    }
    for (int q = 0; q < 300; ++q) {
        const QRectF probe = gridIndexRandomRect(random, spread);
        const QRectF p = probe.normalized();
        // Every third probe has no limit. The others draw from 0 to count inclusive, so looking at
        // nothing and at everything can both occur.
        const int limit = q % 3 == 0 ? -1 : random.bounded(count + 1);
        const int end = limit < 0 ? count : limit;
        std::vector<int> open, closed;
        for (int i = 0; i < end; ++i) {
            if (p.intersects(rects[std::size_t(i)]))
                open.push_back(i);
            if (gridIndexShareAPoint(p, rects[std::size_t(i)]))
                closed.push_back(i);
        }
        // The index gets the probe as drawn, perhaps with negative height, and must normalize it
        // itself. Its answers must also come in ascending order, as the scan's do.
        QCOMPARE(index.meeting(probe, false, limit), open);
        QCOMPARE(index.meeting(probe, true, limit), closed);
        QCOMPARE(index.meetsAny(probe, limit), !open.empty());
        const QPointF point = probe.topLeft();
        const bool held = std::any_of(rects.begin(), rects.begin() + end,
                                      [&](const QRectF& r) { return r.contains(point); });
        QCOMPARE(index.holdsPoint(point, limit), held);
    }
}

void TestRectGridIndex::edgesAndPoints_data()
{
    QTest::addColumn<QRectF>("probe");
    QTest::addColumn<bool>("meetsOpen");
    QTest::addColumn<bool>("meetsClosed");
    // Against the one rectangle (0, 0)-(100, 50).
    QTest::newRow("overlapping") << QRectF(90, 40, 20, 20) << true << true;
    QTest::newRow("sharing the right edge") << QRectF(100, 0, 20, 20) << false << true;
    QTest::newRow("sharing a corner only") << QRectF(100, 50, 10, 10) << false << true;
    // A probe of no size has no inside to overlap, so even within the rectangle it only meets it
    // in the closed form.
    QTest::newRow("point inside") << QRectF(50, 25, 0, 0) << false << true;
    QTest::newRow("point on the edge") << QRectF(0, 10, 0, 0) << false << true;
    QTest::newRow("point outside") << QRectF(101, 10, 0, 0) << false << false;
    QTest::newRow("apart") << QRectF(200, 200, 10, 10) << false << false;
    // Normalized, this spans y 40 to 60 and overlaps the rectangle between 40 and 50.
    QTest::newRow("document form, negative height") << QRectF(10, 60, 10, -20) << true << true;
    QTest::newRow("holding it") << QRectF(-10, -10, 200, 200) << true << true;
}

void TestRectGridIndex::edgesAndPoints()
{
    QFETCH(QRectF, probe);
    QFETCH(bool, meetsOpen);
    QFETCH(bool, meetsClosed);
    // With cells of 32, the 100 by 50 rectangle lies in several cells, so the size checks below
    // also show that it is reported only once.
    RectGridIndex index(32);
    index.insert(QRectF(0, 50, 100, -50));
    QCOMPARE(index.rect(0), QRectF(0, 0, 100, 50));
    QCOMPARE(index.meetsAny(probe), meetsOpen);
    QCOMPARE(index.meeting(probe, false).size(), std::size_t(meetsOpen ? 1 : 0));
    QCOMPARE(index.meeting(probe, true).size(), std::size_t(meetsClosed ? 1 : 0));
}

void TestRectGridIndex::limitsToTheFirstRectangles()
{
    RectGridIndex index;
    QCOMPARE(index.meetsAny(QRectF(0, 0, 10, 10)), false);
    QCOMPARE(index.holdsPoint(QPointF(0, 0)), false);
    index.insert(QRectF(0, 0, 100, 100));
    index.insert(QRectF(50, 50, 100, 100));
    // A rectangle with a NaN edge must be accepted without turning up in the unlimited query
    // below, which still gives only 0 and 1.
    index.insert(QRectF(std::nan(""), 0, 10, 10));
    const QRectF probe(120, 120, 5, 5);
    // The probe lies only in the second rectangle, number 1, so a limit of 1 misses it and a limit
    // of 2 finds it.
    QCOMPARE(index.meetsAny(probe, 1), false);
    QCOMPARE(index.meetsAny(probe, 2), true);
    // A limit of 0 means no rectangles, not "no limit".
    QCOMPARE(index.meeting(QRectF(60, 60, 5, 5), false, 0), std::vector<int>());
    QCOMPARE(index.meeting(QRectF(60, 60, 5, 5), false), (std::vector<int>{0, 1}));
    QCOMPARE(index.boundingRect(1), QRectF(0, 0, 100, 100));
    // The union of 0 to 100 and 50 to 150 on both axes.
    QCOMPARE(index.boundingRect(2), QRectF(0, 0, 150, 150));
}

ZYV_TEST_MAIN(TestRectGridIndex)
#include "tst_rectgridindex.moc"
