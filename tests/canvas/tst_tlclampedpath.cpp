#include "zyvtest.h"

#include "canvas/tlclampedpath.h"

#include <QImage>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPicture>

// A long path filled near the device only: the pixels on the device are those of the path cut into
// pieces at fixed places, whatever part of the path is moved away, and differ from the uncut path's by
// a rounding along its long edges.
class TestTLClampedPath : public QObject
{
    Q_OBJECT

private slots:
    void paintsTheDeviceAsThePathDoes_data();
    void paintsTheDeviceAsThePathDoes();
    void aScrollByWholePixelsShiftsThePixels();
    void aPartOfTheDevicePaintsAsTheWhole();
    void pathsItDoesNotCutStayAsTheyAre();
};

namespace {

const QSize kDevice(420, 300);

// A speech bubble: a rounded body and a narrow tail to a far point, joined, and its outline's stroke.
QPainterPath bubble(const QPointF& body, const QPointF& tip)
{
    QPainterPath outline;
    outline.addRoundedRect(QRectF(body, QSizeF(160, 50)), 6, 6);
    const QPointF start = body + QPointF(80, 25);
    const QLineF way(start, tip);
    const QPointF across = QPointF(way.dy(), -way.dx()) / way.length() * 20;
    QPainterPath tail;
    tail.moveTo(tip);
    tail.lineTo(start + across);
    tail.lineTo(start - across);
    tail.closeSubpath();
    return outline.united(tail).simplified();
}

QPainterPath stroke(const QPainterPath& path)
{
    QPainterPathStroker stroker;
    stroker.setWidth(2);
    return stroker.createStroke(path);
}

QImage paint(const QPainterPath& path, const QTransform& world, bool cut, const QRectF& area = QRectF(),
            const QRect& clip = QRect())
{
    QImage image(kDevice, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    if (clip.isValid())
        painter.setClipRect(clip);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setWorldTransform(world);
    const QBrush ink(QColor(120, 90, 20));
    if (!cut)
        painter.fillPath(path, ink);
    else if (area.isValid())
        painter.fillPath(TLClampedPath::forArea(path, painter.deviceTransform(), area), ink);
    else
        TLClampedPath::fill(painter, path, ink);
    return image;
}

struct Difference
{
    int pixels = 0;
    int most = 0; // the largest difference of a channel
};

Difference compare(const QImage& a, const QImage& b)
{
    Difference d;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (p == q)
                continue;
            ++d.pixels;
            d.most = std::max({d.most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                               std::abs(qBlue(p) - qBlue(q))});
        }
    return d;
}

} // namespace

void TestTLClampedPath::paintsTheDeviceAsThePathDoes_data()
{
    QTest::addColumn<QPainterPath>("path");
    QTest::addColumn<QTransform>("world");
    const QTransform plain(1, 0, 0, 1, 0.25, 0.5);
    const QTransform far(0.35, 0, 0, 0.35, 90, 60);
    const QTransform close(2.5, 0, 0, 2.5, -40, -30);
    const QTransform flipped(1, 0, 0, -1, 0, 300);
    // Tips in every direction, far past the device, and one crossing it from side to side.
    const QPointF tips[] = {{30000, 21000}, {-25000, 400}, {300, -40000}, {-9000, -14000}, {160, 26000}};
    int row = 0;
    for (const QPointF& tip : tips)
        for (const QTransform& world : {plain, far, close}) {
            const QPainterPath shape = bubble(QPointF(60, 80), tip);
            QTest::addRow("bubble %d", row) << shape << world;
            QTest::addRow("outline %d", row) << stroke(shape) << world;
            ++row;
        }
    QTest::newRow("body off the device, tail across it") << bubble(QPointF(-5000, 150), QPointF(9000, 120)) << plain;
    QTest::newRow("outline turned upside down") << stroke(bubble(QPointF(60, 80), QPointF(-7000, 9000))) << flipped;
    // A figure left open is closed by a long edge; a curve ends far away.
    QPainterPath open;
    open.moveTo(-8000, 100);
    open.lineTo(200, 50);
    open.lineTo(300, 9000);
    QTest::newRow("open figure") << open << plain;
    QPainterPath curve;
    curve.moveTo(50, 50);
    curve.lineTo(12000, 60);
    curve.cubicTo(12000, 5000, -3000, 5000, -3000, 200);
    curve.closeSubpath();
    QTest::newRow("curve far out") << curve << plain;
    QPainterPath sweep;
    sweep.moveTo(50, 50);
    sweep.lineTo(6000, 100);
    sweep.cubicTo(2000, 150, 300, 150, 200, 200);
    sweep.lineTo(50, 250);
    sweep.closeSubpath();
    QTest::newRow("curve from far out into the device") << sweep << plain;
    QPainterPath band;
    band.moveTo(-20000, -100);
    band.lineTo(20000, 350);
    band.lineTo(20000, 370);
    band.lineTo(-20000, -80);
    band.closeSubpath();
    band.moveTo(-20000, 400);
    band.lineTo(20000, -40);
    band.lineTo(20000, -30);
    band.lineTo(-20000, 410);
    band.closeSubpath();
    QTest::newRow("two figures crossing") << band << plain;
}

void TestTLClampedPath::paintsTheDeviceAsThePathDoes()
{
    QFETCH(QPainterPath, path);
    QFETCH(QTransform, world);
    const QImage whole = paint(path, world, false);
    const QImage cut = paint(path, world, true);
    // Moving more or less of the path away gives the same pixels: here the device's area and one
    // reaching 3,000 pixels further on every side (the edges cut at the same places).
    const QImage wider = paint(path, world, true, QRectF(QPointF(-3000, -3000), kDevice + QSizeF(6000, 6000)));
    const Difference moved = compare(cut, wider);
    QCOMPARE(moved.pixels, 0);
    // Against the path as it is: a rounding along the long edges, nothing more.
    const Difference rounding = compare(whole, cut);
    QVERIFY2(rounding.most <= 6, qPrintable(QString::number(rounding.most)));
    QVERIFY2(rounding.pixels <= kDevice.width() * 12, qPrintable(QString::number(rounding.pixels)));
    QVERIFY(compare(whole, paint(QPainterPath(), world, false)).pixels > 0); // something is drawn
}

void TestTLClampedPath::aScrollByWholePixelsShiftsThePixels()
{
    // The canvas repaints only the strip a scroll uncovers: the pixels of the rest must be the ones a
    // paint at the new place gives.
    const QPainterPath shape = stroke(bubble(QPointF(60, 80), QPointF(26000, 17000)));
    const QImage before = paint(shape, QTransform(0.8, 0, 0, 0.8, 0.25, 0.5), true);
    const QImage after = paint(shape, QTransform(0.8, 0, 0, 0.8, 0.25 - 37, 0.5 - 23), true);
    const QRect kept = QRect(QPoint(37, 23), kDevice - QSize(37, 23));
    QCOMPARE(compare(before.copy(kept), after.copy(kept.translated(-37, -23))).pixels, 0);
}

void TestTLClampedPath::aPartOfTheDevicePaintsAsTheWhole()
{
    // Cut for the painter's clip: inside it, the pixels of a paint of the whole device.
    const QTransform world(1.3, 0, 0, 1.3, 0.5, 0.25);
    const QImage blank = paint(QPainterPath(), world, false);
    // A tail far past the device, and one that ends on it: the whole of that one stays near the
    // device, not near a small part of it.
    for (const QPointF& tip : {QPointF(-26000, 17000), QPointF(300, 210)}) {
        const QPainterPath shape = stroke(bubble(QPointF(20, 30), tip));
        const QImage whole = paint(shape, world, true);
        int drawn = 0;
        for (const QRect& part : {QRect(0, 0, 40, 300), QRect(150, 90, 60, 30), QRect(100, 100, 120, 160)}) {
            const QImage painted = paint(shape, world, true, QRectF(), part);
            QCOMPARE(compare(whole.copy(part), painted.copy(part)).pixels, 0);
            drawn += compare(blank.copy(part), painted.copy(part)).pixels;
        }
        QVERIFY(drawn > 0);
    }
}

void TestTLClampedPath::pathsItDoesNotCutStayAsTheyAre()
{
    const QPainterPath shape = bubble(QPointF(60, 80), QPointF(30000, 21000));
    const QRectF device(QPointF(), kDevice);
    // Near the device with no long edge, turned, or painted where the whole path is kept (a picture
    // replays it elsewhere).
    QPainterPath near;
    near.addRoundedRect(QRectF(60, 80, 50, 30), 6, 6);
    QCOMPARE(TLClampedPath::forArea(near, QTransform(), device), near);
    QTransform turned;
    turned.rotate(30);
    QCOMPARE(TLClampedPath::forArea(shape, turned, device), shape);
    QPicture picture;
    QPainter painter(&picture);
    QCOMPARE(TLClampedPath::forPainter(shape, painter), shape);
    painter.end();
    QImage image(kDevice, QImage::Format_ARGB32_Premultiplied);
    QPainter onImage(&image);
    const QPainterPath cut = TLClampedPath::forPainter(shape, onImage);
    QVERIFY(cut != shape);
    QVERIFY(cut.controlPointRect().right() < kDevice.width() + 2 * TLClampedPath::kPiece);
}

ZYV_TEST_MAIN(TestTLClampedPath)
#include "tst_tlclampedpath.moc"
