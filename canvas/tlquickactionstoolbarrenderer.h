// The quick-actions toolbar: a translucent panel above the add button holding the "Source",
// "Destination" and "Transformer" entries. Opening slides the entries up out of the add button one
// after another while they fade in; closing slides them back. A canvas shown later takes the open
// state of the others without animating.
#pragma once

#include "canvas/tlquickactionstoolbarelementtype.h"

#include <QColor>
#include <QObject>

class QMouseEvent;
class QPainter;
class QShowEvent;
class TLGraphicsView;
class TLQuickActionsToolbarElementRenderer;

enum TLQuickAddFilter : int;

class TLQuickActionsToolbarRenderer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool animating READ isAnimating)
    Q_PROPERTY(bool visible READ isVisible)

public:
    TLQuickActionsToolbarRenderer(TLGraphicsView* view, QObject* parent);

    void render(QPainter* painter);
    void updateMouseHoverState(QMouseEvent* event);
    void updateMousePressState(QMouseEvent* event);
    void updateMouseReleaseState(QMouseEvent* event);
    void handleShowEventState(QShowEvent* event);
    // Opens or closes with the slide and fade.
    void setVisible(bool open);

    bool isAnimating() const { return animating_; }
    bool isVisible() const { return visible_; }
    QRectF panelRect() const;
    TLQuickActionsToolbarElementRenderer* element(TLQuickActionsToolbarElementType type) const
    {
        return elements_[type];
    }
    void setPanelColour(const QColor& colour) { panelColour_ = colour; }

Q_SIGNALS:
    void actionTriggered(TLQuickAddFilter filter);

private:
    // Whether the entries take mouse events and are drawn.
    bool isActive() const { return visible_ || animating_; }

    TLGraphicsView* view_;
    QColor panelColour_;
    bool animating_ = false;
    bool visible_ = false;
    TLQuickActionsToolbarElementRenderer* elements_[3];
};
