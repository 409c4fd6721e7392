/*
 * Checks the pure geometry functions of the port items against fixed numbers: the port's
 * rectangle, the place of a loop decoration, the frame around both, the two halves of that frame,
 * and the octagon of a terminated port. The functions are called on their classes with plain
 * rectangles and sizes, so no item is created. The decoration's position feeds the frame
 * calculation, and both are tested with one set of numbers.
 */
#include "zyvtest.h"

#include "canvas/tlportcanvasitem.h"
#include "canvas/tlterminatedportitem.h"

#include <QPainterPath>

// Port rectangles, loop decorations and loop-back frames, computed without a scene.
class TestPortGeometry : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each
    // row, so the two names must change together.
    void portRect_data();
    void portRect();
    void loopbackDecorationAndFrame_data();
    void loopbackDecorationAndFrame();
    void loopbackHalvesMeetInTheMiddle();
    void terminatedMarkIsAnOctagonInItsRectangle();
};

void TestPortGeometry::portRect_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("loopback");
    QTest::addColumn<double>("reduction");
    QTest::addColumn<QRectF>("rect");
    // A 12 x 12 port image on a banner image 40 high.
    QTest::newRow("input: left of its position") << 1 << false << 0.0 << QRectF(-12, -20, 12, 40);
    QTest::newRow("output: right of its position") << 2 << false << 0.0 << QRectF(0, -20, 12, 40);
    QTest::newRow("no type: centred") << 0 << false << 0.0 << QRectF(-6, -20, 12, 40);
    // The banner's height of 40 plays no part for a loop-back port: the 12 x 12 image is centred,
    // which gives -6 to 6 both ways.
    QTest::newRow("loop-back: the image's own size, centred") << 1 << true << 0.0 << QRectF(-6, -6, 12, 12);
    // The plain input rectangle (-12, -20, 12, 40) moves in by 2 on each side: left -10, top -18,
    // width 12 - 4 = 8, height 40 - 4 = 36.
    QTest::newRow("junction input: shrunk by 2 on each side") << 1 << false << 2.0 << QRectF(-10, -18, 8, 36);
}

void TestPortGeometry::portRect()
{
    QFETCH(int, type);
    QFETCH(bool, loopback);
    QFETCH(double, reduction);
    QFETCH(QRectF, rect);
    QCOMPARE(TLPortCanvasItem::portRect(TLObjProps::PortType(type), loopback, QSizeF(12, 12), 40, reduction), rect);
}

void TestPortGeometry::loopbackDecorationAndFrame_data()
{
    QTest::addColumn<bool>("input");
    QTest::addColumn<QPointF>("decoration");
    QTest::addColumn<QRectF>("frame");
    // A 20 x 20 port image at (-10, -10) and a 16 x 16 decoration.
    QTest::newRow("input: decoration right of the image") << true << QPointF(21, -8) << QRectF(-19, -16, 65, 32);
    // Mirrors the input row. The decoration ends 11 left of the image: -10 - 11 - 16 = -37. The
    // frame adds 9 beyond both outer edges, from -46 to 19, which is 65 wide, and 6 above and
    // below the image, which gives a height of 32.
    QTest::newRow("output: decoration left of the image") << false << QPointF(-37, -8) << QRectF(-46, -16, 65, 32);
}

void TestPortGeometry::loopbackDecorationAndFrame()
{
    QFETCH(bool, input);
    QFETCH(QPointF, decoration);
    QFETCH(QRectF, frame);
    const QRectF image(-10, -10, 20, 20);
    const QPointF at = TLPortCanvasItem::loopDecorationPos(input, image, QSizeF(16, 16));
    QCOMPARE(at, decoration);
    // The frame is computed from the position just returned, so a wrong decoration position would
    // show up in the frame as well.
    QCOMPARE(TLPortCanvasItem::loopbackFrameRect(input, image, QRectF(at, QSizeF(16, 16))), frame);
}

void TestPortGeometry::loopbackHalvesMeetInTheMiddle()
{
    const QRectF frame(-19, -16, 65, 32);
    const QPainterPath left = TLPortCanvasItem::loopbackHalf(true, frame);
    const QPainterPath right = TLPortCanvasItem::loopbackHalf(false, frame);
    // For this frame the middle is -19 + 32.5 = 13.5, so the halves start at x 11.5 and 15.5,
    // leaving a gap of 4 between them.
    const double middle = frame.x() + frame.width() / 2;
    // Each half starts 2 short of the frame's middle, just inside its top border, and reaches the
    // frame's outer side just inside its border.
    QCOMPARE(QPointF(left.elementAt(0)), QPointF(middle - 2, frame.top() + 1));
    QCOMPARE(QPointF(right.elementAt(0)), QPointF(middle + 2, frame.top() + 1));
    QCOMPARE(left.boundingRect().left(), frame.left() + 1);
    QCOMPARE(right.boundingRect().right(), frame.right() - 1);
    // The probe points lie 8 inside the outer sides, at x -11 and 38. The left half must hold the
    // first and not the second, so the halves cannot both cover the whole frame.
    QVERIFY(left.contains(QPointF(frame.left() + 8, 0)));
    QVERIFY(!left.contains(QPointF(frame.right() - 8, 0)));
    QVERIFY(right.contains(QPointF(frame.right() - 8, 0)));
}

void TestPortGeometry::terminatedMarkIsAnOctagonInItsRectangle()
{
    const QRectF rect(10, -3, 6, 6);
    const QPainterPath octagon = TLTerminatedPortItem::createOctagon(rect);
    QCOMPARE(octagon.boundingRect(), rect);
    QCOMPARE(octagon.elementCount(), 9); // eight corners and the closing line
    QVERIFY(octagon.contains(rect.center()));
    // A point 0.2 inside the corner is within the rectangle but outside the octagon, which proves
    // that the corner is cut off. The bounding rectangle alone would not show that.
    QVERIFY(!octagon.contains(rect.topLeft() + QPointF(0.2, 0.2)));
}

ZYV_TEST_MAIN(TestPortGeometry)
#include "tst_portgeometry.moc"
