// One entry of the quick-actions toolbar: a round button with its label, hovered together and faded
// by the entry's opacity. A press on either and a release anywhere asks for quick add with the entry's
// filter.
#pragma once

#include "canvas/tlquickactionstoolbarelementtype.h"

#include <QObject>

class QMouseEvent;
class QPainter;
class TLGraphicsView;
class TLQuickActionsToolbarButtonRenderer;
class TLQuickActionsToolbarLabelRenderer;

// The quick-add filter flags are the component index's (componentindex/tlquickaddfilter.h).
enum TLQuickAddFilter : int;

class TLQuickActionsToolbarElementRenderer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity)

public:
    TLQuickActionsToolbarElementRenderer(TLGraphicsView* view, TLQuickActionsToolbarElementType type, QObject* parent);

    void render(QPainter* painter);
    void updateMouseHoverState(QMouseEvent* event);
    void updateMousePressState(QMouseEvent* event);
    void updateMouseReleaseState(QMouseEvent* event);

    TLQuickActionsToolbarElementType type() const { return type_; }
    TLQuickActionsToolbarButtonRenderer* button() const { return button_; }
    TLQuickActionsToolbarLabelRenderer* label() const { return label_; }
    double opacity() const { return opacity_; }
    void setOpacity(double opacity);

Q_SIGNALS:
    void actionTriggered(TLQuickAddFilter filter);

private:
    TLGraphicsView* view_;
    double opacity_ = 1.0;
    TLQuickActionsToolbarElementType type_;
    TLQuickActionsToolbarButtonRenderer* button_;
    TLQuickActionsToolbarLabelRenderer* label_;
};
