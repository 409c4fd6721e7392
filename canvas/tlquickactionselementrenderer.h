// One element of the quick-actions overlay (a round button or a label): where it stands in the
// view's viewport, whether the mouse is over it or pressed it, and how far it has grown on hover. It
// is painted from the view's foreground and fed the view's mouse events; a handler that uses an
// event accepts it.
#pragma once

#include <QObject>
#include <QRectF>

class QMouseEvent;
class QPainter;
class QPropertyAnimation;
class TLGraphicsView;

class TLQuickActionsElementRenderer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double radiusOffset READ radiusOffset WRITE setRadiusOffset)
    Q_PROPERTY(QRectF boundingRect READ boundingRect)

public:
    // How far an element grows under the mouse, in pixels.
    static constexpr double kHoverGrowth = 2;

    TLQuickActionsElementRenderer(TLGraphicsView* view, QObject* parent);

    virtual void updateMouseHoverState(QMouseEvent* event);
    virtual void updateMousePressState(QMouseEvent* event);
    virtual void updateMouseReleaseState(QMouseEvent* event);
    // The rectangle it covers now (hover growth and slide included), in viewport coordinates.
    virtual QRectF boundingRect() const = 0;
    // Its resting rectangle.
    virtual QRectF fixedBoundingRect() const = 0;
    virtual void render(QPainter* painter) = 0;

    bool isHovered() const { return hovered_; }
    bool isPressed() const { return pressed_; }
    double radiusOffset() const { return radiusOffset_; }
    void setRadiusOffset(double offset);
    QPropertyAnimation* hoverAnimation() const { return hoverAnimation_; }
    // Starts or stops hovering: the growth animates, the cursor becomes a pointing hand or is unset.
    void setHovering(bool on);
    // Not hovered, not pressed, not grown.
    void resetMouseState();

protected:
    void repaintView() const;

    TLGraphicsView* view_;
    bool hovered_ = false;
    bool pressed_ = false;
    double radiusOffset_ = 0;
    QPropertyAnimation* hoverAnimation_;
};
