// The quick-actions overlay of a canvas view: a round add button in the lower-left corner that opens a
// small toolbar for adding a source, a destination or a transformer through quick add. It is neither
// a widget nor a scene item: the view paints it in its foreground, in viewport coordinates, and offers
// it every mouse, context-menu and show event first. It does nothing while the "Quick Actions" setting
// is off or the canvas is read-only.
#pragma once

#include <QObject>

class QContextMenuEvent;
class QMouseEvent;
class QPainter;
class QShowEvent;
class TLGraphicsView;
class TLQuickActionsAddButtonRenderer;
class TLQuickActionsToolbarRenderer;

enum TLQuickAddFilter : int;

class TLQuickActionsRenderer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled)

public:
    explicit TLQuickActionsRenderer(TLGraphicsView& view);

    bool enabled() const;
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    void render(QPainter* painter);
    void updateMouseHoverState(QMouseEvent* event);
    void updateMousePressState(QMouseEvent* event);
    void updateMouseReleaseState(QMouseEvent* event);
    void handleContextMenuState(QContextMenuEvent* event);
    void handleShowEventState(QShowEvent* event);

    TLQuickActionsToolbarRenderer* toolbar() const { return toolbar_; }
    TLQuickActionsAddButtonRenderer* addButton() const { return addButton_; }

Q_SIGNALS:
    void actionTriggered(TLQuickAddFilter filter);

private Q_SLOTS:
    void onAddButtonToggled(bool checked);
    void onSettingsChanged(const QString& key);

private:
    // Reads the theme's colours into the elements.
    void applyTheme();

    bool readOnly_ = false;
    TLQuickActionsToolbarRenderer* toolbar_;
    TLQuickActionsAddButtonRenderer* addButton_;
    TLGraphicsView* view_;
};
