// The main window as the editor's context (document/tleditorcontext.h): what the document controller, the
// operations and the canvas ask of the editor around them.
#include "mainwindow/tlmainwindow.h"

#include "app/tlapp.h"
#include "catalogue/zyvformat.h"
#include "editors/tlnodedetailsdlg.h"
#include "mainwindow/tllogview.h"
#include "navigator/qzyvbookmarknavigator.h"
#include "navigator/tlsuperdocview.h"
#include "run/tlvisualizermanager.h"
#include "widgets/tlsettingsmgr.h"

// The const_cast is needed because dialogs want a mutable parent, while the context's query is
// const. Without an application object the window itself is the parent.
QWidget* TLMainWindow::messageParent() const
{
    return TLApp::instance_ ? TLApp::instance_->getMainParent() : const_cast<TLMainWindow*>(this);
}

QWidget* TLMainWindow::mainWidget() const
{
    return const_cast<TLMainWindow*>(this);
}

// Without an application object the message is dropped, not queued.
void TLMainWindow::log(const QString& text, ui::core::LogLevel::Level level)
{
    if (TLApp::instance_)
        TLApp::instance_->logMessage(text, ui::core::LogLevel(level));
}

// The tracking of renamed items has to end even when nobody can log them, so the branch without an
// application ends it directly.
void TLMainWindow::logRenamedItems()
{
    if (TLApp::instance_)
        TLApp::instance_->logRenamedItems();
    else
        ZYVFormat::endItemRenameTracking();
}

// During a run, cache finalising included, the status bar belongs to the translation state and is
// left alone; the log is emptied either way.
void TLMainWindow::clearLog()
{
    if (TLLogView* log = getLogDialog())
        log->clear();
    if (!isTranslating())
        clearStatusBar();
}

void TLMainWindow::showLog(bool show)
{
    showLogWindow(show);
}

TLSuperDoc* TLMainWindow::activeDocument() const
{
    return TLApp::instance_ ? TLApp::instance_->activeDocument() : nullptr;
}

// Gives null for a null document as well as for a missing view, so callers need one check only.
TLCanvas* TLMainWindow::canvasForDocument(TLDoc* doc) const
{
    TLSuperDocView* view = superView();
    return view && doc ? view->canvasForDocument(doc) : nullptr;
}

int TLMainWindow::connectionStyle() const
{
    return TLApp::instance_ ? TLApp::instance_->objectConnectionStyle() : TLSettingsMgr::getConnectionStyle();
}

void TLMainWindow::refreshPanels()
{
    refreshDockWidgets();
}

// Does what refreshPanels does and also rebuilds the window title.
void TLMainWindow::refreshViews()
{
    refreshDockWidgets();
    updateFrameTitle();
}

void TLMainWindow::releasePreviewCaches(const QList<unsigned long long>& ids)
{
    if (visualizerManager_)
        visualizerManager_->removeAssociatedCaches(ids);
}

// True means that nothing stands in the way. With no parameter editor there is no edit to end, so
// the answer is true and the caller may go on.
bool TLMainWindow::endParameterEdits()
{
    return nodeDetails_ ? nodeDetails_->endEdits(false) : true;
}

bool TLMainWindow::bookmarkBarShown() const
{
    return bookmarkNavigatorVisible();
}

void TLMainWindow::showFeatureLink(TLFeatLink* link)
{
    onFeatureLinkSelected(link);
}

bool TLMainWindow::aiContextAvailable() const
{
    TLSuperDocView* view = superView();
    return view && view->isAIContextAvailable();
}

// No value means that there is no view to ask. That differs from an empty set, which is an answer
// from the view, so callers should not treat the two alike.
std::optional<QSet<unsigned long long>> TLMainWindow::aiContextObjects(TLCanvas* canvas) const
{
    TLSuperDocView* view = superView();
    if (!view)
        return std::nullopt;
    return view->getAIContextObjects(canvas);
}

// Without a view the set is dropped; it is not kept for a view that appears later.
void TLMainWindow::setAIContextObjects(TLCanvas* canvas, const QSet<unsigned long long>& ids)
{
    if (TLSuperDocView* view = superView())
        view->setAIContextObjects(canvas, ids);
}

void TLMainWindow::aiContextSettingChanged()
{
    if (TLSuperDocView* view = superView())
        view->onAIContextSettingChanged();
}
