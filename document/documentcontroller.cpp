// DocumentController: construction, closing and resetting, and the simple answers of the delegate.
#include "document/documentcontroller.h"
#include "document/documentcontroller_app.h"
#include "document/tlsuperdocstate.h"

#include "app/tlapp.h"
#include "app/tlconstants.h"
#include "app/viewcontroller.h"
#include "canvas/tlcanvas.h"
#include "canvas/tldoccanvasnotifier.h"
#include "canvas/tlguitheme.h"
#include "engine/zyvenginedispatcher.h"
#include "gallery/qzyvtgnotifier.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "params/defaultmanager.h"
#include "resources/qzyvthemesettings.h"
#include "run/tlfeaturecounter.h"
#include "run/trellandebugger.h"
#include "server/qzyvserverresourcemanager.h"
#include "server/qzyvservermanager.h"
#include "uicore/version.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/qzyvstriplinkcolorfromhtml.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tlsuperdocrecoverymanager.h"

#include <QMetaEnum>

const QString DocumentController::kZYV_SAVE_TO_WORKSPACE = QStringLiteral("ZYV_SAVE_TO_WORKSPACE");

namespace doccontroller {

// Null while there is no application object, so each caller here tests the result before using the
// window.
TLMainWindow* mainWindow()
{
    return TLApp::instance_ ? TLApp::instance_->mainWindow() : nullptr;
}

QWidget* mainParent()
{
    return TLApp::instance_ ? TLApp::instance_->getMainParent() : nullptr;
}

QString displayName()
{
    return TLApp::instance_ ? TLApp::instance_->appDisplayName() : QStringLiteral("ZYV Trellan");
}

} // namespace doccontroller

DocumentController::DocumentController(QObject* parent)
    : TLSuperDocDelegate(nullptr, parent),
      viewController_(new ViewController(this))
{
    // The recent-file list follows the document's path once the change has been fully handled.
    connect(
        this, &DocumentController::filePathUpdated, this,
        [](TLSuperDoc* doc) {
            // Being queued, this runs from the event loop after the emitting call has returned,
            // and it records the path the document has at that moment, not the one it had when the
            // signal was sent.
            if (TLApp::instance_ && doc)
                TLApp::instance_->addToRecentFileList(doc->pathName());
        },
        Qt::QueuedConnection);
    // The workspace's server parameters follow the connection; the passing "connecting" state is skipped.
    connect(QZYVServerManager::instance(), &QZYVServerManager::connectedStateChanged, this,
            [this](QZYVServerManager::ConnectedState state) {
                if (state != QZYVServerManager::Connecting)
                    updateZYVCorvixParameters();
            });
}

DocumentController::~DocumentController() = default;

void DocumentController::setDebugger(std::unique_ptr<TrellanDebugger> debugger)
{
    // Takes over ownership; a debugger held until now is released by the assignment.
    debugger_ = std::move(debugger);
}

TLEditorContext* DocumentController::editorContext() const
{
    // viewController_ is created in the constructor's initializer list, so it is used here without
    // a null test.
    return viewController_->editorContext();
}

// --- Closing -------------------------------------------------------------------------------------------

bool DocumentController::closeDocument(bool quitting)
{
    // Both steps that can refuse come before anything is torn down. When either answers false, the
    // function returns false with the document still open, and a caller must not go on to quit or
    // load something else.
    if (!saveIfModified())
        return false;
    if (!interruptTranslation(quitting))
        return false;
    TLSuperDoc* doc = document();
    if (doc) {
        // Publishing and fetching leave the server client holding the workspace's resource parameters:
        // they are given back (their values restored) before the objects they point into go.
        QZYVServerResourceManager::instance()->reset({}, {}, false);
        doc->recoveryManager().unlink();
        doc->close(true);
        // The history is emptied only after close() and then marked unmodified, so nothing that
        // closing may have put on the stack leaves the document looking changed.
        doc->operationStack().reset();
        doc->operationStack().setModified(false);
        // The application receives the list of temporary directories before
        // clearLeftoverTempDirs() runs on the document. With no application object the list is not
        // handed on, but the leftover step still runs.
        if (TLApp::instance_)
            TLApp::instance_->addTempDirsToRemove(doc->tempDirs());
        doc->clearLeftoverTempDirs();
    }
    // This stands outside the document test, so the feature counts are cleared even when there was
    // no document to close.
    if (TLMainWindow* window = doccontroller::mainWindow())
        window->featureCounter().clearAll();
    // When quitting, the views, the log and the start tab are left as they are.
    if (!quitting)
        prepareForNewWorkspace();
    return true;
}

// Brings the surrounding interface back to its empty state after a close. It does not touch the
// super document itself; clearDocument() does that.
void DocumentController::prepareForNewWorkspace()
{
    viewController_->refreshDockWidgets();
    viewController_->updateFrameTitle();
    Q_EMIT QZYVTgNotifier::instance()->rebuildEmbeddedFolder(true);
    ui::param::model::DefaultManager defaults(kZYV_SAVE_TO_WORKSPACE);
    defaults.updateDefaultSetValues(ui::param::model::DefaultManager::kZyvObjDefaultSetId, {});
    clearLog();
    ui::cmd::ZYVTranslationDispatcher::purgeTempFiles(false);
    if (TLMainWindow* window = doccontroller::mainWindow()) {
        if (TLSuperDocView* view = window->superView())
            view->showStartTab(true);
    }
}

void DocumentController::clearDocument()
{
    TLSuperDoc* doc = document();
    // Clearing the super document tells the delegate again; that call must not clear twice.
    if (!doc || clearing_)
        return;
    clearing_ = true;
    doc->recoveryManager().clear();
    // During this call the delegate is reached through clearDocument(TLSuperDoc*), which forwards
    // to this function. The nested call finds clearing_ true and returns at once, so the recovery
    // data and the document are cleared a single time. The flag drops only after the published
    // state is reset, which keeps that step covered too.
    doc->clear();
    // What comes next (Untitled, or another workspace) has not been published from here.
    TLSuperDocState::setPublished(*doc, false);
    clearing_ = false;
}

void DocumentController::removeRecentFile(const QString& path)
{
    // Without an application there is neither a list to edit nor a parent for the question, so
    // nothing is asked.
    if (!TLApp::instance_)
        return;
    qzyvmessagebox_optargs::ShowQuestion options;
    options.title = TLApp::instance_->appDisplayName();
    if (QZYVMessageBox::showQuestion(
            TLApp::instance_->getMainParent(),
            tr("<p>File '%1' does not exist.</p> <p>Remove it from recent files?</p>").arg(path), options))
        TLApp::instance_->removeFromRecentFileList(path);
}

bool DocumentController::shouldAddToRecents(const QString& path)
{
    // Accepts every path. The constructor's queued slot adds to the recent list without consulting
    // this answer.
    Q_UNUSED(path);
    return true;
}

// --- Simple answers -------------------------------------------------------------------------------------

TLDocAppNotifier* DocumentController::createAppNotifier(TLDoc* doc) const
{
    return new TLDocCanvasNotifier(doc, nullptr);
}

TLDoc* DocumentController::activeDoc() const
{
    // Each link may be absent (window, view, active document), and a gap anywhere gives null.
    TLMainWindow* window = doccontroller::mainWindow();
    TLSuperDocView* view = window ? window->superView() : nullptr;
    return view ? view->activeDocument() : nullptr;
}

QPair<double, double> DocumentController::getBookmarkLayoutSpecification() const
{
    const TLGUITheme* theme = TLGUITheme::instance();
    // The order matters to the caller: banner height first, component margin second.
    return {theme->bannerHeight(TLObjProps::Bookmark), theme->componentMargin(TLObjProps::Bookmark)};
}

QList<TLObjProps::BannerComponent> DocumentController::bannerLayout(TLObjProps::ObjectType type) const
{
    return TLGUITheme::instance()->bannerLayout(type);
}

QColor DocumentController::invalidTooltipRed() const
{
    return QZYVThemeSettings::instance()->invalidTooltipRedColor().toQColor();
}

bool DocumentController::isETLToolEditMode() const
{
    return TLApp::instance_ && TLApp::instance_->isETLToolEditMode();
}

QString DocumentController::appDisplayName() const
{
    // Without an application the base class supplies the name, whereas
    // doccontroller::displayName() falls back to a fixed text.
    return TLApp::instance_ ? TLApp::instance_->appDisplayName() : TLSuperDocDelegate::appDisplayName();
}

QString DocumentController::versionString() const
{
    return ui::core::versionString();
}

bool DocumentController::saveDocument(TLSuperDoc* doc)
{
    // The argument does not select what is saved; the overload without parameters decides that.
    Q_UNUSED(doc);
    return saveDocument();
}

void DocumentController::attachDocToCanvas(TLDoc* doc)
{
    TLMainWindow* window = doccontroller::mainWindow();
    TLSuperDocView* view = window ? window->superView() : nullptr;
    TLCanvas* canvas = view ? view->currentCanvas() : nullptr;
    // Attaches again only where the current canvas already shows this document. If the canvas
    // shows document A and the call passes B, nothing happens, so the call never switches the
    // canvas to another document.
    if (canvas && canvas->document() == doc)
        canvas->attachDocument(doc);
}

void DocumentController::clearDocument(TLSuperDoc* doc)
{
    Q_UNUSED(doc);
    clearDocument();
}

void DocumentController::setModified(bool modified)
{
    // The flag is honoured: false leaves the history unmodified (a save point), true marks it modified.
    if (TLSuperDoc* doc = document())
        doc->operationStack().setModified(modified);
}

void DocumentController::foundDisabledAttribute(TLAttribute* attribute)
{
    // Null is ignored. There is no test for duplicates here, so an attribute reported twice is
    // appended twice.
    if (attribute)
        disabledAttributes_.append(attribute);
}

QString DocumentController::stripLinkColorFromHtml(const QString& html, bool stripUnderline)
{
    return QZYVStripLinkColorFromHtml(html, stripUnderline);
}

long long DocumentController::hwnd() const
{
    TLMainWindow* window = doccontroller::mainWindow();
    // Zero means there is no main window. In Qt, winId() creates the native window if it does not
    // exist yet, so this query can have that side effect despite being const.
    return window ? static_cast<long long>(window->winId()) : 0;
}

bool DocumentController::bringWindowToFront(long long window) const
{
    Q_UNUSED(window);
    // No window is raised; the constant false tells the caller that the request was not carried
    // out.
    return false;
}

void DocumentController::updateStatusBar(const QString& text)
{
    viewController_->updateStatusBar(text);
}

#include "moc_documentcontroller.cpp"
