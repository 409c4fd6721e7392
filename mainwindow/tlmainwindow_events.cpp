// The main window's own events (closing, keys, showing, files dropped, events of its docks) and the dock
// operations other parts of the editor call by a dock's name.
#include "mainwindow/tlmainwindow.h"

#include "app/tlapp.h"
#include "commands/tlcommandcontext.h"
#include "commands/tlviewbookmarknavigatoraction.h"
#include "compare/tldiffmanager.h"
#include "docking/cdockmanager.h"
#include "docking/cdockwidget.h"
#include "document/documentcontroller.h"
#include "mainwindow/tlmainview.h"
#include "navigator/qzyvbookmarknavigator.h"
#include "navigator/tlnavigatorview.h"
#include "navigator/tlsuperdocview.h"
#include "run/tlvisualizermanager.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvapplication.h"
#include "widgets/qzyvhelpassistant.h"
#include "widgets/tlsettingsmgr.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTimer>

namespace {

const QString kEventsNavigatorDock = QStringLiteral("navigator");
const QString kEventsParameterEditorDock = QStringLiteral("parameter editor");
const QString kEventsPreviewDock = QStringLiteral("lq display view");

bool isFindKey(const QKeyEvent* event)
{
    return event->matches(QKeySequence::Find) || event->matches(QKeySequence::FindNext)
        || event->matches(QKeySequence::FindPrevious);
}

} // namespace

// --- closing ----------------------------------------------------------------------------------------

void TLMainWindow::closeEvent(QCloseEvent* event)
{
    closing_ = true;
    {
        // The arrangement the user had comes back before it is saved for the next session.
        const bool wasRestoring = std::exchange(closeRestoring_, true);
        setFullScreen(false);
        setMaxCanvas(false, false);
        if (TLSuperDocView* view = superView(); view && view->isStartPageActive())
            restoreHiddenDockWidgets();
        closeRestoring_ = wasRestoring;
    }
    // Quitting at the first idle moment (IMMEDIATE-SHUTDOWN) asks nothing: nobody is there to answer.
    DocumentController* controller = immediateShutdown_ ? nullptr : tlcommand::activeController();
    if (controller && !controller->closeDocument(true)) {
        // The window stays: as it was, with the docks put away again while the start page shows.
        closing_ = false;
        if (isStartPageActive()) {
            startPageEntered_ = false;
            enterStartPage();
        }
        event->ignore();
        return;
    }
    if (visualizerManager_)
        visualizerManager_->resetVisualizer();
    saveWindowState();
    ui::core::SettingsManager::saveLayoutActionsToSettings(getSettingsKeyForApplication());
    sendLayoutStats();
    // The registry lets its docks go: they no longer report to the window (the destructor, which cuts
    // these connections for the docks it still lists, will not see them).
    dockRegistry_->release();
    QZYVMainWindow::closeEvent(event);
}

// --- keys -------------------------------------------------------------------------------------------

void TLMainWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        restoreNormalView();
        if (TLCanvas* canvas = currentCanvas())
            canvas->setDragMode(TLCanvas::Select);
        event->accept();
        return;
    }
    if (isFindKey(event)) {
        event->accept();
        bringDockWidgetToFront(kEventsNavigatorDock);
        if (auto* navigator = findChild<TLNavigatorView*>()) {
            if (TLSettingsMgr::getEmbeddedWorkspaceSearch())
                navigator->focusView();
            else
                navigator->runSearchDialog();
        }
    } else if (event->key() == Qt::Key_Space && bookmarkNavigatorVisible()) {
        if (QZYVBookmarkNavigator* bar = bookmarkNavigatorAction_->navigator()) {
            if (event->modifiers() & Qt::ControlModifier)
                bar->onPrev();
            else
                bar->onNext();
        }
    } else if (event->key() == Qt::Key_F1 || event->key() == Qt::Key_Help) {
        event->accept();
        QZYVHelpAssistant::instance()->showHelp(QStringLiteral("tl_index"));
        return;
    }
    QZYVMainWindow::keyPressEvent(event);
}

// --- showing and the idle tick ------------------------------------------------------------------------

void TLMainWindow::showEvent(QShowEvent* event)
{
    if (!idleTimer_->isActive())
        idleTimer_->start();
    QZYVMainWindow::showEvent(event);
    const bool first = std::exchange(notYetShown_, false);
    if (first) {
        QTimer::singleShot(0, this, [this] {
            if (ads::CDockWidget* navigator = getDockWidget(kEventsNavigatorDock); navigator && !navigator->isClosed())
                navigator->raise();
        });
    }
    if (TLSuperDocView* view = superView())
        view->updateDockWidgets();
    // The bars of the layout chosen last, unless full screen keeps them away (it gives them back itself).
    if (!isFullScreen())
        syncActionsForLayout(windowLayoutName());
    onIdle();
}

// --- files dropped ------------------------------------------------------------------------------------

void TLMainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (QApplication::activeModalWidget() || !pendingDroppedFiles_.isEmpty()
        || (diffManager_ && diffManager_->isActive() && diffManager_->isThreeWayMerge())) {
        event->ignore();
        return;
    }
    if (event->mimeData() && event->mimeData()->hasFormat(QStringLiteral("text/uri-list"))
        && !droppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TLMainWindow::dropEvent(QDropEvent* event)
{
    pendingDroppedFiles_ = droppedFiles(event->mimeData());
    // The files are opened a moment later, once the drag source has been released.
    QTimer::singleShot(1, this, &TLMainWindow::handleSavedDroppedFiles);
    event->acceptProposedAction();
}

void TLMainWindow::handleSavedDroppedFiles()
{
    const QList<QString> files = std::exchange(pendingDroppedFiles_, {});
    if (!files.isEmpty())
        Q_EMIT filesDropped(files);
}

void TLMainWindow::handleDroppedFiles(const QList<QString>& files)
{
    Q_EMIT filesDropped(files);
}

// --- events of the docks ------------------------------------------------------------------------------

bool TLMainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (qobject_cast<ads::CDockWidget*>(watched)) {
        switch (event->type()) {
        case QEvent::MouseButtonDblClick:
            return true;
        case QEvent::DragEnter:
            dragEnterEvent(static_cast<QDragEnterEvent*>(event));
            return true;
        case QEvent::Drop:
            dropEvent(static_cast<QDropEvent*>(event));
            return true;
        default:
            break;
        }
    }
    return QZYVMainWindow::eventFilter(watched, event);
}

void TLMainWindow::topLevelChanged(bool topLevel)
{
    auto* dock = qobject_cast<ads::CDockWidget*>(sender());
    if (auto* dialog = dock ? qobject_cast<QDialog*>(dock->widget()) : nullptr)
        dialog->setSizeGripEnabled(topLevel);
}

// --- dock operations ------------------------------------------------------------------------------------

void TLMainWindow::showNavigator()
{
    bringDockWidgetToFront(kEventsNavigatorDock);
}

void TLMainWindow::showNodeDetails()
{
    bringDockWidgetToFront(kEventsParameterEditorDock);
}

void TLMainWindow::showSchemaPreview()
{
    bringDockWidgetToFront(kTLDockWidgetSchemaPreview);
}

bool TLMainWindow::isSchemaPreviewOpen() const
{
    const ads::CDockWidget* dock = getDockWidget(kTLDockWidgetSchemaPreview);
    return dock && !dock->isClosed();
}

void TLMainWindow::showVisualPreviewWindow(bool show)
{
    setDockWidgetVisible(getDockWidget(kEventsPreviewDock), show, show);
}

