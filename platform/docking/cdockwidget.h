// A dock: a titled panel around one content widget that the dock manager places at a side of the window,
// as a tab among other docks, or floating. It can be closed and opened again (toggleView); its toggle-view
// action shows the state as a check mark and opens or closes the dock when the user triggers it.
// Open and close docks through toggleView (or the dock's close button), not QWidget::show/hide: only
// those report viewToggled and keep the toggle-view action in step.
#pragma once

#include "docking/adsglobals.h"

#include <QDockWidget>
#include <QPointer>

class QScrollArea;

namespace ads {

class CDockAreaWidget;
class CDockManager;

class CDockWidget : public QDockWidget
{
    Q_OBJECT

public:
    // How setWidget puts the content in: inside a scroll area unless it is one (Auto), always, never.
    enum eInsertMode { AutoScrollArea, ForceScrollArea, ForceNoScrollArea };
    // Where the dock's minimum size hint comes from: the dock itself, or its content.
    enum eMinimumSizeHintMode { MinimumSizeHintFromDockWidget = 0, MinimumSizeHintFromContent = 1 };

    // The title is also the dock's first object name.
    explicit CDockWidget(const QString& title, QWidget* parent = nullptr);
    ~CDockWidget() override;

    // The content widget (not the scroll area that may hold it).
    void setWidget(QWidget* widget, eInsertMode insertMode = AutoScrollArea);
    QWidget* widget() const;
    // Gives the content widget back to the caller (no parent); the dock is left empty.
    QWidget* takeWidget();

    void setMinimumSizeHintMode(eMinimumSizeHintMode mode);
    eMinimumSizeHintMode minimumSizeHintMode() const { return minimumSizeHintMode_; }
    QSize minimumSizeHint() const override;

    // Opens (and brings to the front of its area) or closes the dock. A dock that was removed from the
    // manager is put back at the side it was last on (floating when it had none).
    void toggleView(bool open = true);
    // Closed: never placed by a manager, removed from it, or hidden by the user or by toggleView.
    bool isClosed() const;

    // The action that shows and switches the dock's state; the dock keeps its check mark in step.
    QAction* toggleViewAction() const;
    // Replaces the toggle-view action. The dock does not own the new action; the previous one no longer
    // controls the dock.
    void setToggleViewAction(QAction* action);

    // A dock on the left or right side narrower than its size hint (what its content needs to read
    // whole) is widened to it, to at most half of its window; docks elsewhere, floating or closed are
    // left as they are. Runs when the dock opens, when its content asks for more room and after a
    // layout is restored, so that neither the first showing nor a saved layout leaves a form cut.
    void fitToContentWidth();
    // fitToContentWidth once the events now pending (the layout of what just showed) are handled.
    void scheduleFit();

    CDockManager* dockManager() const;
    CDockAreaWidget* dockAreaWidget() const { return area_; }
    // The side of the window the dock is on; NoDockWidgetArea when floating or not placed.
    DockWidgetArea dockWidgetArea() const;

Q_SIGNALS:
    // The dock was opened (true) or closed (false).
    void viewToggled(bool open);
    void closed();
    void opened();

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    friend class CDockManager;
    void setDockManager(CDockManager* manager);
    void setDockArea(CDockAreaWidget* area) { area_ = area; }
    // Compares the closed state with the last one seen; on a change syncs the action and signals it.
    void updateViewState();
    void syncToggleViewAction();

    QPointer<CDockManager> manager_;
    CDockAreaWidget* area_ = nullptr;
    QPointer<QWidget> content_;
    QScrollArea* scrollArea_ = nullptr;
    QAction* ownToggleAction_ = nullptr;
    QPointer<QAction> toggleAction_;
    eMinimumSizeHintMode minimumSizeHintMode_ = MinimumSizeHintFromDockWidget;
    bool lastClosed_ = true;
    bool closing_ = false;
    bool fitPending_ = false;
};

} // namespace ads
