#include "zyvtest.h"

#include "canvas/tlcoveragemask.h"
#include "canvas/tlpathfillmask.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

// A small shape filled from the mask it keeps against the painter filling it itself: the same pixels,
// whatever path, colour, opacity, scale and place it is asked for next.
class TestTLPathFillMask : public QObject
{
    Q_OBJECT

private slots:
    void filledAsThePainterFillsIt();
    void leftToThePainterWhereNoMaskServes();
};

namespace {

QPainterPath triangle(const QRectF& r, bool right)
{
    QPainterPath path;
    path.moveTo(r.topLeft());
    if (right) {
        path.lineTo(r.right(), r.center().y());
        path.lineTo(r.bottomLeft());
    } else {
        path.lineTo(r.topRight());
        path.lineTo(r.center().x(), r.bottom());
    }
    path.closeSubpath();
    return path;
}

// One paint of path into a noisy opaque background, by the mask or by the painter.
QImage filled(TLPathFillMask* mask, const QPainterPath& path, const QColor& colour, double opacity, double scale,
              const QPointF& shift, bool* laid = nullptr)
{
    QImage image(120, 90, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((7 * x) % 256, (5 * y) % 256, (x * y) % 256));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(shift);
    p.scale(scale, scale);
    p.setOpacity(opacity);
    const bool byMask = mask && mask->fill(&p, path, colour);
    if (laid)
        *laid = byMask;
    if (!mask)
        p.fillPath(path, colour);
    return image;
}

} // namespace

void TestTLPathFillMask::filledAsThePainterFillsIt()
{
    // One mask asked in turn for each case, as a part asks at each paint: each case after another
    // path, scale or place than the one before.
    struct Case
    {
        const char* what;
        QPainterPath path;
        QColor colour;
        double opacity;
        double scale;
        QPointF shift;
        bool newMask;
    };
    const QPainterPath down = triangle(QRectF(12, 10, 8, 8), false);
    const QPainterPath right = triangle(QRectF(12, 10, 8, 8), true);
    const QPainterPath moved = triangle(QRectF(12.4, 10.25, 8, 8), true);
    const QPainterPath large = triangle(QRectF(5, 5, 60, 40), false);
    const std::vector<Case> cases = {
        {"first", down, QColor(110, 120, 130), 1.0, 1.0, {0, 0}, true},
        {"again", down, QColor(110, 120, 130), 1.0, 1.0, {0, 0}, false},
        {"another colour", down, QColor(208, 52, 44), 1.0, 1.0, {0, 0}, false},
        {"half seen", down, QColor(208, 52, 44), 0.5, 1.0, {0, 0}, false},
        {"translucent", down, QColor(20, 40, 200, 110), 1.0, 1.0, {0, 0}, false},
        {"scrolled by whole pixels", down, QColor(110, 120, 130), 1.0, 1.0, {7, -3}, false},
        {"turned (the path changed)", right, QColor(110, 120, 130), 1.0, 1.0, {7, -3}, true},
        {"moved within a pixel", moved, QColor(110, 120, 130), 1.0, 1.0, {7, -3}, true},
        {"zoomed", moved, QColor(110, 120, 130), 1.0, 1.7, {7, -3}, true},
        {"placed within a pixel", moved, QColor(110, 120, 130), 1.0, 1.7, {7.3, -2.6}, true},
        {"shrunk into its old box", down, QColor(110, 120, 130), 1.0, 1.7, {7.3, -2.6}, true},
        {"grown", large, QColor(123, 75, 196), 0.35, 1.0, {0, 0}, true},
        {"back to the first", down, QColor(110, 120, 130), 1.0, 1.0, {0, 0}, true},
    };
    TLPathFillMask mask;
    for (const Case& c : cases) {
        const quint64 masks = TLCoverageMask::masksMade();
        bool laid = false;
        const QImage ours = filled(&mask, c.path, c.colour, c.opacity, c.scale, c.shift, &laid);
        QVERIFY2(laid, c.what);
        QCOMPARE(TLCoverageMask::masksMade() - masks, quint64(c.newMask ? 1 : 0));
        const QImage painters = filled(nullptr, c.path, c.colour, c.opacity, c.scale, c.shift);
        QVERIFY2(ours == painters, c.what);
    }
}

void TestTLPathFillMask::leftToThePainterWhereNoMaskServes()
{
    const QPainterPath path = triangle(QRectF(12, 10, 8, 8), false);
    TLPathFillMask mask;
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // No antialiasing: the painter's own fill.
        QPainter p(&image);
        QVERIFY(!mask.fill(&p, path, Qt::black));
    }
    {
        // Turned: a mask holds only scales and moves.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.rotate(30);
        QVERIFY(!mask.fill(&p, path, Qt::black));
    }
    QImage unpremultiplied(60, 60, QImage::Format_ARGB32);
    unpremultiplied.fill(Qt::white);
    QPainter p(&unpremultiplied);
    p.setRenderHint(QPainter::Antialiasing);
    QVERIFY(!mask.fill(&p, path, Qt::black));
    // Nothing was drawn by a refusal.
    QCOMPARE(image.pixel(16, 12), qRgb(255, 255, 255));
}

ZYV_TEST_MAIN(TestTLPathFillMask)
#include "tst_tlpathfillmask.moc"
