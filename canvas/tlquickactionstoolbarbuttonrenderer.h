// One of the three round buttons of the quick-actions toolbar ("Source", "Destination",
// "Transformer"), stacked above the add button; it slides by its vertical translation while the
// toolbar opens or closes. It hovers together with its label (the toolbar entry decides).
#pragma once

#include "canvas/tlquickactionsbuttonrenderer.h"
#include "canvas/tlquickactionstoolbarelementtype.h"

class TLQuickActionsToolbarButtonRenderer : public TLQuickActionsButtonRenderer
{
    Q_OBJECT
    Q_PROPERTY(double yPosTranslation READ yPosTranslation WRITE setYPosTranslation)

public:
    TLQuickActionsToolbarButtonRenderer(TLGraphicsView* view, TLQuickActionsToolbarElementType type, QObject* parent);

    // The button's top relative to the viewport's bottom edge.
    static int topCoordinate(TLQuickActionsToolbarElementType type) { return 58 * int(type) - 247; }

    void updateMouseHoverState(QMouseEvent* event) override;
    QRectF boundingRect() const override;
    QRectF fixedBoundingRect() const override;

    TLQuickActionsToolbarElementType type() const { return type_; }
    double yPosTranslation() const { return yPosTranslation_; }
    void setYPosTranslation(double y);

private:
    double yPosTranslation_ = 0;
    TLQuickActionsToolbarElementType type_;
};
