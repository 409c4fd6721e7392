// A tool bar floating in the canvas scene above an item: the object toolbar of a selected node, the
// pop-up actions an operation asks for, the text toolbar of an annotation. It shows itself only
// while it has a visible action, keeps its bottom-left corner at an offset from the item, and can
// serve its actions' shortcuts for the item.
#pragma once

#include <QGraphicsProxyWidget>
#include <QPointF>

class QAction;
class QActionGroup;
class QKeyEvent;
class QToolBar;

class TLGraphicsToolbarProxy : public QGraphicsProxyWidget
{
    Q_OBJECT

public:
    // The z value above every canvas item.
    static constexpr double kToolbarZ = 2e32;

    TLGraphicsToolbarProxy(QGraphicsItem* attachedItem, const QPointF& offset, bool persistent, bool handleShortcuts,
                           QGraphicsItem* parent = nullptr);

    QToolBar* toolBar() const { return toolbar_; }
    // The "more" actions added to this toolbar.
    QActionGroup* actionGroup() const { return actionGroup_; }
    QList<QAction*> actions() const;
    void addAction(QAction* action);
    void addSeparator();
    // Whether a visible action other than a separator is there.
    bool isValid() const;
    void updateActionState();
    void updatePos();
    QAction* getActionForShortcut(QKeyEvent* event) const;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool sceneEventFilter(QGraphicsItem* watched, QEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private Q_SLOTS:
    void onActionChanged();

private:
    // Has the updatable actions bring their states up to date.
    void refreshActionStates();

    QToolBar* toolbar_;
    bool persistent_;
    QPointF offset_;
    bool handleShortcuts_;
    QActionGroup* actionGroup_;
    QGraphicsItem* attachedItem_;
    bool filterInstalled_ = false;
};
