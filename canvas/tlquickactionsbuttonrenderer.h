// A round button of the quick-actions overlay: a drop shadow, a body in its normal, hover or pressed
// colour, a hover ripple that grows from the lower right, and an SVG icon turned by the button's
// rotation.
#pragma once

#include "canvas/tlquickactionselementrenderer.h"

#include <QColor>
#include <QPixmap>
#include <QSvgRenderer>

class TLQuickActionsButtonRenderer : public TLQuickActionsElementRenderer
{
    Q_OBJECT

public:
    enum ColourRole { Normal = 0, Hover = 1, Pressed = 2 };

    TLQuickActionsButtonRenderer(TLGraphicsView* view, const QString& icon, QObject* parent);

    QRectF boundingRect() const override;
    void render(QPainter* painter) override;
    virtual double rotationAngle() const { return 0; }

    void setDropShadowColour(const QColor& colour) { dropShadowColour_ = colour; }
    void setBackgroundColours(const QColor& normal, const QColor& hover, const QColor& pressed);
    QColor backgroundColour(ColourRole role) const { return backgroundColours_[role]; }
    // Whether the icon's file could be read.
    bool hasIcon() const { return icon_.isValid(); }

Q_SIGNALS:
    void toggled(bool checked);

private:
    // The shadow and the icon at the size last painted, drawn once and reused while the size stays.
    const QPixmap& shadowFor(double radius);
    const QPixmap& iconFor(int side, qreal pixelRatio);

    QColor dropShadowColour_;
    QColor backgroundColours_[3];
    QSvgRenderer icon_;
    QPixmap shadow_;
    double shadowRadius_ = -1;
    QPixmap iconPixmap_;
    int iconSide_ = -1;
};
