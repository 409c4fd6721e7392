#include "canvas/tlquickactionsbuttonrenderer.h"

#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

TLQuickActionsButtonRenderer::TLQuickActionsButtonRenderer(TLGraphicsView* view, const QString& icon, QObject* parent)
    : TLQuickActionsElementRenderer(view, parent), icon_(icon)
{ }

void TLQuickActionsButtonRenderer::setBackgroundColours(const QColor& normal, const QColor& hover, const QColor& pressed)
{
    backgroundColours_[Normal] = normal;
    backgroundColours_[Hover] = hover;
    backgroundColours_[Pressed] = pressed;
}

QRectF TLQuickActionsButtonRenderer::boundingRect() const
{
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
    painter->save();
    painter->translate(c + QPointF(2, 2));
    painter->scale(r.width() / 2, r.height() / 2);
    const double f = 8 / std::max(r.width() / 2, r.height() / 2) + 1;
    QRadialGradient shadow(QPointF(0, 0), f);
    // An invalid colour (out of range in the theme) has no components: the shadow is then black.
    const QColor& base = dropShadowColour_;
    shadow.setColorAt(0.0, QColor(base.red(), base.green(), base.blue(), 140));
    shadow.setColorAt(0.6, QColor(base.red(), base.green(), base.blue(), 90));
    shadow.setColorAt(1.0, QColor(base.red(), base.green(), base.blue(), 0));
    painter->setBrush(shadow);
    painter->drawEllipse(QPointF(0, 0), f, f);
    painter->restore();

    painter->setBrush(pressed_ ? backgroundColours_[Pressed] : backgroundColours_[Normal]);
    painter->drawEllipse(r);
    if (!pressed_ && o > 0) {
        const double t = o * radius / 2;
        const double shift = (radius - t) / std::sqrt(2.0);
        painter->setBrush(backgroundColours_[Hover]);
        painter->drawEllipse(c + QPointF(shift, shift), t, t);
    }

    const double side = 24 + 2 * o;
    QRectF iconRect(QPointF(0, 0), QSizeF(side, side));
    iconRect.moveCenter(c);
    painter->save();
    painter->translate(iconRect.center());
    painter->rotate(rotationAngle());
    painter->translate(-iconRect.center());
    if (icon_.isValid())
        icon_.render(painter, iconRect);
    painter->restore();
}

#include "moc_tlquickactionsbuttonrenderer.cpp"
