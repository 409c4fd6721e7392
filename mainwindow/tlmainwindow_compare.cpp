// The main window in compare mode: the comparison view shown in place of the document tabs, and back.
#include "mainwindow/tlmainwindow.h"

#include "canvas/tledithistoryview.h"
#include "mainwindow/tlmainview.h"
#include "navigator/tlsuperdocview.h"

#include <QAction>
#include <QTabWidget>

void TLMainWindow::showComparisonView(QWidget* view)
{
    if (!view)
        return;
    maxCanvasBeforeCompare_ = maxCanvas_;
    if (maxCanvas_)
        setMaxCanvas(false, true);
    mainView_->onShowCustomView(view);
    // A comparison of three has a tab per pair: the window follows the tab in front.
    if (auto* tabs = qobject_cast<QTabWidget*>(view))
        connect(tabs, &QTabWidget::currentChanged, this, [this] { updateCurrentView(superView()); });
    if (!(mainView_->superDocView() && mainView_->superDocView()->isStartPageActive()))
        hideDockWidgets(false, true);
    if (maxCanvasAction_)
        maxCanvasAction_->setEnabled(false);
    // The comparison is there: undo and redo follow the canvases now in view.
    if (editHistory_)
        editHistory_->updateActions();
}

void TLMainWindow::leaveComparisonView()
{
    mainView_->onShowDefaultView();
    restoreHiddenDockWidgets();
    if (maxCanvasAction_)
        maxCanvasAction_->setEnabled(true);
    if (std::exchange(maxCanvasBeforeCompare_, false))
        setMaxCanvas(true, true);
    if (std::exchange(startPageBeforeCompare_, false)) {
        if (TLSuperDocView* view = mainView_->superDocView())
            view->showStartTab(true);
    }
}

void TLMainWindow::trackRestoreToStartPage()
{
    TLSuperDocView* view = mainView_ ? mainView_->superDocView() : nullptr;
    startPageBeforeCompare_ = view && view->isStartPageActive();
}
