#include "zyvtest.h"

#include "canvas/tlcoveragemask.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>
#include <QPolygonF>

#include <memory>
#include <optional>
#include <vector>

// A shape's coverage kept in a mask and laid again against the painter drawing the shape itself.
//
// The rule: a mask laid gives the pixels the painter gives (the same coverage, laid with the raster
// engine's own arithmetic), whatever part of the image is painted and wherever the shape was moved by
// whole pixels since the mask was made; a move within a pixel or another scale asks for a new mask;
// masks stand in for the painter only in states they cover; all masks together keep a bounded number of
// bytes, dropping the least recently laid first.
class TestTLCoverageMask : public QObject
{
    Q_OBJECT

private slots:
    void laidAsThePainterDrawsIt_data();
    void laidAsThePainterDrawsIt();
    void partlyCoveredRunsOfEveryLength_data();
    void partlyCoveredRunsOfEveryLength();
    void wholeRunsOverStripes_data();
    void wholeRunsOverStripes();
    void drawnThroughARoundedClipThatCutsIt_data();
    void drawnThroughARoundedClipThatCutsIt();
    void cosmeticLineWithinTwoLevels();
    void samePixelsWhateverPartIsLaid();
    void fitsOnlyTheTransformItWasMadeFor();
    void laidOnlyInStatesItCovers_data();
    void laidOnlyInStatesItCovers();
    void masksTogetherKeepTheirBudget();
};

namespace {

const QSize kMaskImageSize(240, 170);

QImage maskPaper(QImage::Format format = QImage::Format_ARGB32_Premultiplied, const QSize& size = kMaskImageSize)
{
    // A background with every channel varying, translucent where the format allows.
    QImage image(size, format);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qPremultiply(qRgba(x % 256, (3 * y) % 256, (x * y) % 256,
                                                    format == QImage::Format_RGB32 ? 255 : 96 + (x + y) % 160)));
    return image;
}

// Stripes of plain colour, from one pixel wide to a few times sixteen as the row goes, so that a run
// laid over them meets plain stretches of every length that end at every place within a group.
QImage maskStripes(QImage::Format format)
{
    QImage image(kMaskImageSize, format);
    for (int y = 0; y < kMaskImageSize.height(); ++y)
        for (int x = 0; x < kMaskImageSize.width(); ++x) {
            const int stripe = x / (y % 9 < 7 ? 1 + y % 9 : 6 * (y % 9) - 19);
            image.setPixel(x, y, qPremultiply(qRgba((40 * stripe) % 256, (90 + 70 * stripe) % 256, (7 * y) % 256,
                                                    format == QImage::Format_RGB32 ? 255 : 80 + (13 * stripe) % 176)));
        }
    return image;
}

QPainterPath maskCurve()
{
    QPainterPath path;
    path.moveTo(12.3, 140.7);
    path.cubicTo(60, 10, 120, 170, 200.2, 30.4);
    path.lineTo(220, 120);
    return path;
}

// A curve that swings far out of the image between ends inside it (a link to a node far away).
QPainterPath maskFarCurve()
{
    QPainterPath path;
    path.moveTo(12.3, 140.7);
    path.cubicTo(-4000, -2500, 4200, 3000, 200.2, 30.4);
    path.lineTo(238.6, 169.2);
    return path;
}

QPainterPath maskBox()
{
    QPainterPath path;
    path.addRoundedRect(QRectF(30.25, 40.5, 150, 70), 9, 9);
    return path;
}

struct MaskShape
{
    QPainterPath path;
    std::optional<QPen> pen; // stroked with it; filled otherwise
};

MaskShape maskShapeNamed(const QString& name)
{
    if (name == "stroke")
        return {maskCurve(), QPen(Qt::black, 2.5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin)};
    if (name == "stroke swinging far out")
        return {maskFarCurve(), QPen(Qt::black, 2.5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin)};
    if (name == "dashed stroke") {
        QPen pen(Qt::black, 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        pen.setDashPattern({4, 3});
        return {maskCurve(), pen};
    }
    if (name == "cosmetic line") {
        QPen pen(Qt::black, 0);
        pen.setCosmetic(true);
        return {maskCurve(), pen};
    }
    if (name == "outline")
        return {maskBox(), QPen(Qt::black, 1.5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin)};
    return {maskBox(), std::nullopt};
}

void drawMaskShape(QPainter& painter, const MaskShape& shape, const QColor& colour)
{
    if (shape.pen) {
        QPen pen = *shape.pen;
        pen.setColor(colour);
        painter.strokePath(shape.path, pen);
    } else {
        painter.fillPath(shape.path, colour);
    }
}

// Makes the mask of the shape through the painter's target (if it needs one) and lays it.
bool layMaskShape(QPainter& painter, TLCoverageMask& mask, const MaskShape& shape, const QColor& colour)
{
    TLCoverageMask::Target target;
    const QRectF bounds = shape.path.controlPointRect().adjusted(-4, -4, 4, 4);
    if (!TLCoverageMask::target(&painter, &target, bounds))
        return false;
    const double reach = shape.pen ? std::max(1.0, shape.pen->widthF()) * target.device.m11() : 0;
    if (!mask.fits(target, bounds))
        mask.make(
            target, bounds, QImage::Format_Alpha8,
            [&](QImage& image, const QTransform& toImage) {
                QPainter onMask(&image);
                onMask.setRenderHint(QPainter::Antialiasing);
                onMask.setTransform(toImage);
                drawMaskShape(onMask, shape, Qt::white);
            },
            shape.pen ? &shape.path : nullptr, reach);
    mask.lay(target, TLCoverageMask::solidSource(colour, target.opacity));
    return true;
}

// The shape drawn by the painter onto direct and laid from the mask onto laid, at the opacity; false
// when the mask refuses the painter.
bool drawAndLay(QImage* direct, QImage* laid, TLCoverageMask& mask, const MaskShape& shape, const QColor& colour,
                double opacity)
{
    bool taken = true;
    for (QImage* image : {direct, laid}) {
        QPainter painter(image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(opacity);
        if (image == laid)
            taken = layMaskShape(painter, mask, shape, colour);
        else
            drawMaskShape(painter, shape, colour);
    }
    return taken;
}

int pixelsApart(const QImage& a, const QImage& b, const QRect& within = QRect())
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((within.isNull() || within.contains(x, y)) && a.pixel(x, y) != b.pixel(x, y))
                ++n;
    return n;
}

} // namespace

void TestTLCoverageMask::laidAsThePainterDrawsIt_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<double>("opacity");
    QTest::addColumn<int>("format");
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QRectF>("clip"); // the painter's, none when null
    const int argb = QImage::Format_ARGB32_Premultiplied, rgb = QImage::Format_RGB32;
    QTest::newRow("stroke") << "stroke" << QColor(30, 120, 200) << 1.0 << argb << QPointF() << 1.0 << QRectF();
    QTest::newRow("stroke, within pixels") << "stroke" << QColor(30, 120, 200) << 1.0 << argb << QPointF(0.37, 0.81)
                                           << 1.0 << QRectF();
    QTest::newRow("stroke, translucent, half opacity, scaled")
        << "stroke" << QColor(200, 40, 90, 170) << 0.5 << argb << QPointF(-3.6, 2.2) << 1.75 << QRectF();
    QTest::newRow("stroke swinging far out") << "stroke swinging far out" << QColor(30, 120, 200) << 1.0 << argb
                                             << QPointF(0.37, 0.81) << 1.0 << QRectF();
    QTest::newRow("stroke swinging far out, scaled, in a clip")
        << "stroke swinging far out" << QColor(30, 120, 200) << 1.0 << argb << QPointF(0.5, 0.25) << 0.8
        << QRectF(4, 4, 290, 205);
    QTest::newRow("dashed stroke on RGB32") << "dashed stroke" << QColor(20, 20, 20) << 1.0 << rgb << QPointF(0.5, 0.25)
                                            << 1.0 << QRectF();
    QTest::newRow("outline, a third opacity, scaled")
        << "outline" << QColor(250, 200, 10) << 0.33 << argb << QPointF(0.1, 0.9) << 1.2 << QRectF();
    QTest::newRow("fill") << "fill" << QColor(90, 96, 104) << 1.0 << argb << QPointF(0.75, 0.5) << 1.0 << QRectF();
    QTest::newRow("fill at half opacity") << "fill" << QColor(90, 96, 104) << 0.5 << argb << QPointF(0.75, 0.5) << 1.0
                                          << QRectF();
    QTest::newRow("fill, translucent on RGB32, scaled")
        << "fill" << QColor(255, 255, 255, 200) << 0.8 << rgb << QPointF(5, 7) << 1.3 << QRectF();
    QTest::newRow("stroke in a clip") << "stroke" << QColor(30, 120, 200) << 1.0 << argb << QPointF(0.3, 0.6) << 1.0
                                      << QRectF(50.3, 30.6, 120.2, 90.7);
    QTest::newRow("fill in a clip, scaled") << "fill" << QColor(90, 96, 104) << 1.0 << rgb << QPointF(0.25, 0.75) << 1.5
                                            << QRectF(49.5, 30.5, 60, 40.49);
    QTest::newRow("fill in a rounded clip around it")
        << "fill" << QColor(90, 96, 104) << 1.0 << argb << QPointF(0.25, 0.75) << 1.0 << QRectF(20.3, 28, 175, 94);
}

void TestTLCoverageMask::laidAsThePainterDrawsIt()
{
    QFETCH(QString, shape);
    QFETCH(QColor, colour);
    QFETCH(double, opacity);
    QFETCH(int, format);
    QFETCH(QPointF, offset);
    QFETCH(double, scale);
    QFETCH(QRectF, clip);
    const MaskShape drawn = maskShapeNamed(shape);
    const auto setUp = [&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(offset);
        painter.scale(scale, scale);
        painter.setOpacity(opacity);
        if (!clip.isNull()) {
            QPainterPath box;
            if (QTest::currentDataTag() == QByteArray("fill in a rounded clip around it"))
                box.addRoundedRect(clip, 12, 12);
            else
                box.addRect(clip);
            painter.setClipPath(box);
        }
    };
    QImage direct = maskPaper(QImage::Format(format));
    {
        QPainter painter(&direct);
        setUp(painter);
        drawMaskShape(painter, drawn, colour);
    }
    QImage laid = maskPaper(QImage::Format(format));
    TLCoverageMask mask;
    {
        QPainter painter(&laid);
        setUp(painter);
        QVERIFY(layMaskShape(painter, mask, drawn, colour));
    }
    QVERIFY(mask.isMade());
    QVERIFY(pixelsApart(direct, maskPaper(QImage::Format(format))) > 100);
    QCOMPARE(pixelsApart(laid, direct), 0);
}

// The pixels a shape's edge covers in part are laid several at a time with the rest of the row one
// by one: for runs of every length up to two blocks and a remainder, a wedge (its coverage rising
// along one row, no pixel covered whole) and a bar (whole pixels inside, partial at both ends, too
// few whole to stand alone) give the engine's pixels, and leave the pixels next to them as they were.
void TestTLCoverageMask::partlyCoveredRunsOfEveryLength_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<double>("opacity");
    QTest::addColumn<int>("format");
    for (int length = 1; length <= 9; ++length) {
        QTest::addRow("%d pixels, opaque", length) << length << QColor(30, 120, 200) << 1.0
                                                   << int(QImage::Format_ARGB32_Premultiplied);
        QTest::addRow("%d pixels, translucent at a third opacity on RGB32", length)
            << length << QColor(200, 40, 90, 170) << 0.33 << int(QImage::Format_RGB32);
    }
}

void TestTLCoverageMask::partlyCoveredRunsOfEveryLength()
{
    QFETCH(int, length);
    QFETCH(QColor, colour);
    QFETCH(double, opacity);
    QFETCH(int, format);
    // Each shape at several starts, so that the runs begin at every place within four pixels.
    QPainterPath wedges, bars;
    for (int start = 0; start < 4; ++start) {
        const double x = 10 + 30 * start, y = 20 + 10 * start;
        wedges.addPolygon(QPolygonF{QPointF(x, y), QPointF(x + length, y), QPointF(x + length, y + 0.9), QPointF(x, y + 0.1)});
        wedges.closeSubpath();
        bars.addRect(QRectF(x + 0.3, 80 + 10 * start, length - 0.6, 3));
    }
    for (const bool wedge : {true, false}) {
        const MaskShape shape{wedge ? wedges : bars, std::nullopt};
        const QImage paper = maskPaper(QImage::Format(format));
        QImage direct = paper, laid = paper;
        TLCoverageMask mask;
        QVERIFY(drawAndLay(&direct, &laid, mask, shape, colour, opacity));
        // A wedge changes one row of `length` pixels at each start, a bar three.
        QCOMPARE(pixelsApart(direct, paper), 4 * length * (wedge ? 1 : 3));
        QCOMPARE(pixelsApart(laid, direct), 0);
    }
}

// Runs covered whole are laid several pixels at a time, taking over a plain stretch what the pixels
// before gave: bars of every length from the shortest run that stands alone and a few longer, each at
// four starts, over stripes that change colour at every place within a group, give the engine's
// pixels, and so does the part of them a paint of a few columns lays.
void TestTLCoverageMask::wholeRunsOverStripes_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<double>("opacity");
    QTest::addColumn<int>("format");
    for (const int length : {9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 34, 41, 47}) {
        QTest::addRow("%d pixels, opaque", length) << length << QColor(30, 120, 200) << 1.0
                                                   << int(QImage::Format_ARGB32_Premultiplied);
        QTest::addRow("%d pixels, at half opacity on RGB32", length)
            << length << QColor(30, 120, 200) << 0.5 << int(QImage::Format_RGB32);
        QTest::addRow("%d pixels, translucent", length) << length << QColor(200, 40, 90, 170) << 1.0
                                                        << int(QImage::Format_ARGB32_Premultiplied);
    }
}

void TestTLCoverageMask::wholeRunsOverStripes()
{
    QFETCH(int, length);
    QFETCH(QColor, colour);
    QFETCH(double, opacity);
    QFETCH(int, format);
    QPainterPath bars;
    for (int start = 0; start < 4; ++start)
        bars.addRect(QRectF(10.4 + 3 * start, 12 + 36 * start, length - 0.8, 30.5));
    const MaskShape shape{bars, std::nullopt};
    const QImage paper = maskStripes(QImage::Format(format));
    QImage direct = paper, laid = paper;
    TLCoverageMask mask;
    QVERIFY(drawAndLay(&direct, &laid, mask, shape, colour, opacity));
    // Each bar changes 31 rows of `length` pixels.
    QCOMPARE(pixelsApart(direct, paper), 4 * length * 31);
    QCOMPARE(pixelsApart(laid, direct), 0);

    const QRegion part = QRegion(12, 0, 2, kMaskImageSize.height()) + QRegion(17, 0, 7, kMaskImageSize.height())
        + QRegion(27, 0, 25, kMaskImageSize.height());
    QImage inPart = paper;
    {
        QPainter painter(&inPart);
        painter.paintEngine()->setSystemClip(part);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(opacity);
        QVERIFY(layMaskShape(painter, mask, shape, colour));
    }
    for (int y = 0; y < kMaskImageSize.height(); ++y)
        for (int x = 0; x < kMaskImageSize.width(); ++x)
            QCOMPARE(inPart.pixel(x, y), part.contains(QPoint(x, y)) ? direct.pixel(x, y) : paper.pixel(x, y));
}

// A rounded clip that cuts what is drawn (a node's outline around its banner, the banner's outline
// reaching to it) is handed to the owner, whose mask drawn through it gives the engine's pixels, clip
// edge and all; a clip holding nothing is no target.
void TestTLCoverageMask::drawnThroughARoundedClipThatCutsIt_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<double>("opacity");
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<double>("scale");
    QTest::newRow("fill") << "fill" << 1.0 << QPointF(0.25, 0.75) << 1.0;
    QTest::newRow("outline at half opacity, scaled") << "outline" << 0.5 << QPointF(0.6, 0.1) << 1.4;
    QTest::newRow("outline within pixels") << "outline" << 1.0 << QPointF(0.37, 0.81) << 1.0;
}

void TestTLCoverageMask::drawnThroughARoundedClipThatCutsIt()
{
    QFETCH(QString, shape);
    QFETCH(double, opacity);
    QFETCH(QPointF, offset);
    QFETCH(double, scale);
    const MaskShape drawn = maskShapeNamed(shape);
    const QColor colour(200, 40, 90, 170);
    // The clip's rounded top edge runs along the box's outline.
    QPainterPath clip;
    clip.addRoundedRect(QRectF(30.25, 40.5, 150, 100), 9, 9);
    const auto setUp = [&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(offset);
        painter.scale(scale, scale);
        painter.setOpacity(opacity);
        painter.setClipPath(clip);
    };
    QImage direct = maskPaper();
    {
        QPainter painter(&direct);
        setUp(painter);
        drawMaskShape(painter, drawn, colour);
    }
    QImage laid = maskPaper();
    TLCoverageMask mask;
    {
        QPainter painter(&laid);
        setUp(painter);
        TLCoverageMask::Target target;
        const QRectF bounds = drawn.path.controlPointRect().adjusted(-4, -4, 4, 4);
        QVERIFY(!TLCoverageMask::target(&painter, &target, bounds));
        QPainterPath cutting;
        QVERIFY(TLCoverageMask::target(&painter, &target, bounds, &cutting));
        QVERIFY(!cutting.isEmpty());
        mask.make(target, bounds, QImage::Format_Alpha8, [&](QImage& image, const QTransform& toImage) {
            QPainter onMask(&image);
            onMask.setRenderHint(QPainter::Antialiasing);
            onMask.setTransform(toImage);
            onMask.setClipPath(cutting);
            drawMaskShape(onMask, drawn, Qt::white);
        });
        mask.lay(target, TLCoverageMask::solidSource(colour, target.opacity));
    }
    QCOMPARE(pixelsApart(laid, direct), 0);
    // Drawn without the clip, the mask would differ where the clip cuts.
    QImage unclipped = maskPaper();
    {
        QPainter painter(&unclipped);
        setUp(painter);
        painter.setClipping(false);
        drawMaskShape(painter, drawn, colour);
    }
    QVERIFY(pixelsApart(unclipped, direct) > 0);

    QImage nothing = maskPaper();
    QPainter painter(&nothing);
    painter.setClipPath(QPainterPath());
    TLCoverageMask::Target target;
    QPainterPath cutting;
    QVERIFY(!TLCoverageMask::target(&painter, &target, QRectF(10, 10, 20, 20), &cutting));
}

// The cosmetic stroker (which also draws any pen at most a device pixel wide) lays a pixel twice
// where a line's pieces meet, a mask once with their shares joined: there the two are a level or two
// apart, nowhere more.
void TestTLCoverageMask::cosmeticLineWithinTwoLevels()
{
    const MaskShape line = maskShapeNamed("cosmetic line");
    const QColor colour(90, 96, 104);
    QImage direct = maskPaper(), laid = maskPaper();
    const QImage before = direct;
    TLCoverageMask mask;
    for (QImage* image : {&direct, &laid}) {
        QPainter painter(image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(0.3, 0.45);
        if (image == &laid)
            QVERIFY(layMaskShape(painter, mask, line, colour));
        else
            drawMaskShape(painter, line, colour);
    }
    int inked = 0, apart = 0, most = 0;
    for (int y = 0; y < direct.height(); ++y)
        for (int x = 0; x < direct.width(); ++x) {
            const QRgb a = direct.pixel(x, y), b = laid.pixel(x, y);
            inked += a != before.pixel(x, y);
            apart += a != b;
            for (int shift : {0, 8, 16, 24})
                most = std::max(most, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
        }
    QVERIFY(inked > 200);
    QVERIFY2(apart * 10 <= inked, qPrintable(QString("%1 of %2").arg(apart).arg(inked)));
    QVERIFY2(most <= 2, qPrintable(QString::number(most)));
}

// Laid in parts (strips, a box, two rectangles at once, one pixel) into a fresh image, the mask made in
// an earlier paint gives there what a paint of the whole gave, and writes nothing outside the part; moved
// by whole pixels, it gives the painter's shape moved by those pixels.
void TestTLCoverageMask::samePixelsWhateverPartIsLaid()
{
    const MaskShape shape = maskShapeNamed("stroke");
    const QColor colour(30, 120, 200);
    TLCoverageMask mask;
    QImage whole = maskPaper();
    {
        QPainter painter(&whole);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(0.4, 0.6);
        QVERIFY(layMaskShape(painter, mask, shape, colour));
    }
    const quint64 made = TLCoverageMask::masksMade();
    const QList<QRegion> parts{QRegion(0, 0, 3, kMaskImageSize.height()), QRegion(kMaskImageSize.width() - 5, 0, 5, kMaskImageSize.height()),
                               QRegion(60, 20, 70, 90), QRegion(10, 10, 40, 40) + QRegion(150, 100, 60, 50),
                               QRegion(118, 80, 1, 1)};
    for (const QRegion& part : parts) {
        QImage image = maskPaper();
        const QImage before = image;
        QPainter painter(&image);
        painter.paintEngine()->setSystemClip(part);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(0.4, 0.6);
        QVERIFY(layMaskShape(painter, mask, shape, colour));
        painter.end();
        for (int y = 0; y < kMaskImageSize.height(); ++y)
            for (int x = 0; x < kMaskImageSize.width(); ++x)
                QCOMPARE(image.pixel(x, y), part.contains(QPoint(x, y)) ? whole.pixel(x, y) : before.pixel(x, y));
    }
    QImage moved = maskPaper(), direct = maskPaper();
    for (QImage* image : {&moved, &direct}) {
        QPainter painter(image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(7.4, -2.4);
        if (image == &moved)
            QVERIFY(layMaskShape(painter, mask, shape, colour));
        else
            drawMaskShape(painter, shape, colour);
    }
    QCOMPARE(pixelsApart(moved, direct), 0);
    QCOMPARE(TLCoverageMask::masksMade(), made);
}

void TestTLCoverageMask::fitsOnlyTheTransformItWasMadeFor()
{
    QImage image = maskPaper();
    QPainter painter(&image);
    painter.translate(10.25, 20.5);
    TLCoverageMask::Target target;
    QVERIFY(TLCoverageMask::target(&painter, &target));
    TLCoverageMask mask;
    const QRectF bounds(0, 0, 100, 60);
    QVERIFY(!mask.fits(target, bounds));
    mask.make(target, bounds, QImage::Format_Alpha8, [](QImage& onMask, const QTransform& toImage) {
        QPainter p(&onMask);
        p.setTransform(toImage);
        p.fillRect(QRectF(0, 0, 100, 60), Qt::white);
    });
    QVERIFY(mask.fits(target, bounds));
    const auto fitsAfter = [&](const QTransform& change) {
        TLCoverageMask::Target moved = target;
        moved.device = target.device * change;
        return mask.fits(moved, bounds);
    };
    QVERIFY(fitsAfter(QTransform::fromTranslate(-31, 17)));
    QVERIFY(!fitsAfter(QTransform::fromTranslate(0.5, 0)));
    QVERIFY(!fitsAfter(QTransform::fromTranslate(0, -0.25)));
    QVERIFY(!fitsAfter(QTransform::fromScale(1.25, 1.25)));
    // Moved far past the image, what a paint needs lies outside the part of the shape it holds.
    TLCoverageMask::Target far = target;
    far.device = target.device * QTransform::fromTranslate(-5000, 0);
    QVERIFY(mask.fits(far, bounds)); // nothing of it is painted there
    QVERIFY(!mask.fits(far, bounds.adjusted(0, 0, 5100, 0)));
    mask.reset();
    QVERIFY(!mask.fits(target, bounds));
}

void TestTLCoverageMask::laidOnlyInStatesItCovers_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("covered");
    QTest::newRow("plain") << "plain" << true;
    QTest::newRow("scaled, half opacity, system clip") << "scaled" << true;
    QTest::newRow("a rectangle clipped") << "rectangle" << true;
    QTest::newRow("a rounded clip cutting what is drawn") << "rounded" << false;
    QTest::newRow("a rounded clip around what is drawn") << "rounded around" << true;
    QTest::newRow("two rectangles clipped") << "two rectangles" << false;
    QTest::newRow("rotated") << "rotated" << false;
    QTest::newRow("mirrored") << "mirrored" << false;
    QTest::newRow("other composition mode") << "composition" << false;
    QTest::newRow("16-bit image") << "rgb16" << false;
    QTest::newRow("ARGB32 not premultiplied") << "argb32" << false;
    QTest::newRow("picture") << "picture" << false;
}

void TestTLCoverageMask::laidOnlyInStatesItCovers()
{
    QFETCH(QString, state);
    QFETCH(bool, covered);
    QImage image = maskPaper(state == "rgb16"    ? QImage::Format_RGB16
                         : state == "argb32" ? QImage::Format_ARGB32
                                             : QImage::Format_ARGB32_Premultiplied);
    QPicture picture;
    QPainter painter;
    if (state == "picture")
        painter.begin(&picture);
    else
        painter.begin(&image);
    if (state == "scaled") {
        painter.paintEngine()->setSystemClip(QRegion(20, 20, 100, 50));
        painter.scale(1.5, 1.5);
        painter.setOpacity(0.5);
    }
    if (state == "rectangle")
        painter.setClipRect(QRectF(10.5, 0, 100, 100.25));
    if (state.startsWith("rounded")) {
        QPainterPath rounded;
        rounded.addRoundedRect(QRectF(0, 0, 100, 100), 10, 10);
        painter.setClipPath(rounded);
    }
    if (state == "two rectangles")
        painter.setClipRegion(QRegion(0, 0, 10, 10) + QRegion(40, 40, 10, 10));
    if (state == "rotated")
        painter.rotate(10);
    if (state == "mirrored")
        painter.scale(-1, 1);
    if (state == "composition")
        painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    TLCoverageMask::Target target;
    // (What the mask would lay: within the rounded clip's corners, or past them.)
    const QRectF drawn = state == "rounded around" ? QRectF(10, 10, 80, 80) : QRectF(0, 0, 60, 60);
    QCOMPARE(TLCoverageMask::target(&painter, &target, drawn), covered);
    if (!covered)
        return;
    QCOMPARE(target.image, &image);
    QCOMPARE(target.opacity, state == "scaled" ? 0.5 : 1.0);
    QCOMPARE(target.clip, state == "scaled"      ? QRegion(20, 20, 100, 50)
                          : state == "rectangle" ? QRegion(11, 0, 100, 100)
                                                 : QRegion(image.rect()));
}

// Masks made past the budget drop those laid least recently; one laid again lately stays.
void TestTLCoverageMask::masksTogetherKeepTheirBudget()
{
    // Hatching a square of the image with thin lines leaves a share in nearly every pixel: about a byte
    // per pixel kept.
    const QSize size(1024, 1024);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    TLCoverageMask::Target target;
    QVERIFY(TLCoverageMask::target(&painter, &target));
    const auto hatch = [](QImage& onMask, const QTransform& toImage) {
        QPainter p(&onMask);
        p.setRenderHint(QPainter::Antialiasing);
        p.setTransform(toImage);
        p.setPen(QPen(Qt::white, 0.6));
        for (int x = -1024; x < 1024; x += 2)
            p.drawLine(QLineF(x + 0.3, 0, x + 1024.3, 1024));
    };
    const QRectF bounds(0, 0, 1024, 1024);
    std::vector<std::unique_ptr<TLCoverageMask>> masks;
    // Each keeps megabytes: the budget is passed after a few dozen at most.
    for (int i = 0; i < 64 && (masks.size() < 2 || masks[1]->isMade()); ++i) {
        masks.push_back(std::make_unique<TLCoverageMask>());
        masks.back()->make(target, bounds, QImage::Format_Alpha8, hatch);
        QVERIFY(masks.back()->isMade());
        // The first is laid again after each of the others is made.
        masks.front()->lay(target, qRgb(0, 0, 0));
        QVERIFY(TLCoverageMask::bytesKept() <= TLCoverageMask::budget());
    }
    QVERIFY(masks.size() > 2);
    QVERIFY(!masks[1]->isMade());
    QVERIFY(masks.front()->isMade());
    QVERIFY(masks.back()->isMade());
    QVERIFY(masks[masks.size() - 2]->isMade());
    masks.clear();
    QCOMPARE(TLCoverageMask::bytesKept(), qsizetype(0));
}

ZYV_TEST_MAIN(TestTLCoverageMask)
#include "tst_tlcoveragemask.moc"
