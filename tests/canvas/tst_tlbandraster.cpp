/*
 * Draws polylines as wide bands through TLBandRaster::fill and checks the resulting pixels against
 * three references: QPainter's stroke of the same lines, the raster's own full drawing, and the
 * untouched paper. The helpers produce images of one size on one opaque paper colour, so a pixel
 * that still equals the paper counts as unpainted. Only the comparison with QPainter allows a
 * tolerance; clipped and shifted drawings must match exactly. The last test goes through the
 * overload taking a QPainter, where the return value, the bandsDrawn counter and the image must
 * agree on whether anything was drawn.
 */
#include "zyvtest.h"

#include "canvas/tlbandraster.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPicture>
#include <QPolygonF>

#include <algorithm>
#include <cstdlib>

// The selection band's own antialiased fill against the painter's fill of the same stroked band.
//
// The rule: the band looks as the painter draws it (each pixel's share of the band within a few levels;
// a few edge pixels beside a corner more), and every pixel depends on the band and the pixel
// alone: any part of the image drawn, or the band moved by whole pixels, gives the same pixels there,
// and nothing outside the part is written.
class TestTLBandRaster : public QObject
{
    Q_OBJECT

private slots:
    void bandAsThePainterFillsIt_data();
    void bandAsThePainterFillsIt();
    void samePixelsWhateverPartIsDrawn_data();
    void samePixelsWhateverPartIsDrawn();
    void samePixelsMovedByWholePixels();
    void drawsOnlyInStatesItCovers_data();
    void drawsOnlyInStatesItCovers();
};

namespace {

const QSize kImageSize(220, 160);
const QColor kBandPaper(250, 250, 246);
const QColor kBandColour(47, 111, 209);
constexpr double kBandWidth = 22;

QImage bandPaper(QImage::Format format = QImage::Format_ARGB32_Premultiplied, QSize size = kImageSize)
{
    QImage image(size, format);
    image.fill(kBandPaper);
    return image;
}

// Each line becomes its own subpath, so no stroke joins one line to the next. A line needs at
// least one point, because first() is called without a check.
QPainterPath bandPath(const QList<QPolygonF>& lines)
{
    QPainterPath path;
    for (const QPolygonF& line : lines) {
        path.moveTo(line.first());
        for (qsizetype i = 1; i < line.size(); ++i)
            path.lineTo(line[i]);
    }
    return path;
}

// The painter's own picture of the band.
QImage bandByThePainter(const QList<QPolygonF>& lines, const QTransform& toDevice, const QColor& colour, double opacity,
                    QImage::Format format)
{
    QImage image = bandPaper(format);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(toDevice);
    painter.setOpacity(opacity);
    // The width, round caps and bevel joins define the shape the raster is held to; changing one
    // here alone makes the two pictures differ at line ends or corners.
    QPainterPathStroker stroker;
    stroker.setWidth(kBandWidth);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::BevelJoin);
    // All lines are stroked as one path and filled in one call, so a translucent colour is laid
    // once where lines cross, not once per line.
    painter.fillPath(stroker.createStroke(bandPath(lines)), colour);
    return image;
}

// Returns a null image when fill declines, which callers test with isNull(). Calls that leave the
// clip out, and so pass an empty region, expect the whole band.
QImage bandByTheRaster(const QList<QPolygonF>& lines, const QTransform& toDevice, const QColor& colour, double opacity,
                 QImage::Format format, const QRegion& clip = {})
{
    QImage image = bandPaper(format);
    if (!TLBandRaster::fill(image, clip, toDevice, lines, kBandWidth, colour, opacity))
        return {};
    return image;
}

// The largest difference in a single channel, alpha included. The opaque band colour against the
// paper gives 203, from red (250 - 47), which is the scale to read the limits of 24 and 100
// against.
int bandChannelDifference(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)),
                     std::abs(qAlpha(a) - qAlpha(b))});
}

// The control points lie level with the ends, 0.8 of the horizontal distance away and never less
// than 40. From (-40, 20) to (150, 130) the distance is 190, so the offset is 152 and the control
// points are (112, 20) and (-2, 130). The curve is then flattened, since the raster takes
// polylines.
QPolygonF bandCurve(const QPointF& from, const QPointF& to)
{
    QPainterPath path(from);
    const double d = std::max(std::abs(to.x() - from.x()), 50.0) * 0.8;
    path.cubicTo(from + QPointF(d, 0), to - QPointF(d, 0), to);
    return path.toSubpathPolygons().value(0);
}

// A band of each kind met on the canvas: straight, curved, orthogonal, turning sharply, crossing itself.
QList<QPolygonF> mixedBand()
{
    // The curve starts left of the image, so part of the band has to be cut off at the border. The
    // quarter and half coordinates put edges inside pixels: unscaled, the upright at x = 30.25
    // spans 19.25 to 41.25, covering three quarters of column 19 and one quarter of column 41.
    return {bandCurve(QPointF(-40, 20), QPointF(150, 130)),
            QPolygonF({QPointF(30.25, 150), QPointF(30.25, 60.5), QPointF(120, 60.5), QPointF(120, 10)}),
            QPolygonF({QPointF(150, 20), QPointF(200, 90), QPointF(160, 40.7)})};
}

} // namespace

void TestTLBandRaster::bandAsThePainterFillsIt_data()
{
    QTest::addColumn<QList<QPolygonF>>("lines");
    QTest::addColumn<QTransform>("toDevice");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<double>("opacity");
    QTest::addColumn<int>("format");
    const QTransform none;
    const int premultiplied = QImage::Format_ARGB32_Premultiplied;
    // Half the width either side of 40.5 gives 29.5 to 51.5, so rows 29 and 51 are half covered.
    // The next row, at 40.3, makes those shares unequal: 0.7 and 0.3.
    QTest::newRow("level") << QList<QPolygonF>{QPolygonF({QPointF(20, 40.5), QPointF(200, 40.5)})} << none << kBandColour
                           << 1.0 << premultiplied;
    QTest::newRow("level, between pixels") << QList<QPolygonF>{QPolygonF({QPointF(20.3, 40.3), QPointF(200.6, 40.3)})}
                                           << none << kBandColour << 1.0 << premultiplied;
    QTest::newRow("steep") << QList<QPolygonF>{QPolygonF({QPointF(60, 10), QPointF(80.5, 150)})} << none << kBandColour << 1.0
                           << premultiplied;
    QTest::newRow("shallow") << QList<QPolygonF>{QPolygonF({QPointF(10, 50), QPointF(210, 62.2)})} << none << kBandColour
                             << 1.0 << premultiplied;
    QTest::newRow("diagonal") << QList<QPolygonF>{QPolygonF({QPointF(30, 20), QPointF(150, 140)})} << none << kBandColour
                              << 1.0 << premultiplied;
    QTest::newRow("curve") << QList<QPolygonF>{bandCurve(QPointF(20, 20), QPointF(200, 140))} << none << kBandColour << 1.0
                           << premultiplied;
    QTest::newRow("right angles") << QList<QPolygonF>{QPolygonF(
        {QPointF(20, 30), QPointF(100, 30), QPointF(100, 130), QPointF(190, 130)})} << none << kBandColour << 1.0 << premultiplied;
    QTest::newRow("sharp turn") << QList<QPolygonF>{QPolygonF({QPointF(20, 40), QPointF(190, 80), QPointF(30, 120)})}
                                << none << kBandColour << 1.0 << premultiplied;
    // The repeated point makes a segment of no length and so no direction, and the other segment,
    // 5 long, is shorter than the band is wide.
    QTest::newRow("short, one point twice") << QList<QPolygonF>{QPolygonF({QPointF(100, 80), QPointF(100, 80), QPointF(104, 83)})}
                                            << none << kBandColour << 1.0 << premultiplied;
    QTest::newRow("two lines crossing") << QList<QPolygonF>{QPolygonF({QPointF(20, 20), QPointF(200, 140)}),
                                                            QPolygonF({QPointF(20, 140), QPointF(200, 20)})}
                                        << none << kBandColour << 1.0 << premultiplied;
    QTest::newRow("mixed, zoomed out") << mixedBand() << QTransform(0.63, 0, 0, 0.63, 17.4, 21.8) << kBandColour << 1.0
                                       << premultiplied;
    QTest::newRow("mixed, zoomed in") << mixedBand() << QTransform(1.75, 0, 0, 1.75, -30.5, -20.25) << kBandColour << 1.0
                                      << premultiplied;
    QTest::newRow("mixed, translucent colour") << mixedBand() << none << QColor(47, 111, 209, 120) << 1.0
                                               << premultiplied;
    QTest::newRow("mixed, half opacity") << mixedBand() << none << kBandColour << 0.5 << premultiplied;
    QTest::newRow("mixed, RGB32") << mixedBand() << none << kBandColour << 1.0 << int(QImage::Format_RGB32);
    QTest::newRow("mixed, ARGB32, translucent") << mixedBand() << none << QColor(47, 111, 209, 120) << 1.0
                                                << int(QImage::Format_ARGB32);
}

void TestTLBandRaster::bandAsThePainterFillsIt()
{
    QFETCH(QList<QPolygonF>, lines);
    QFETCH(QTransform, toDevice);
    QFETCH(QColor, colour);
    QFETCH(double, opacity);
    QFETCH(int, format);
    const auto f = QImage::Format(format);
    const QImage painter = bandByThePainter(lines, toDevice, colour, opacity, f);
    const QImage band = bandByTheRaster(lines, toDevice, colour, opacity, f);
    QVERIFY(!band.isNull());
    int inked = 0, apart = 0, worst = 0;
    for (int y = 0; y < kImageSize.height(); ++y)
        for (int x = 0; x < kImageSize.width(); ++x) {
            const QRgb p = painter.pixel(x, y), b = band.pixel(x, y);
            // Pixels that are paper in both pictures are left out, so the share of differing
            // pixels is measured against the band and not diluted by the 35200 pixels of the
            // image.
            if (p == kBandPaper.rgb() && b == kBandPaper.rgb())
                continue;
            ++inked;
            const int d = bandChannelDifference(p, b);
            // The share allowed below is 1.5 percent: with 490 inked pixels, 735 is the limit for
            // apart * 100, so 7 such pixels pass and 8 fail.
            apart += d > 24;
            worst = std::max(worst, d);
        }
    // Guards against two blank pictures agreeing. Even the short band passes, its two round ends
    // and 5 units of length covering roughly 490 pixels.
    QVERIFY2(inked > 300, qPrintable(QString::number(inked)));
    // Edge pixels a shade apart, and only a few of them more than that: single pixels beside a corner,
    // where the painter's stroke of the inner side reaches a little past the segments' own edges.
    QVERIFY2(apart * 100 <= inked * 3 / 2, qPrintable(QStringLiteral("%1 of %2 pixels apart").arg(apart).arg(inked)));
    QVERIFY2(worst <= 100, qPrintable(QStringLiteral("at most %1 levels apart").arg(worst)));
}

void TestTLBandRaster::samePixelsWhateverPartIsDrawn_data()
{
    QTest::addColumn<QRegion>("part");
    QTest::newRow("a column") << QRegion(61, 0, 1, kImageSize.height());
    QTest::newRow("a strip across the corners") << QRegion(0, 57, kImageSize.width(), 7);
    QTest::newRow("a box on the curve") << QRegion(70, 70, 33, 29);
    QTest::newRow("two boxes") << (QRegion(5, 5, 60, 40) + QRegion(140, 70, 80, 90));
    QTest::newRow("one pixel") << QRegion(30, 60, 1, 1);
    // Starts at negative coordinates and ends below the image; only its overlap, columns 0 to 69
    // over the full height, is compared.
    QTest::newRow("reaching past the image") << QRegion(-20, -20, 90, 300);
}

// Any part of the image drawn on its own has the pixels the whole band drawn at once has there, and
// outside it nothing is written.
void TestTLBandRaster::samePixelsWhateverPartIsDrawn()
{
    QFETCH(QRegion, part);
    const QTransform toDevice(1.1, 0, 0, 1.1, 3.3, -2.7);
    const QImage whole = bandByTheRaster(mixedBand(), toDevice, kBandColour, 1.0, QImage::Format_ARGB32_Premultiplied);
    const QImage drawn = bandByTheRaster(mixedBand(), toDevice, kBandColour, 1.0, QImage::Format_ARGB32_Premultiplied, part);
    QVERIFY(!drawn.isNull());
    int inside = 0, inkedInside = 0;
    for (int y = 0; y < kImageSize.height(); ++y)
        for (int x = 0; x < kImageSize.width(); ++x) {
            if (part.contains(QPoint(x, y))) {
                ++inside;
                inkedInside += whole.pixel(x, y) != kBandPaper.rgb();
                // Exact equality, with no tolerance: a strip repainted alone would otherwise leave
                // a visible seam against its surroundings.
                QCOMPARE(drawn.pixel(x, y), whole.pixel(x, y));
            } else {
                QCOMPARE(drawn.pixel(x, y), kBandPaper.rgb());
            }
        }
    QVERIFY(inside > 0);
    // A part of one pixel may fall on bare paper; larger parts must meet the band, or the
    // comparison would prove little.
    if (inside > 1)
        QVERIFY(inkedInside > 0);
}

// A band moved by whole pixels (a scroll, an image of another part of the window) is the same picture.
void TestTLBandRaster::samePixelsMovedByWholePixels()
{
    const QTransform at(0.85, 0, 0, 0.85, 10.37, 5.61);
    const QImage here = bandByTheRaster(mixedBand(), at, kBandColour, 1.0, QImage::Format_ARGB32_Premultiplied);
    // The translation is multiplied on the right so that it applies after the scale, in device
    // pixels. Applied before it, -37 would become -31.45 pixels, and the edges would fall
    // differently within their pixels.
    const QImage moved = bandByTheRaster(mixedBand(), at * QTransform::fromTranslate(-37, 23), kBandColour, 1.0,
                                   QImage::Format_ARGB32_Premultiplied);
    int compared = 0;
    for (int y = 0; y < kImageSize.height(); ++y)
        for (int x = 0; x < kImageSize.width(); ++x) {
            const QPoint there(x - 37, y + 23);
            // Pixels shifted off the image have no counterpart; columns 37 to 219 and rows 0 to
            // 136 of the first picture remain.
            if (!QRect(QPoint(), kImageSize).contains(there))
                continue;
            QCOMPARE(moved.pixel(there), here.pixel(x, y));
            compared += here.pixel(x, y) != kBandPaper.rgb();
        }
    QVERIFY(compared > 1000);
}

void TestTLBandRaster::drawsOnlyInStatesItCovers_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("plain") << "plain" << true;
    QTest::newRow("scaled and moved") << "scaled" << true;
    QTest::newRow("half opacity") << "opacity" << true;
    QTest::newRow("a system clip of two rectangles") << "system clip" << true;
    QTest::newRow("a painter clip") << "clip" << false;
    QTest::newRow("rotated") << "rotated" << false;
    QTest::newRow("stretched along one axis") << "stretched" << false;
    QTest::newRow("another composition mode") << "composition" << false;
    QTest::newRow("a 16-bit image") << "rgb16" << false;
    QTest::newRow("a picture, not an image") << "picture" << false;
}

// Where the painter's state is one this drawing does not cover, it leaves the band to the painter and
// writes nothing; where it covers it, the band is drawn within the painter's system clip.
void TestTLBandRaster::drawsOnlyInStatesItCovers()
{
    QFETCH(QString, state);
    QFETCH(bool, drawn);
    const QList<QPolygonF> lines{QPolygonF({QPointF(20, 40), QPointF(200, 90)})};
    QImage image = bandPaper(state == "rgb16" ? QImage::Format_RGB16 : QImage::Format_ARGB32_Premultiplied);
    // Shares its data with image until the first write detaches it, so it keeps the blank paper.
    const QImage before = image;
    QPicture picture;
    QPainter painter;
    if (state == "picture")
        painter.begin(&picture);
    else
        painter.begin(&image);
    const QRegion system = QRegion(0, 0, 110, 160) + QRegion(150, 0, 70, 60);
    // Set on the engine, which exists only once begin() has run. It is separate from the painter's
    // own clip, which the "clip" state sets and which must be refused. Unclipped, this band would
    // run on past column 109, where the first rectangle ends.
    if (state == "system clip")
        painter.paintEngine()->setSystemClip(system);
    if (state == "scaled")
        painter.setTransform(QTransform(0.8, 0, 0, 0.8, 12.5, 7.25));
    if (state == "opacity")
        painter.setOpacity(0.5);
    if (state == "clip")
        painter.setClipRect(0, 0, 100, 100);
    if (state == "rotated")
        painter.rotate(10);
    if (state == "stretched")
        painter.scale(1, 1.5);
    if (state == "composition")
        painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    // The counter is shared by all calls in the process, so only its increase across this one call
    // means anything.
    const quint64 bandsBefore = TLBandRaster::bandsDrawn();
    QCOMPARE(TLBandRaster::fill(&painter, lines, kBandWidth, kBandColour), drawn);
    painter.end();
    QCOMPARE(TLBandRaster::bandsDrawn() - bandsBefore, drawn ? 1u : 0u);
    // The painter was never opened on the image here, so its pixels say nothing; the return value
    // and the counter have already been checked.
    if (state == "picture")
        return;
    // Compared with the copy in the same format rather than with kBandPaper, since a 16-bit image
    // rounds the paper colour.
    int changed = 0, outside = 0;
    for (int y = 0; y < kImageSize.height(); ++y)
        for (int x = 0; x < kImageSize.width(); ++x)
            if (image.pixel(x, y) != before.pixel(x, y)) {
                ++changed;
                outside += state == "system clip" && !system.contains(QPoint(x, y));
            }
    QCOMPARE(changed > 0, drawn);
    QCOMPARE(outside, 0);
}

ZYV_TEST_MAIN(TestTLBandRaster)
#include "tst_tlbandraster.moc"
