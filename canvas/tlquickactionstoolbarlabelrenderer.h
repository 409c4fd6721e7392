// The text label beside a quick-actions toolbar button: a rounded box in the label colours, vertically
// centred on its button, sliding with it; it grows to the right on hover.
#pragma once

#include "canvas/tlquickactionselementrenderer.h"
#include "canvas/tlquickactionstoolbarelementtype.h"

#include <QColor>
#include <QString>

class TLQuickActionsToolbarButtonRenderer;

class TLQuickActionsToolbarLabelRenderer : public TLQuickActionsElementRenderer
{
    Q_OBJECT
    Q_PROPERTY(double yPosTranslation READ yPosTranslation WRITE setYPosTranslation)

public:
    TLQuickActionsToolbarLabelRenderer(TLGraphicsView* view, TLQuickActionsToolbarButtonRenderer* button,
                                       TLQuickActionsToolbarElementType type, QObject* parent);

    void updateMouseHoverState(QMouseEvent* event) override;
    QRectF boundingRect() const override;
    QRectF fixedBoundingRect() const override;
    void render(QPainter* painter) override;

    QString text() const { return text_; }
    double yPosTranslation() const { return yPosTranslation_; }
    void setYPosTranslation(double y);
    void setColours(const QColor& background, const QColor& text);

private:
    TLQuickActionsToolbarButtonRenderer* button_;
    TLQuickActionsToolbarElementType type_;
    double yPosTranslation_ = 0;
    QString text_;
    QColor backgroundColour_;
    QColor textColour_;
};
