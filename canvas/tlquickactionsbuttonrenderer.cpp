/*
 * Paints a round button in layers, from the bottom up: shadow, body, hover ripple, icon. The hover
 * growth kept by the base class sizes all of them, so one changing number animates the whole
 * button. Shadow and icon come from one-entry caches that are redrawn when the size asked for
 * differs from the last one. No pen is set for the circles: the caller must have switched it off,
 * or they get an outline.
 */
#include "canvas/tlquickactionsbuttonrenderer.h"

#include <QImage>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

TLQuickActionsButtonRenderer::TLQuickActionsButtonRenderer(TLGraphicsView* view, const QString& icon, QObject* parent)
    : TLQuickActionsElementRenderer(view, parent), icon_(icon)
{ }

void TLQuickActionsButtonRenderer::setBackgroundColours(const QColor& normal, const QColor& hover, const QColor& pressed)
{
    // The colours are only stored; no repaint is requested, so they show at the next paint.
    backgroundColours_[Normal] = normal;
    backgroundColours_[Hover] = hover;
    backgroundColours_[Pressed] = pressed;
}

QRectF TLQuickActionsButtonRenderer::boundingRect() const
{
    // Equal growth on all four sides keeps the centre still: a 48-pixel square at offset 2 becomes
    // 52 pixels wide.
    const double o = radiusOffset_;
    return fixedBoundingRect().adjusted(-o, -o, o, o);
}

void TLQuickActionsButtonRenderer::render(QPainter* painter)
{
    const QRectF r = boundingRect();
    const QPointF c = r.center();
    const double radius = r.width() / 2;
    const double o = radiusOffset_;

    // The shadow reaches 8 pixels beyond the button, 2 pixels to the lower right.
    const QPixmap& shadow = shadowFor(radius);
    painter->drawPixmap(c + QPointF(2, 2) - QPointF(radius + 8, radius + 8), shadow);

    painter->setBrush(pressed_ ? backgroundColours_[Pressed] : backgroundColours_[Normal]);
    painter->drawEllipse(r);
    if (!pressed_ && o > 0) {
        // At offset 1 a 48-pixel button has radius 25 and a ripple of radius 12.5, moved 8.84
        // pixels right and down, so it touches the body's edge from inside. At offset 2 the
        // ripple's radius equals the body's and the shift is 0: the hover colour covers the body.
        // A growth above 2 would push the ripple outside it.
        const double t = o * radius / 2;
        const double shift = (radius - t) / std::sqrt(2.0);
        painter->setBrush(backgroundColours_[Hover]);
        painter->drawEllipse(c + QPointF(shift, shift), t, t);
    }

    const double side = 24 + 2 * o;
    QRectF iconRect(QPointF(0, 0), QSizeF(side, side));
    iconRect.moveCenter(c);
    if (!icon_.isValid())
        return;
    painter->save();
    // The painter rotates about its origin, so the icon's centre is moved there for the turn and
    // back afterwards.
    painter->translate(iconRect.center());
    painter->rotate(rotationAngle());
    painter->translate(-iconRect.center());
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // The side is rounded up to whole pixels, so a hover from 24 to 28 needs only a few icon
    // sizes; the painter scales the pixmap to the exact rectangle.
    painter->drawPixmap(iconRect, iconFor(int(std::ceil(side)), ratio), QRectF());
    painter->restore();
}

const QPixmap& TLQuickActionsButtonRenderer::shadowFor(double radius)
{
    if (radius == shadowRadius_ && !shadow_.isNull())
        return shadow_;
    shadowRadius_ = radius;
    // A radial fade from the shadow colour (alpha 140 at the middle, 90 at 0.6) to nothing at the
    // button's radius plus 8 pixels. An invalid colour (out of range in the theme) has no
    // components: the shadow is then black.
    const double reach = radius + 8;
    const int size = int(std::ceil(2 * reach));
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter paint(&image);
    paint.setRenderHint(QPainter::Antialiasing, true);
    paint.setPen(Qt::NoPen);
    const QColor& base = dropShadowColour_;
    QRadialGradient gradient(QPointF(reach, reach), reach);
    gradient.setColorAt(0.0, QColor(base.red(), base.green(), base.blue(), 140));
    gradient.setColorAt(0.6, QColor(base.red(), base.green(), base.blue(), 90));
    gradient.setColorAt(1.0, QColor(base.red(), base.green(), base.blue(), 0));
    paint.setBrush(gradient);
    paint.drawEllipse(QPointF(reach, reach), reach, reach);
    paint.end();
    shadow_ = QPixmap::fromImage(image);
    return shadow_;
}

const QPixmap& TLQuickActionsButtonRenderer::iconFor(int side, qreal pixelRatio)
{
    const int pixels = int(std::ceil(side * pixelRatio));
    // The key is the size in device pixels: side 24 at ratio 1.5 gives 36.
    if (pixels == iconSide_ && !iconPixmap_.isNull())
        return iconPixmap_;
    iconSide_ = pixels;
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter paint(&image);
    icon_.render(&paint, QRectF(0, 0, pixels, pixels));
    paint.end();
    iconPixmap_ = QPixmap::fromImage(image);
    iconPixmap_.setDevicePixelRatio(pixelRatio);
    return iconPixmap_;
}

#include "moc_tlquickactionsbuttonrenderer.cpp"
