// The main window in compare mode: the comparison view shown in place of the document tabs, and back.
#include "mainwindow/tlmainwindow.h"

#include "canvas/tledithistoryview.h"
#include "compare/tldiffmanager.h"
#include "mainwindow/tlmainview.h"
#include "navigator/tlsuperdocview.h"

#include <QAction>
#include <QTabWidget>

void TLMainWindow::showComparisonView(QWidget* view)
{
    if (!view)
        return;
    // The big canvas makes way for the comparison and comes back after it.
    exitMaxCanvas(true, true);
    mainView_->onShowCustomView(view);
    // A comparison of three has a tab per pair: the window follows the tab in front.
    if (auto* tabs = qobject_cast<QTabWidget*>(view))
        connect(tabs, &QTabWidget::currentChanged, this, [this] { updateCurrentView(superView()); });
    if (!isStartPageActive())
        hideDockWidgets(true, true);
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
    restoreMaxCanvas(true);
    if (std::exchange(restoreToStartPage_, false)) {
        TLSuperDocView* view = isDiffViewActive() && diffManager_->currentSuperDocView()
            ? diffManager_->currentSuperDocView()
            : mainView_->superDocView();
        if (view)
            view->showStartTab(true);
    }
}

void TLMainWindow::trackRestoreToStartPage()
{
    restoreToStartPage_ = isStartPageActive();
}
