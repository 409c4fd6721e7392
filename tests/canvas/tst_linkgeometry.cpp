#include "zyvtest.h"

#include "canvas/tllinkgeometry.h"

#include <QImage>

#include <cstdlib>
#include <QPainter>
#include <QPainterPath>

// Link paths are built from a point list alone: these cases run the path builders, and a link's
// geometry with its caches and hit tests, without a scene.
class TestLinkGeometry : public QObject
{
    Q_OBJECT

private slots:
    void manhattanSegment_data();
    void manhattanSegment();
    void cubicControlOffsets_data();
    void cubicControlOffsets();
    void pointsAndStems_data();
    void pointsAndStems();
    void bodyPerStyle_data();
    void bodyPerStyle();
    void subsetKeepsOnlyItsSegments();
    void pathBoundsAreThePathsOwn_data();
    void pathBoundsAreThePathsOwn();
    void pathWithinDrawsTheSameInTheArea_data();
    void pathWithinDrawsTheSameInTheArea();
    void piecesNearAnAreaAreTheSameWhateverTheArea_data();
    void piecesNearAnAreaAreTheSameWhateverTheArea();
    void everyChangeMovesTheRevision_data();
    void everyChangeMovesTheRevision();
    void cachesFollowTheInputs();
    void hitTestsOfAPlacedLink();
    void unplacedLinkHasNoShape();
};

namespace {

// Every point the path passes through after its start, in order (curve control points left out).
QList<QPointF> linkGeomVertices(const QPainterPath& path)
{
    QList<QPointF> result;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.type == QPainterPath::LineToElement || e.type == QPainterPath::MoveToElement)
            result << QPointF(e.x, e.y);
        else if (e.type == QPainterPath::CurveToElement)
            result << QPointF(path.elementAt(i + 2).x, path.elementAt(i + 2).y);
    }
    return result;
}

// The area of the scene the path covers when stroked 3 wide, as an image of that area.
// The size of the pieces curves are cut into.
constexpr double kPiece = 64;

QImage linkGeomStroked(const QPainterPath& path, const QRectF& area)
{
    QImage image(area.size().toSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-area.topLeft());
    painter.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawPath(path);
    return image;
}

// The stem length and style a link would answer, changed at will.
class FixedInputs : public TLLinkGeometry::Inputs
{
public:
    double stemLength() const override { return stem; }
    int style() const override { return connectionStyle; }
    double stem = 10;
    int connectionStyle = 0;
};

} // namespace

void TestLinkGeometry::manhattanSegment_data()
{
    QTest::addColumn<int>("dir");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    // The corners the path passes (a path keeps no zero-length piece).
    QTest::addColumn<QList<QPointF>>("pieces");
    QTest::addColumn<int>("result");

    using P = QList<QPointF>;
    QTest::newRow("right, forward: horizontal first through the middle")
        << 3 << QPointF(0, 0) << QPointF(100, 50) << P{{50, 0}, {50, 50}, {100, 50}} << 3;
    QTest::newRow("right, backward: vertical to the middle height, across, down")
        << 3 << QPointF(100, 0) << QPointF(0, 50) << P{{100, 25}, {0, 25}, {0, 50}} << 0;
    QTest::newRow("down onto a point straight below: a zero-length last piece answers up")
        << 0 << QPointF(0, 0) << QPointF(0, 50) << P{{0, 50}} << 1;
    QTest::newRow("up, target above and to the right: vertical then horizontal")
        << 1 << QPointF(0, 50) << QPointF(80, 0) << P{{0, 0}, {80, 0}} << 1;
    QTest::newRow("left, target to the right: vertical first")
        << 2 << QPointF(0, 0) << QPointF(60, 40) << P{{0, 40}, {60, 40}} << 1;
    QTest::newRow("left, target to the left: horizontal first, ends left")
        << 2 << QPointF(60, 0) << QPointF(0, 40) << P{{30, 0}, {30, 40}, {0, 40}} << 2;
    QTest::newRow("unknown direction goes horizontal first")
        << 7 << QPointF(0, 0) << QPointF(100, 50) << P{{50, 0}, {50, 50}, {100, 50}} << 3;
}

void TestLinkGeometry::manhattanSegment()
{
    QFETCH(int, dir);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(QList<QPointF>, pieces);
    QFETCH(int, result);
    QPainterPath path(from);
    QCOMPARE(TLLinkGeometry::getManhattanSegment(path, dir, from, to), result);
    QCOMPARE(linkGeomVertices(path).mid(1), pieces);
}

void TestLinkGeometry::cubicControlOffsets_data()
{
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<double>("offset");
    QTest::newRow("10 apart: the 50 floor gives 40") << QPointF(10, 30) << 40.0;
    QTest::newRow("200 apart: 160") << QPointF(200, -30) << 160.0;
    QTest::newRow("one above the other: still 40") << QPointF(0, 80) << 40.0;
    QTest::newRow("backwards 300: 240") << QPointF(-300, 0) << 240.0;
}

void TestLinkGeometry::cubicControlOffsets()
{
    QFETCH(QPointF, to);
    QFETCH(double, offset);
    const QPointF from(0, 0);
    QPainterPath path(from);
    TLLinkGeometry::getCubicSegment(path, from, to);
    QCOMPARE(path.elementCount(), 4);
    QCOMPARE(path.elementAt(1).type, QPainterPath::CurveToElement);
    // Both control points are horizontal offsets: the curve leaves and enters horizontally.
    QCOMPARE(QPointF(path.elementAt(1)), QPointF(from.x() + offset, from.y()));
    QCOMPARE(QPointF(path.elementAt(2)), QPointF(to.x() - offset, to.y()));
    QCOMPARE(QPointF(path.elementAt(3)), to);
}

void TestLinkGeometry::pointsAndStems_data()
{
    QTest::addColumn<double>("stemLength");
    QTest::addColumn<QList<QPointF>>("bends");
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<QList<QPointF>>("beginStem");
    QTest::addColumn<QList<QPointF>>("endStem");

    using P = QList<QPointF>;
    QTest::newRow("no bends, stems of 12, pen 4")
        << 12.0 << P{} << P{{0, 0}, {12, 0}, {188, 40}, {200, 40}} << P{{0, 0}, {10, 0}} << P{{190, 40}, {200, 40}};
    QTest::newRow("one bend between the stems")
        << 12.0 << P{{100, -20}} << P{{0, 0}, {12, 0}, {100, -20}, {188, 40}, {200, 40}} << P{{0, 0}, {10, 0}}
        << P{{190, 40}, {200, 40}};
    QTest::newRow("stem length 0: no stems") << 0.0 << P{} << P{{0, 0}, {0, 0}, {200, 40}, {200, 40}} << P{} << P{};
}

void TestLinkGeometry::pointsAndStems()
{
    QFETCH(double, stemLength);
    QFETCH(QList<QPointF>, bends);
    QFETCH(QList<QPointF>, points);
    QFETCH(QList<QPointF>, beginStem);
    QFETCH(QList<QPointF>, endStem);
    const QList<QPointF> p = TLLinkGeometry::linkPoints(QPointF(0, 0), QPointF(200, 40), bends, stemLength);
    QCOMPARE(p, points);
    QCOMPARE(TLLinkGeometry::beginStemPoints(p, 4), beginStem);
    QCOMPARE(TLLinkGeometry::endStemPoints(p, 4), endStem);
    QCOMPARE(TLLinkGeometry::beginStem(beginStem).isEmpty(), beginStem.isEmpty());
}

void TestLinkGeometry::bodyPerStyle_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QList<QPointF>>("vertices");
    using P = QList<QPointF>;
    // Output port at (0,0), input port at (200,40), stems of 10, pen width 2: the body runs from
    // (10,0) to (190,40); the stems stop a pen half-width short of it.
    const P stems{{0, 0}, {9, 0}, {191, 40}, {200, 40}};
    QTest::newRow("straight: one line between the stems' inner ends") << 0 << (P{{10, 0}, {190, 40}} + stems);
    QTest::newRow("curved: one curve between the stems' inner ends") << 1 << (P{{10, 0}, {190, 40}} + stems);
    QTest::newRow("orthogonal: across, down, across")
        << 2 << (P{{10, 0}, {100, 0}, {100, 40}, {190, 40}} + stems);
}

void TestLinkGeometry::bodyPerStyle()
{
    QFETCH(int, style);
    QFETCH(QList<QPointF>, vertices);
    const QList<QPointF> p = TLLinkGeometry::linkPoints(QPointF(0, 0), QPointF(200, 40), {}, 10);
    const QPainterPath path = TLLinkGeometry::buildPath(p, style, 2, {});
    QCOMPARE(linkGeomVertices(path), vertices);
    int curves = 0;
    for (int i = 0; i < path.elementCount(); ++i)
        curves += path.elementAt(i).type == QPainterPath::CurveToElement;
    QCOMPARE(curves, style == 1 ? 1 : 0);
}

void TestLinkGeometry::subsetKeepsOnlyItsSegments()
{
    const QList<QPointF> p =
        TLLinkGeometry::linkPoints(QPointF(0, 0), QPointF(300, 0), {{100, 50}, {200, 50}}, 10);
    // The visible points: the body without stems, as the selection shape uses it.
    const QList<QPointF> visible = p.mid(1, p.size() - 2);
    QCOMPARE(linkGeomVertices(TLLinkGeometry::buildPath(p, 0, 2, visible)),
             (QList<QPointF>{{10, 0}, {100, 50}, {200, 50}, {290, 0}}));
    // One hovered segment: only it is drawn.
    QCOMPARE(linkGeomVertices(TLLinkGeometry::buildPath(p, 0, 2, {{100, 50}, {200, 50}})),
             (QList<QPointF>{{100, 50}, {200, 50}}));
    // A subset naming the begin stem's two points keeps the stem and no body.
    QCOMPARE(linkGeomVertices(TLLinkGeometry::buildPath(p, 0, 2, {{0, 0}, {10, 0}})),
             (QList<QPointF>{{0, 0}, {9, 0}}));
}

void TestLinkGeometry::pathBoundsAreThePathsOwn_data()
{
    QTest::addColumn<QList<QPointF>>("points");
    using P = QList<QPointF>;
    const auto link = [](QPointF start, QPointF end, const P& bends, double stem) {
        return TLLinkGeometry::linkPoints(start, end, bends, stem);
    };
    QTest::newRow("left to right") << link({0, 0}, {200, 40}, {}, 10);
    // Curves reach out past both ends when the input lies left of the output.
    QTest::newRow("backwards, below") << link({300, 10}, {-50, 400}, {}, 10);
    QTest::newRow("a long way back") << link({15000, -40}, {-400, 9000}, {}, 10);
    QTest::newRow("short: curve offsets of at least 50") << link({0, 0}, {30, -5}, {}, 10);
    QTest::newRow("bends, up and back") << link({0, 0}, {500, 0}, {{100, -80}, {-40, 60}, {400, 300}}, 12);
    QTest::newRow("stems of length 0") << link({5, 5}, {90, 70}, {{40, 90}}, 0);
    QTest::newRow("bend on an inner stem end") << link({0, 0}, {100, 0}, {{10, 0}, {90, 0}}, 10);
    QTest::newRow("all in one point") << link({7, 7}, {7, 7}, {}, 0);
    QTest::newRow("negative coordinates") << link({-900.5, -30.25}, {-100, -600}, {{-500, 20}}, 20);
    QTest::newRow("all in one line") << link({0, 0}, {0, 0}, {{0, 0}}, 10);
    // A stem as long as half the pen width is a single point.
    QTest::newRow("stems of half a pen width") << link({0, 0}, {40, 0}, {}, 1);
    QTest::newRow("two points") << P{{0, 0}, {50, 20}};
    QTest::newRow("three points") << P{{0, 0}, {10, 0}, {50, 20}};
    // Points a path cannot hold are dropped by it: measured on the path itself.
    QTest::newRow("not a number") << link({0, 0}, {200, 40}, {{qQNaN(), 10}}, 10);
    QTest::newRow("infinite") << link({0, 0}, {200, 40}, {{100, qInf()}}, 10);
    QTest::newRow("beyond a path's range") << link({0, 0}, {200, 40}, {{1e130, 5}}, 10);
}

void TestLinkGeometry::pathBoundsAreThePathsOwn()
{
    QFETCH(QList<QPointF>, points);
    for (int style : {0, 1, 2})
        for (double w : {2.0, 32.0}) {
            const QRectF expected = TLLinkGeometry::buildPath(points, style, w, {}).boundingRect();
            const QRectF actual = TLLinkGeometry::pathBounds(points, style, w);
            const auto near = [](double a, double b) { return std::abs(a - b) <= 1e-6 * std::max(1.0, std::abs(b)); };
            QVERIFY2(near(actual.left(), expected.left()) && near(actual.top(), expected.top())
                         && near(actual.right(), expected.right()) && near(actual.bottom(), expected.bottom())
                         && actual.isNull() == expected.isNull(),
                     qPrintable(QStringLiteral("style %1, width %2: %3,%4 %5x%6, the path's %7,%8 %9x%10")
                                    .arg(style)
                                    .arg(w)
                                    .arg(actual.x())
                                    .arg(actual.y())
                                    .arg(actual.width())
                                    .arg(actual.height())
                                    .arg(expected.x())
                                    .arg(expected.y())
                                    .arg(expected.width())
                                    .arg(expected.height())));
        }
}

void TestLinkGeometry::pathWithinDrawsTheSameInTheArea_data()
{
    QTest::addColumn<QPainterPath>("path");
    // Whether the cut path keeps fewer curve lengths than the whole (it reaches far outside).
    QTest::addColumn<bool>("shrinks");
    QTest::addColumn<bool>("shows");
    const QRectF area(0, 0, 200, 120);
    QPainterPath across;
    across.moveTo(-5000, 40);
    across.cubicTo(-1000, 40, 1000, 90, 5000, 90);
    QTest::newRow("a long curve across the area") << across << true << true;
    QPainterPath entering;
    entering.moveTo(100, 60);
    entering.cubicTo(2000, 60, 3000, -900, 6000, -900);
    entering.lineTo(6000, 4000);
    QTest::newRow("a curve that leaves the area, then a line far outside") << entering << true << true;
    QPainterPath bends;
    bends.moveTo(-3000, 10);
    bends.lineTo(50, 10);
    bends.cubicTo(90, 10, 90, 110, 150, 110);
    bends.lineTo(150, 3000);
    QTest::newRow("lines in and out with a bend inside") << bends << true << true;
    QPainterPath passing;
    passing.moveTo(-4000, 500);
    passing.cubicTo(-1000, -400, 1000, -400, 4000, 500);
    QTest::newRow("a curve whose control points span the area but which passes above it") << passing << true << false;
    QPainterPath inside;
    inside.moveTo(10, 10);
    inside.cubicTo(30, 10, 50, 60, 70, 60);
    QTest::newRow("a curve inside the area, no larger than a piece, is kept whole") << inside << false << true;
}

void TestLinkGeometry::pathWithinDrawsTheSameInTheArea()
{
    QFETCH(QPainterPath, path);
    QFETCH(bool, shrinks);
    QFETCH(bool, shows);
    const QRectF area(0, 0, 200, 120);
    const double margin = 10;
    const QPainterPath cut =
        TLLinkGeometry::pathWithin(path, area.adjusted(-margin, -margin, margin, margin), kPiece);
    // Pieces of a curve are flattened a little differently from the whole: edges may differ by a
    // shade, but no stroke may be missing or added.
    const QImage whole = linkGeomStroked(path, area);
    const QImage pieces = linkGeomStroked(cut, area);
    int differing = 0;
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x)
            differing += std::abs(qGray(whole.pixel(x, y)) - qGray(pieces.pixel(x, y))) > 128;
    QCOMPARE(differing, 0);
    // The comparison means something only where the path shows.
    int dark = 0;
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x)
            dark += qGray(whole.pixel(x, y)) < 64;
    QCOMPARE(dark > 0, shows);
    if (shrinks)
        QVERIFY(cut.controlPointRect().width() < path.controlPointRect().width() / 4);
    else
        QCOMPARE(cut, path);
}

void TestLinkGeometry::piecesNearAnAreaAreTheSameWhateverTheArea_data()
{
    QTest::addColumn<QPainterPath>("path");
    QTest::addColumn<QRectF>("part");
    // A link's S-curve as the canvas draws it between a node and a dataset well above it, and a long one.
    QPainterPath link;
    link.moveTo(0, 200);
    link.cubicTo(60, 200, -20, 0, 40, 0);
    QPainterPath across;
    across.moveTo(-3000, 40);
    across.cubicTo(-1000, 40, 1000, 190, 3000, 190);
    QTest::newRow("the middle of a link") << link << QRectF(10, 60, 30, 80);
    QTest::newRow("a strip across the link") << link << QRectF(-10, 90, 80, 20);
    QTest::newRow("a corner of the link") << link << QRectF(-5, 150, 40, 60);
    QTest::newRow("a small part of a long curve") << across << QRectF(80, 20, 40, 100);
    // Straight links, and a link's lines leaving the view where the repainted part ends.
    QPainterPath straight;
    straight.moveTo(-3000, -40);
    straight.lineTo(2600, 230);
    QTest::newRow("a small part of a long line") << straight << QRectF(60, 20, 40, 100);
    QPainterPath bends;
    bends.moveTo(-2500, 180);
    bends.lineTo(35, 180);
    bends.lineTo(35, 20);
    bends.lineTo(3000, 25);
    QTest::newRow("a bend, the lines leaving the part") << bends << QRectF(0, 0, 60, 200);
}

// A repaint of part of the view strokes the pieces for that part, a repaint of all of it the pieces for the
// whole view: in the part, the two draw the very same pixels.
void TestLinkGeometry::piecesNearAnAreaAreTheSameWhateverTheArea()
{
    QFETCH(QPainterPath, path);
    QFETCH(QRectF, part);
    const QRectF all(-100, -50, 300, 300);
    const double margin = 10;
    const auto piecesFor = [&](const QRectF& area) {
        return TLLinkGeometry::pathWithin(path, area.adjusted(-margin, -margin, margin, margin), kPiece);
    };
    const QImage whole = linkGeomStroked(piecesFor(all), part);
    const QImage inPart = linkGeomStroked(piecesFor(part), part);
    int dark = 0;
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x) {
            QCOMPARE(inPart.pixel(x, y), whole.pixel(x, y));
            dark += qGray(whole.pixel(x, y)) < 64;
        }
    QVERIFY(dark > 0);
}


void TestLinkGeometry::everyChangeMovesTheRevision_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<bool>("moves");
    QTest::newRow("place") << 0 << true;
    QTest::newRow("start") << 1 << true;
    QTest::newRow("end") << 2 << true;
    QTest::newRow("bends") << 3 << true;
    QTest::newRow("one bend") << 4 << true;
    QTest::newRow("bends moved") << 5 << true;
    QTest::newRow("a port stem") << 6 << true;
    QTest::newRow("the same port stem again") << 7 << false;
    QTest::newRow("placed again") << 8 << false;
    QTest::newRow("unplaced") << 9 << true;
    QTest::newRow("invalidated") << 10 << true;
}

// Every cache keys on the revision: whatever changes what the path is built from moves it.
void TestLinkGeometry::everyChangeMovesTheRevision()
{
    QFETCH(int, change);
    QFETCH(bool, moves);
    FixedInputs inputs;
    TLLinkGeometry g(&inputs);
    g.place({0, 0}, {200, 40}, {{100, 20}});
    g.setPortStem(0, QLineF(-8, 0, 0, 0));
    const unsigned before = g.revision();
    const unsigned stemsBefore = g.portStemsRevision();
    switch (change) {
    case 0: g.place({0, 0}, {200, 40}, {{100, 20}}); break;
    case 1: g.setStart({5, 5}); break;
    case 2: g.setEnd({5, 5}); break;
    case 3: g.setBends({}); break;
    case 4: g.setBend(0, {90, 10}); break;
    case 5: g.moveBends({1, 1}); break;
    case 6: g.setPortStem(1, QLineF(200, 40, 208, 40)); break;
    case 7: g.setPortStem(0, QLineF(-8, 0, 0, 0)); break;
    case 8: g.setPlaced(true); break;
    case 9: g.setPlaced(false); break;
    case 10: g.invalidate(); break;
    }
    QCOMPARE(g.revision() != before, moves);
    QCOMPARE(g.portStemsRevision() != stemsBefore, change == 6);
}

// The body, the hit line and its stroke are made again after a change, and the body keeps its own
// revision where it comes out the same.
void TestLinkGeometry::cachesFollowTheInputs()
{
    FixedInputs inputs;
    TLLinkGeometry g(&inputs);
    g.place({0, 0}, {300, 100}, {{150, 20}});
    const QList<QPointF> all = TLLinkGeometry::linkPoints({0, 0}, {300, 100}, {{150, 20}}, 10);
    const TLLinkGeometry::Body& body = g.body(0, 2);
    QVERIFY(body.path == TLLinkGeometry::buildPath(all, 0, 2, all.mid(1, all.size() - 2)));
    const unsigned first = body.revision;

    // Measured again with nothing moved: the same body, the same revision.
    g.invalidate();
    QCOMPARE(g.body(0, 2).revision, first);
    // Another style is another body.
    const QPainterPath straight = g.body(0, 2).path;
    QVERIFY(g.body(1, 2).revision != first);
    QVERIFY(g.body(1, 2).path != straight);

    // The stem length is asked again once the geometry changed.
    QCOMPARE(g.points(), all);
    const QPainterPath hitBefore = g.hitShape();
    QCOMPARE(g.hitLine().line, TLLinkGeometry::buildPath(all, 0, TLLinkGeometry::kHitWidth, {}));
    inputs.stem = 40;
    QCOMPARE(g.hitLine().line, TLLinkGeometry::buildPath(all, 0, TLLinkGeometry::kHitWidth, {}));
    g.invalidate();
    const QList<QPointF> longer = TLLinkGeometry::linkPoints({0, 0}, {300, 100}, {{150, 20}}, 40);
    QCOMPARE(g.hitLine().line, TLLinkGeometry::buildPath(longer, 0, TLLinkGeometry::kHitWidth, {}));
    QVERIFY(g.hitShape() != hitBefore);
    QVERIFY(g.hitShape().contains(QPointF(20, 0)));
    QCOMPARE(g.bounds(), TLLinkGeometry::pathBounds(longer, 0, TLLinkGeometry::kHitWidth)
                             .adjusted(-16.5, -16.5, 16.5, 16.5));
}

// Hit tests of a point against a link with two bends: (0,0) (10,0) (100,0) (100,100) (190,100) (200,100).
void TestLinkGeometry::hitTestsOfAPlacedLink()
{
    FixedInputs inputs;
    TLLinkGeometry g(&inputs);
    g.place({0, 0}, {200, 100}, {{100, 0}, {100, 100}});
    QCOMPARE(g.visiblePoints(), (QList<QPointF>{{10, 0}, {100, 0}, {100, 100}, {190, 100}}));
    QCOMPARE(g.segment({50, 3}), 0);
    QCOMPARE(g.segment({103, 50}), 1);
    QCOMPARE(g.segment({150, 97}), 2);
    QCOMPARE(g.nearPoint({12, 1}), -1);
    QCOMPARE(g.nearPoint({98, 98}), 1);
    QCOMPARE(g.nearPoint({199, 100}), 2);
    QVERIFY(g.pointInStem({4, 10}, 2));
    QVERIFY(g.pointInStem({196, 90}, 2));
    QVERIFY(!g.pointInStem({50, 0}, 2));
    // (worked out in single precision)
    QVERIFY(QLineF(g.findIntercept({50, 20}, 0), QPointF(50, 0)).length() < 1e-3);
    QCOMPARE(g.findIntercept({150, 20}, 0), QPointF());
    QCOMPARE(g.hoveredSegment(1, {100, 0}), qMakePair(QPointF(10, 0), QPointF(100, 0)));
    QCOMPARE(g.anchorPoint(-1, 2), QPointF(100, 50));
    QVERIFY(std::abs(g.distanceTo({100, 50}, 2) - 0.5) < 0.05);
    QVERIFY(g.beyondHitShape(QRectF(40, 40, 10, 10)));
    QVERIFY(!g.beyondHitShape(QRectF(40, 10, 10, 10)));
    QVERIFY(g.hitShape().contains(QPointF(40, 10)));
}

void TestLinkGeometry::unplacedLinkHasNoShape()
{
    FixedInputs inputs;
    TLLinkGeometry g(&inputs);
    QVERIFY(g.hitShape().isEmpty());
    QVERIFY(g.bounds().isEmpty());
    QVERIFY(g.beyondHitShape(QRectF(0, 0, 10, 10)));
    g.place({0, 0}, {100, 0}, {});
    QVERIFY(!g.hitShape().isEmpty());
    g.setPlaced(false);
    QVERIFY(g.hitShape().isEmpty());
}

ZYV_TEST_MAIN(TestLinkGeometry)
#include "tst_linkgeometry.moc"
