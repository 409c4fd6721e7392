/*
 * Draws polylines and fills boxes twice, by TLRasterLine straight into an image's 32-bit pixels
 * and by QPainter, and compares the results. Both sides start from equal backgrounds, plain paper
 * for lines and seeded noise for most boxes, so a difference comes from the drawing alone. One
 * group of tests writes through a raster built directly on the image; the other goes through a
 * FrameScope that names the frame, which must exist before forFrame or fillFrameRect is asked.
 * Cases the raster refuses are tested as well: it must report the refusal, and the refused line
 * and box cases check that the target image is unchanged.
 */
#include "zyvtest.h"

#include "canvas/tlrasterline.h"

#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QRandomGenerator>

// The far-out links' own one-pixel line drawing against the painter's cosmetic stroker.
//
// The rule: for the polylines it takes (inside the image, segments not crowded), the pixels are the
// painter's. Where the two differ (rarely, at a corner where short segments meet), every pixel of
// each lies within one pixel of the other's line, in the same colour, and the line stays connected.
class TestTLRasterLine : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the slot with the _data suffix first and then runs the slot of the same name
    // once for each row, so the two must keep matching names and column types.
    void linesAsThePainterDrawsThem_data();
    void linesAsThePainterDrawsThem();
    void randomCurvesAndCornersStayWithinOnePixel();
    void writesOnlyInsideTheClip_data();
    void writesOnlyInsideTheClip();
    void leavesLinesItDoesNotTakeToThePainter_data();
    void leavesLinesItDoesNotTakeToThePainter();
    void frameDrawingOnlyInStatesItCovers_data();
    void frameDrawingOnlyInStatesItCovers();
    void frameDrawingHonoursTheDevicePixelRatio();
    void boxesAsThePainterFillsThem_data();
    void boxesAsThePainterFillsThem();
    void boxesOnlyInStatesTheyCover_data();
    void boxesOnlyInStatesTheyCover();
};

namespace {

// Wider than high, so swapped axes or a wrong stride show up. The coordinates in the rows below
// are chosen for this size: changing it moves lines across the edges and alters what the cases
// test.
const QSize kSize(96, 72);
const QColor kPaper(250, 250, 246);
const QColor kInk(37, 91, 173);

// RGB32 stores opaque pixels, so pixel() gives them with alpha 255 and they compare directly with
// the rgb() of kPaper and kInk.
QImage paper(QSize size = kSize)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(kPaper);
    return image;
}

// A cosmetic pen stays one device pixel wide under any transform, which is what the raster draws.
// An ordinary pen would widen or thin with the scale in the transformed rows.
QPen cosmeticPen(const QColor& colour)
{
    QPen pen(colour, 0);
    pen.setCosmetic(true);
    return pen;
}

// The painter's own pixels for the polylines (clip in device pixels, none when null).
QImage byThePainter(const QList<QPolygonF>& lines, const QTransform& toDevice, const QRect& clip = {})
{
    QImage image = paper();
    QPainter painter(&image);
    // Set before the transform, because setClipRect takes logical coordinates: while the transform
    // is still the identity these are device pixels, as the raster's clip is.
    if (!clip.isNull())
        painter.setClipRect(clip);
    painter.setTransform(toDevice);
    painter.setPen(cosmeticPen(kInk));
    for (const QPolygonF& line : lines)
        painter.drawPolyline(line);
    return image;
}

// Ours, or a null image when a polyline is not taken.
QImage byTheRaster(const QList<QPolygonF>& lines, const QTransform& toDevice, const QRect& clip = {})
{
    QImage image = paper();
    // The stride is counted in 32-bit pixels, hence the division by 4. The raster works on the raw
    // pointer from bits(), so the image must stay alive and unshared while it draws.
    TLRasterLine raster(reinterpret_cast<quint32*>(image.bits()), image.bytesPerLine() / 4, image.size(),
                        clip.isNull() ? image.rect() : clip, kInk.rgba(), toDevice);
    // One raster draws all the lines in turn. At the first one refused the whole image is given
    // up, so a caller never compares a partly drawn picture; a null result means "not taken", not
    // "nothing inked".
    for (const QPolygonF& line : lines)
        if (!raster.drawPolyline(line))
            return QImage();
    return image;
}

// Ink is whatever differs from the paper, not only kInk, so a pixel written in a wrong colour is
// found too.
QList<QPoint> inked(const QImage& image)
{
    QList<QPoint> points;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != kPaper.rgb())
                points.append(QPoint(x, y));
    return points;
}

// Every inked pixel of a has an inked pixel of b at most one pixel away, in the same colour.
bool withinOnePixel(const QImage& a, const QImage& b)
{
    // Looks in one direction only: stray ink in b goes unnoticed, and an a without ink passes.
    // Callers that need both lines to agree ask twice with the images swapped.
    for (const QPoint& p : inked(a)) {
        if (a.pixel(p) != kInk.rgb())
            return false;
        bool near = false;
        for (int dy = -1; dy <= 1 && !near; ++dy)
            for (int dx = -1; dx <= 1 && !near; ++dx) {
                const QPoint q = p + QPoint(dx, dy);
                // The bounds test comes first because the neighbours of an edge pixel can lie
                // outside the image, where pixel() must not be asked.
                near = b.rect().contains(q) && b.pixel(q) == kInk.rgb();
            }
        if (!near)
            return false;
    }
    return true;
}

// The inked pixels form one 8-connected piece.
bool connected(const QImage& image)
{
    const QList<QPoint> all = inked(image);
    if (all.isEmpty())
        return false;
    // A flood fill from the first inked pixel. Pixels leave the set as they are queued, so none is
    // queued twice and the loop ends; whatever remains in the set was not reachable. An image
    // without ink counts as not connected.
    QSet<QPoint> left(all.cbegin(), all.cend());
    QList<QPoint> todo{all.first()};
    left.remove(all.first());
    while (!todo.isEmpty()) {
        const QPoint p = todo.takeLast();
        // Neighbours off the image need no bounds test here: they are not in the set, so remove()
        // returns false for them.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (left.remove(p + QPoint(dx, dy)))
                    todo.append(p + QPoint(dx, dy));
    }
    return left.isEmpty();
}

// A cubic curve in pieces whose points lie about four device pixels apart (at the scale from its
// units to device pixels), as the links draw far out.
QPolygonF curve(QPointF a, QPointF c1, QPointF c2, QPointF b, double scale = 1)
{
    // The control polygon is never shorter than the curve, so the pieces average at most four
    // pixels as long as the upper limit is not reached. For (4.2, 60.3), (50.1, 60.3), (40.4,
    // 8.8), (90.6, 8.8) the reach is about 148.5, which gives 38 pieces and 39 points.
    const double reach = (QLineF(a, c1).length() + QLineF(c1, c2).length() + QLineF(c2, b).length()) * scale;
    // At least one piece, so that a curve of no length does not divide by zero below. Above 1024
    // pixels of reach the limit of 256 holds and the pieces grow longer than four pixels.
    const int pieces = std::clamp(int(std::ceil(reach / 4)), 1, 256);
    QPolygonF line{a};
    for (int k = 1; k <= pieces; ++k) {
        // Equal steps in t, not in length: pieces are shorter where the control points crowd
        // together. At the last k, u is 0 and the point is b itself.
        const double t = double(k) / pieces, u = 1 - t;
        line.append(u * u * u * a + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * b);
    }
    return line;
}

} // namespace

// Each row here must be taken by the raster and match the painter pixel for pixel. A line on which
// the two may differ at a corner belongs in the random test, which allows for that.
void TestTLRasterLine::linesAsThePainterDrawsThem_data()
{
    QTest::addColumn<QPolygonF>("line");
    QTest::addColumn<QTransform>("toDevice");
    const QTransform none;
    // The first eight rows take one line through each octant, since the longer axis and the
    // direction along it both change how a line is stepped.
    QTest::newRow("shallow, right and down") << QPolygonF{{2.3, 3.7}, {80.6, 25.2}} << none;
    QTest::newRow("shallow, right and up") << QPolygonF{{2.3, 43.7}, {80.6, 25.2}} << none;
    QTest::newRow("shallow, left and down") << QPolygonF{{88.1, 3.2}, {5.9, 30.6}} << none;
    QTest::newRow("shallow, left and up") << QPolygonF{{88.1, 63.2}, {5.9, 30.6}} << none;
    QTest::newRow("steep, down and right") << QPolygonF{{20.4, 2.2}, {41.7, 69.1}} << none;
    QTest::newRow("steep, down and left") << QPolygonF{{61.4, 2.2}, {40.7, 69.1}} << none;
    QTest::newRow("steep, up and right") << QPolygonF{{20.4, 69.2}, {41.7, 2.1}} << none;
    QTest::newRow("steep, up and left") << QPolygonF{{61.4, 69.2}, {40.7, 2.1}} << none;
    QTest::newRow("horizontal") << QPolygonF{{3.4, 10.5}, {90.2, 10.5}} << none;
    QTest::newRow("vertical, upwards") << QPolygonF{{30.75, 70}, {30.75, 1}} << none;
    QTest::newRow("diagonal") << QPolygonF{{4, 4}, {64, 64}} << none;
    // Pixel centres lie at half coordinates and pixel corners at whole ones. These two rows put
    // the ends exactly where rounding has to break a tie.
    QTest::newRow("ends on pixel centres") << QPolygonF{{10.5, 10.5}, {70.5, 40.5}} << none;
    QTest::newRow("ends on pixel corners") << QPolygonF{{10, 10}, {70, 40}} << none;
    QTest::newRow("a pixel and a bit") << QPolygonF{{40.2, 30.6}, {41.9, 32.1}} << none;
    QTest::newRow("square corner") << QPolygonF{{10.3, 10.6}, {60.4, 10.6}, {60.4, 50.2}} << none;
    // The first piece is 1.2 pixels long and the last 0.8. An inner segment of about 1.4 pixels is
    // refused in the rows for lines not taken, so short pieces are accepted here because they are
    // end pieces that run forwards.
    QTest::newRow("short pieces out of and into the ports")
        << QPolygonF{{5.3, 40.2}, {6.5, 40.2}, {30.4, 38.1}, {60.6, 12.4}, {61.4, 12.4}} << none;
    QTest::newRow("ending in a short piece into the port") << QPolygonF{{5.3, 40.2}, {60.6, 12.4}, {61.4, 12.4}}
                                                       << none;
    QTest::newRow("orthogonal steps") << QPolygonF{{5.5, 60.2}, {30.2, 60.2}, {30.2, 20.7}, {70.8, 20.7},
                                                   {70.8, 8.1}, {90.3, 8.1}}
                                      << none;
    QTest::newRow("turning back, tip right") << QPolygonF{{20, 10.5}, {40.6, 20.2}, {20, 30.5}} << none;
    QTest::newRow("turning back, tip left") << QPolygonF{{40, 10.5}, {20.6, 20.2}, {40, 30.5}} << none;
    QTest::newRow("turning back, tip down") << QPolygonF{{10, 10}, {20.2, 30.4}, {30.5, 10}} << none;
    QTest::newRow("turning back, tip up") << QPolygonF{{10, 40}, {20.2, 10.6}, {30.5, 40}} << none;
    QTest::newRow("zigzag") << QPolygonF{{5, 30}, {15.3, 10.2}, {25.7, 50.9}, {35.1, 12.4}, {45.8, 48.3}} << none;
    QTest::newRow("curve, left to right")
        << curve({4.2, 60.3}, {50.1, 60.3}, {40.4, 8.8}, {90.6, 8.8}) << none;
    QTest::newRow("curve, right to left")
        << curve({88.2, 60.3}, {30.1, 60.3}, {70.4, 8.8}, {12.6, 8.8}) << none;
    QTest::newRow("from left of the image") << QPolygonF{{-0.5, 10}, {40, 30}} << none;
    QTest::newRow("down out of the image") << QPolygonF{{40, 30}, {50, 72.5}} << none;
    // Both ends lie thousands of pixels outside yet are within the range the raster accepts; a
    // point at 4.0e7 is not.
    QTest::newRow("across from far outside") << QPolygonF{{-3000.5, -1700.2}, {4100.7, 2400.3}} << none;
    // The middle segment comes back into the image from outside and is taken. The same kind of
    // segment as the last one, walked backwards, is refused.
    QTest::newRow("out and back in between two points inside")
        << QPolygonF{{10, 10}, {120, 30}, {50, 60}, {90, 65}} << none;
    QTest::newRow("along the edge, a pixel outside") << QPolygonF{{-0.7, 5}, {-0.7, 60}, {40, 60}} << none;
    // The scale is handed to curve() as well, so that pieces are measured in device pixels: a
    // reach of about 3957 units becomes 103 pixels and 26 pieces. Without it there would be 256
    // pieces of about 0.4 pixels, far too crowded. The transform scales first and then moves, so
    // (100, 900) lands on (6, 30.65).
    QTest::newRow("scene units, far out")
        << curve({100, 900}, {1500, 900}, {1400, 150}, {3200, 150}, 0.026)
        << QTransform::fromScale(0.026, 0.026) * QTransform::fromTranslate(3.4, 7.25);
    // The negative x scale mirrors the line: the scene points run left while the device points run
    // right, from (15.1, 9.3) to (79.6, 9.3) and then down to (79.6, 62).
    QTest::newRow("scene units, flipped and scaled")
        << QPolygonF{{-300, 200}, {-1800, 200}, {-1800, 1900}} << QTransform(-0.043, 0, 0, 0.031, 2.2, 3.1);
}

// Checked for null first, so that a refusal is reported as such and not as a difference in pixels.
// The check for ink keeps two blank images from passing as equal.
void TestTLRasterLine::linesAsThePainterDrawsThem()
{
    QFETCH(QPolygonF, line);
    QFETCH(QTransform, toDevice);
    const QImage ours = byTheRaster({line}, toDevice);
    QVERIFY2(!ours.isNull(), "the line is taken");
    const QImage painters = byThePainter({line}, toDevice);
    QCOMPARE(ours, painters);
    QVERIFY(!inked(ours).isEmpty());
    QVERIFY(connected(ours) || !connected(painters));
}

// Looks for corner cases the fixed rows miss. Each line taken must stay within one pixel of the
// painter's in both directions, and the counts at the end limit how many may differ at all.
void TestTLRasterLine::randomCurvesAndCornersStayWithinOnePixel()
{
    // A fixed seed, so that a line number in a failure message leads back to the same line on the
    // next run.
    QRandomGenerator random(1303);
    // Points fall in 2 to 94 across and 2 to 70 down, which keeps them inside the 96 by 72 image.
    const auto at = [&] { return QPointF(2 + random.bounded(92.0), 2 + random.bounded(68.0)); };
    int taken = 0, same = 0;
    for (int i = 0; i < 1200; ++i) {
        QPolygonF line;
        // Odd turns draw a curve that leaves a and reaches b horizontally, as a link does; even
        // turns draw a polyline of two to six random points, mostly with sharp corners.
        if (i % 2) {
            const QPointF a = at(), b = at();
            line = curve(a, a + QPointF(random.bounded(40.0), 0), b - QPointF(random.bounded(40.0), 0), b);
        } else {
            for (int k = 2 + random.bounded(5); k > 0; --k)
                line.append(at());
        }
        const QImage ours = byTheRaster({line}, QTransform());
        // A refusal is allowed here, since random points may crowd, and is only left out of the
        // count.
        if (ours.isNull())
            continue;
        ++taken;
        const QImage painters = byThePainter({line}, QTransform());
        same += ours == painters;
        QVERIFY2(withinOnePixel(ours, painters) && withinOnePixel(painters, ours),
                 qPrintable(QStringLiteral("line %1").arg(i)));
        // Connected wherever the painter's line is (it leaves gaps itself at some sharp corners).
        QVERIFY2(connected(ours) || !connected(painters), qPrintable(QStringLiteral("line %1").arg(i)));
    }
    // Guards against a raster that refuses nearly everything and so passes by default. The next
    // check allows one differing line in a hundred: with 800 taken, at least 792 must be
    // identical.
    QVERIFY(taken > 400);
    // Differences are rare corners.
    QVERIFY2(same * 100 >= taken * 99, qPrintable(QStringLiteral("%1 of %2 the same").arg(same).arg(taken)));
}

void TestTLRasterLine::writesOnlyInsideTheClip_data()
{
    QTest::addColumn<QRect>("clip");
    QTest::newRow("a window in the middle") << QRect(23, 17, 41, 30);
    QTest::newRow("a band along the left edge") << QRect(0, 0, 12, kSize.height());
    QTest::newRow("a band along the bottom edge") << QRect(0, kSize.height() - 9, kSize.width(), 9);
    QTest::newRow("one pixel") << QRect(47, 30, 1, 1);
    // Only part of this clip lies on the image, 36 by 40 pixels from (60, 0). The raster has to
    // cut it to the image itself or it would write outside the buffer.
    QTest::newRow("reaching past the image") << QRect(60, -20, 80, 60);
}

void TestTLRasterLine::writesOnlyInsideTheClip()
{
    QFETCH(QRect, clip);
    // Lines in several directions that run close to the image's edges, so that most of them enter
    // and leave the clip rather than end within it.
    const QList<QPolygonF> lines{
        {{1, 2}, {94.5, 70.1}},
        {{94.2, 1.5}, {0.5, 69.9}},
        {{0.2, 35.5}, {95.8, 35.5}, {95.8, 0.3}},
        {{47.5, 0.1}, {47.5, 71.9}, {0.1, 71.9}},
        curve({1, 70}, {60, 70}, {30, 1}, {95, 1}),
    };
    const QImage ours = byTheRaster(lines, QTransform(), clip);
    // A clip must not turn into a refusal: a line that misses the clip altogether still counts as
    // taken, with nothing to draw.
    QVERIFY(!ours.isNull());
    // The painter clips pixel by pixel: the same pixels inside, paper outside.
    QCOMPARE(ours, byThePainter(lines, QTransform(), clip));
    const QRect inside = clip & ours.rect();
    for (const QPoint& p : inked(ours))
        QVERIFY2(inside.contains(p), qPrintable(QStringLiteral("ink at %1,%2").arg(p.x()).arg(p.y())));
    // A clip of a single pixel may well be missed by all the lines, so ink is not demanded there.
    QVERIFY(!inked(ours).isEmpty() || inside.width() * inside.height() == 1);
}

// Each row is refused for its geometry alone, with the clip and transform left plain.
void TestTLRasterLine::leavesLinesItDoesNotTakeToThePainter_data()
{
    QTest::addColumn<QPolygonF>("line");
    QTest::newRow("a point beyond the farthest taken") << QPolygonF{{10, 10}, {4.0e7, 30}};
    // The short segment, about 1.4 pixels, is an inner one with long neighbours on both sides.
    QTest::newRow("a segment shorter than two pixels") << QPolygonF{{10, 10}, {40, 30}, {41.2, 30.7}, {70, 50}};
    // About 1.8 pixels long and running back to the left and up.
    QTest::newRow("a last segment shorter than three pixels, walked backwards")
        << QPolygonF{{10, 10}, {40, 30}, {38.6, 28.9}};
    QTest::newRow("a last segment walked backwards into the image") << QPolygonF{{10, 10}, {130, 50}, {60, 20}};
    QTest::newRow("a single point") << QPolygonF{{10, 10}};
}

// The refusal has to come before the first pixel is written. The caller then gives the whole line
// to the painter, and pixels already set could differ from the painter's and would remain.
void TestTLRasterLine::leavesLinesItDoesNotTakeToThePainter()
{
    QFETCH(QPolygonF, line);
    QImage image = paper();
    TLRasterLine raster(reinterpret_cast<quint32*>(image.bits()), image.bytesPerLine() / 4, image.size(),
                        image.rect(), kInk.rgba(), QTransform());
    QVERIFY(!raster.drawPolyline(line));
    QCOMPARE(image, paper());
}

// The rows name a state, and the test below sets it up by that name. A name it does not know would
// change nothing and run as the plain case.
void TestTLRasterLine::frameDrawingOnlyInStatesItCovers_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("covered");
    QTest::newRow("plain") << QStringLiteral("plain") << true;
    QTest::newRow("scaled and moved") << QStringLiteral("scaled") << true;
    QTest::newRow("no frame named") << QStringLiteral("no frame") << false;
    QTest::newRow("another image") << QStringLiteral("other image") << false;
    QTest::newRow("antialiased") << QStringLiteral("antialiased") << false;
    QTest::newRow("clipped") << QStringLiteral("clipped") << false;
    QTest::newRow("translucent painter") << QStringLiteral("opacity") << false;
    QTest::newRow("translucent colour") << QStringLiteral("colour") << false;
    QTest::newRow("rotated") << QStringLiteral("rotated") << false;
    QTest::newRow("another composition") << QStringLiteral("composition") << false;
    QTest::newRow("another pixel format") << QStringLiteral("format") << false;
}

void TestTLRasterLine::frameDrawingOnlyInStatesItCovers()
{
    QFETCH(QString, state);
    QFETCH(bool, covered);
    QImage frame = state == QLatin1String("format") ? QImage(kSize, QImage::Format_RGB16) : paper();
    QImage other = paper();
    // In the "other image" state the painter works on one image while the scope names another, so
    // forFrame has to compare the painter's device with the named frame.
    QPainter painter(state == QLatin1String("other image") ? &other : &frame);
    // Optional, so that one state can go without a frame. Declared at this level because the scope
    // must last through both forFrame and the drawing.
    std::optional<TLRasterLine::FrameScope> scope;
    if (state != QLatin1String("no frame"))
        scope.emplace(&frame, frame.rect());
    QColor colour = kInk;
    if (state == QLatin1String("scaled"))
        painter.setTransform(QTransform::fromScale(0.5, 0.25) * QTransform::fromTranslate(3, 4));
    else if (state == QLatin1String("antialiased"))
        painter.setRenderHint(QPainter::Antialiasing);
    else if (state == QLatin1String("clipped"))
        painter.setClipRect(10, 10, 20, 20);
    else if (state == QLatin1String("opacity"))
        painter.setOpacity(0.5);
    else if (state == QLatin1String("colour"))
        colour.setAlpha(200);
    else if (state == QLatin1String("rotated"))
        painter.rotate(30);
    else if (state == QLatin1String("composition"))
        painter.setCompositionMode(QPainter::CompositionMode_Xor);
    const std::optional<TLRasterLine> raster = TLRasterLine::forFrame(&painter, colour);
    QCOMPARE(raster.has_value(), covered);
    if (!raster)
        return;
    // It draws what the painter would, with the painter's transform.
    TLRasterLine drawing = *raster;
    const QPolygonF line{{10.2, 20.7}, {60.3, 50.4}, {70.9, 12.2}};
    // The count is compared with its value just before the line, since drawing in earlier rows and
    // tests may already have raised it.
    const quint64 before = TLRasterLine::frameLinesDrawn();
    QVERIFY(drawing.drawPolyline(line));
    QCOMPARE(TLRasterLine::frameLinesDrawn(), before + 1);
    // Read while the painter is still active, because an ended painter no longer has a device to
    // map to. The reference is then drawn with the same mapping.
    const QTransform toDevice = painter.deviceTransform();
    painter.end();
    QCOMPARE(frame, byThePainter({line}, toDevice));
}

// With a ratio of 2 the painter's logical coordinates cover two device pixels each. The raster
// must take over that factor, though the painter has no transform of its own set.
void TestTLRasterLine::frameDrawingHonoursTheDevicePixelRatio()
{
    const QPolygonF line = curve({3.2, 30.1}, {30.5, 30.1}, {20.3, 4.4}, {45.7, 4.4});
    const auto drawn = [&](bool ours) {
        QImage image(kSize, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(kPaper);
        QPainter painter(&image);
        // The clip is given in device pixels, the full 96 by 72, not in the halved logical size.
        const TLRasterLine::FrameScope scope(&image, image.rect());
        std::optional<TLRasterLine> raster = ours ? TLRasterLine::forFrame(&painter, kInk) : std::nullopt;
        if (raster) {
            if (!raster->drawPolyline(line))
                return QImage();
        } else {
            painter.setPen(cosmeticPen(kInk));
            painter.drawPolyline(line);
        }
        return image;
    };
    const QImage ours = drawn(true);
    QVERIFY(!ours.isNull());
    QCOMPARE(ours, drawn(false));
    // The line spans the whole image in device pixels: the ratio was applied.
    int right = 0;
    // The curve ends at x = 45.7, which the ratio takes to 91.4. Ink right of 80 is therefore
    // possible only if the ratio was applied; equality alone would not show it if both sides
    // missed it.
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x)
            if (ours.pixel(x, y) == kInk.rgba())
                right = std::max(right, x);
    QVERIFY(right > 80);
}

namespace {

// Paper in many colours (premultiplied where the format is), so that a translucent fill's every
// rounding shows.
QImage noise(QImage::Format format)
{
    QImage image(kSize, format);
    // A fixed seed gives the same noise at each call for a format, so our image and the painter's
    // begin equal and a fresh call can serve as the untouched picture.
    QRandomGenerator random(17);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = format == QImage::Format_RGB32 ? 255 : int(random.bounded(256));
            const QColor c(int(random.bounded(256)), int(random.bounded(256)), int(random.bounded(256)), alpha);
            // setPixel stores the value as it is in both 32-bit formats, so colours for the
            // premultiplied one are multiplied by hand: 200 at alpha 128 is stored as 100. Left
            // unmultiplied, a channel could exceed its alpha, which is not a valid pixel there.
            image.setPixel(x, y, format == QImage::Format_ARGB32_Premultiplied ? qPremultiply(c.rgba()) : c.rgba());
        }
    return image;
}

} // namespace

void TestTLRasterLine::boxesAsThePainterFillsThem_data()
{
    QTest::addColumn<QRectF>("box");
    QTest::addColumn<QTransform>("toDevice");
    QTest::addColumn<QColor>("colour");
    // painterOpacity is set on the painter and opacity is passed to fillFrameRect. They are
    // separate columns because the fill has to multiply them itself: 0.7 and 0.5 must look like
    // 0.35.
    QTest::addColumn<double>("painterOpacity");
    QTest::addColumn<double>("opacity");
    QTest::addColumn<int>("format");
    const QTransform none;
    // Takes the box at (120.4, 200.7) to (25.34, 12.47) and its size from 150 by 60.2 to 15 by
    // 6.02, so edges that were far apart in the scene fall within pixels.
    const QTransform far = QTransform::fromScale(0.1, 0.1) * QTransform::fromTranslate(13.3, -7.6);
    const QColor translucent(200, 90, 40, 130);
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        const char* f = format == QImage::Format_RGB32 ? "RGB32" : "ARGB32 premultiplied";
        QTest::addRow("%s: fractional edges", f) << QRectF(10.3, 7.6, 20.4, 9.7) << none << kInk << 1.0 << 1.0 << int(format);
        QTest::addRow("%s: edges on half pixels", f) << QRectF(10.5, 7.5, 20, 9.5) << none << kInk << 1.0 << 1.0 << int(format);
        // Runs from 40.2 to 40.6 and must still leave a mark, since the test demands changed
        // pixels at an opacity above 0.
        QTest::addRow("%s: thinner than a pixel", f) << QRectF(40.2, 20.1, 0.4, 30.3) << none << kInk << 1.0 << 1.0 << int(format);
        QTest::addRow("%s: past the image", f) << QRectF(-12.7, 60.2, 140.1, 30) << none << kInk << 1.0 << 1.0 << int(format);
        QTest::addRow("%s: negative size", f) << QRectF(50.4, 40.6, -20.3, -15.2) << none << kInk << 1.0 << 1.0 << int(format);
        QTest::addRow("%s: scene units far out", f) << QRectF(120.4, 200.7, 150, 60.2) << far << kInk << 1.0 << 1.0 << int(format);
        QTest::addRow("%s: half opacity", f) << QRectF(10.3, 7.6, 60.4, 49.7) << none << kInk << 1.0 << 0.5 << int(format);
        QTest::addRow("%s: painter and own opacity", f) << QRectF(10.3, 7.6, 60.4, 49.7) << QTransform::fromScale(1.3, 0.9) << kInk << 0.7 << 0.5 << int(format);
        QTest::addRow("%s: translucent colour", f) << QRectF(3.3, 2.6, 80.4, 59.7) << none << translucent << 1.0 << 1.0 << int(format);
        QTest::addRow("%s: translucent colour at an opacity", f) << QRectF(3.3, 2.6, 80.4, 59.7) << none << translucent << 0.37 << 1.0 << int(format);
        QTest::addRow("%s: nearly transparent", f) << QRectF(3.3, 2.6, 80.4, 59.7) << none << kInk << 1.0 << 0.01 << int(format);
        // Nothing changes in the image, yet the fill must report success and be counted, so that
        // the caller does not go on to the painter.
        QTest::addRow("%s: transparent", f) << QRectF(3.3, 2.6, 80.4, 59.7) << none << kInk << 1.0 << 0.0 << int(format);
    }
}

void TestTLRasterLine::boxesAsThePainterFillsThem()
{
    QFETCH(QRectF, box);
    QFETCH(QTransform, toDevice);
    QFETCH(QColor, colour);
    QFETCH(double, painterOpacity);
    QFETCH(double, opacity);
    QFETCH(int, format);
    // One procedure for both sides, so that background, transform and painter opacity cannot drift
    // apart. A null image stands for a refusal or for a fill that was not counted exactly once.
    const auto filled = [&](bool ours) {
        QImage image = noise(QImage::Format(format));
        QPainter painter(&image);
        painter.setTransform(toDevice);
        painter.setOpacity(painterOpacity);
        const TLRasterLine::FrameScope scope(&image, image.rect());
        if (ours) {
            const quint64 before = TLRasterLine::frameBoxesFilled();
            if (!TLRasterLine::fillFrameRect(&painter, box, colour, opacity) || TLRasterLine::frameBoxesFilled() != before + 1)
                return QImage();
        } else {
            // The painter has a single opacity, so the reference gets the product of the two.
            painter.setOpacity(painterOpacity * opacity);
            painter.fillRect(box, colour);
        }
        painter.end();
        return image;
    };
    const QImage ours = filled(true);
    QVERIFY(!ours.isNull());
    const QImage painters = filled(false);
    QCOMPARE(ours, painters);
    // Something was drawn where the box lies in the image (the comparison holds for a reason).
    if (opacity > 0)
        QVERIFY(ours != noise(QImage::Format(format)));
}

// The states differ from those for lines: a translucent painter is covered here, because boxes are
// blended, while a line is refused under it.
void TestTLRasterLine::boxesOnlyInStatesTheyCover_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("covered");
    QTest::newRow("plain") << QStringLiteral("plain") << true;
    QTest::newRow("translucent painter") << QStringLiteral("opacity") << true;
    // A clip named with the frame is honoured by the fill, whereas a clip set on the painter leads
    // to a refusal.
    QTest::newRow("a clip of the frame's own") << QStringLiteral("frame clip") << true;
    QTest::newRow("no frame named") << QStringLiteral("no frame") << false;
    QTest::newRow("another image") << QStringLiteral("other image") << false;
    QTest::newRow("antialiased") << QStringLiteral("antialiased") << false;
    QTest::newRow("painter clip") << QStringLiteral("clipped") << false;
    QTest::newRow("rotated") << QStringLiteral("rotated") << false;
    QTest::newRow("another composition") << QStringLiteral("composition") << false;
    QTest::newRow("another pixel format") << QStringLiteral("format") << false;
    QTest::newRow("translucent into unpremultiplied pixels") << QStringLiteral("unpremultiplied") << false;
    QTest::newRow("beyond the farthest point") << QStringLiteral("far") << false;
}

void TestTLRasterLine::boxesOnlyInStatesTheyCover()
{
    QFETCH(QString, state);
    QFETCH(bool, covered);
    const QImage::Format format = state == QLatin1String("format") ? QImage::Format_RGB16
        : state == QLatin1String("unpremultiplied")                 ? QImage::Format_ARGB32
                                                                    : QImage::Format_RGB32;
    QImage frame(kSize, format);
    frame.fill(kPaper);
    // Taken before anything is drawn. It is both the picture a refusal must leave behind and the
    // background for the painter's reference.
    const QImage blank = frame;
    QImage other = paper();
    QPainter painter(state == QLatin1String("other image") ? &other : &frame);
    std::optional<TLRasterLine::FrameScope> scope;
    const QRect frameClip = state == QLatin1String("frame clip") ? QRect(20, 10, 30, 25) : frame.rect();
    if (state != QLatin1String("no frame"))
        scope.emplace(&frame, frameClip);
    // Reaches past the frame clip on all four sides: 12.2 to 62.5 across and 8.7 to 48.8 down,
    // against a clip from (20, 10) of 30 by 25. In that state the clip alone decides the edges.
    QRectF box(12.2, 8.7, 50.3, 40.1);
    if (state == QLatin1String("opacity") || state == QLatin1String("unpremultiplied"))
        painter.setOpacity(0.6);
    else if (state == QLatin1String("antialiased"))
        painter.setRenderHint(QPainter::Antialiasing);
    else if (state == QLatin1String("clipped"))
        painter.setClipRect(10, 10, 20, 20);
    else if (state == QLatin1String("rotated"))
        painter.rotate(30);
    else if (state == QLatin1String("composition"))
        painter.setCompositionMode(QPainter::CompositionMode_Xor);
    else if (state == QLatin1String("far"))
        box.setRight(4.0e7);
    const bool filled = TLRasterLine::fillFrameRect(&painter, box, kInk);
    QCOMPARE(filled, covered);
    painter.end();
    // After a refusal only the untouched frame is checked; there is no fill to compare with the
    // painter's.
    if (!filled) {
        QCOMPARE(frame, blank);
        return;
    }
    // The painter's box, within the frame's clip.
    QImage painters = blank;
    QPainter reference(&painters);
    // Stands in for the clip of the scope. No transform is set on this painter because none of the
    // covered states has one; a new covered state with a transform would need it here too.
    reference.setClipRect(frameClip);
    reference.setOpacity(state == QLatin1String("opacity") ? 0.6 : 1.0);
    reference.fillRect(box, kInk);
    reference.end();
    QCOMPARE(frame, painters);
}

// The .moc include after this is needed because the class with Q_OBJECT is declared in a source
// file; without it the class has no meta-object code to link with.
ZYV_TEST_MAIN(TestTLRasterLine)
#include "tst_tlrasterline.moc"
