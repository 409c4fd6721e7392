/*
 * Shows the documents of one workspace as tabs, with an optional start page in front. Each
 * document gets at most one canvas, kept in canvases_ whether or not it has a tab. Signals of the
 * DocumentController create, show, rename and remove tabs, while a tab switch goes through
 * changeToTab(), which announces the canvas and then updates startPageActive_. Closing goes
 * through closeViewTab(), which takes off only the start page's tab itself and passes documents on
 * to the controller or to an operation. readOnly_ and the per-canvas object sets in aiContext_ are
 * shared by the rest of the methods.
 */
#include "navigator/tlsuperdocview.h"
#include "actions/editdocumentpropertiesaction.h"
#include "actions/openworkspacefolderaction.h"
#include "actions/openworkspaceintexteditoraction.h"

#include "app/tlapp.h"
#include "app/tlsuperdocmanager.h"
#include "canvas/tlcanvas.h"
#include "canvas/tlgraphicsitem.h"
#include "canvas/tlgraphicsscene.h"
#include "canvas/tlgraphicstextitem.h"
#include "commands/tlfileexportcustomtransformeraction.h"
#include "commands/tlfileopenaction.h"
#include "commands/tltoolszyvoptionsaction.h"
#include "document/documentcontroller.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "operations/aicontextutil.h"
#include "operations/subdocshowoperation.h"
#include "mainwindow/tlmainwindow.h"
#include "prompter/qzyvstartpage.h"
#include "prompter/zyvaccountmanager.h"
#include "resources/qzyvresicon.h"
#include "server/qzyvservermanager.h"
#include "telemetry/tracer.h"
#include "uicore/settingsmanager.h"
#include "uicore/textutil.h"
#include "widgets/izyvupdatableaction.h"
#include "widgets/qzyvcopypathaction.h"
#include "widgets/qzyvrecentfilemanager.h"
#include "widgets/tlsettingsmgr.h"
#include "wsmodel/breakpoint.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationitem.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTabBar>

namespace {

using zyv::internal::_v0::telemetry::Attributes;

// Sent as action_context_component: the first value goes with the start page's own buttons, the
// second with both closing and switching tabs.
constexpr int kTelemetryStartView = 3;
constexpr int kTelemetryTabClose = 5;

bool viewShowsFullMenus()
{
    // Without an application object (tests, previews) nothing restricts the menus.
    return !TLApp::instance_ || TLApp::instance_->canShowFullMenus();
}

// Without a tracer or a span the event is dropped silently, so callers need no check of their own.
// The span is held only by the local pointer and carries this one event.
void viewTelemetryEvent(const QString& span, const QString& event, const Attributes& attributes)
{
    if (auto tracer = getTracer())
        if (std::shared_ptr<zyv::internal::_v0::telemetry::Span> s = tracer->startSpan(span))
            s->addEvent(event, attributes);
}

} // namespace

TLSuperDocView::TLSuperDocView(QWidget* parent) : TLSuperDocView(true, nullptr, false, parent) { }

TLSuperDocView::TLSuperDocView(TLSuperDoc* doc, QWidget* parent) : TLSuperDocView(true, doc, false, parent) { }

TLSuperDocView::TLSuperDocView(bool withStartPage, TLSuperDoc* doc, QWidget* parent)
    : TLSuperDocView(withStartPage, doc, false, parent)
{ }

// The other constructors all end here. setupUi() has to run before assistantButton_ is tested
// below, because it is what makes the button, and superDoc_ must be set before connectDelegate(),
// which picks the controller by it.
TLSuperDocView::TLSuperDocView(bool withStartPage, TLSuperDoc* doc, bool readOnly, QWidget* parent)
    : QTabWidget(parent),
      superDoc_(doc),
      withStartPage_(withStartPage),
      readOnly_(readOnly)
{
    setObjectName(QStringLiteral("ZYV_VIEW"));
    setDocumentMode(true);
    setupUi();
    connectDelegate(true);
    // The server's deployment parameters changed: every document of the workspace follows.
    connect(QZYVServerManager::instance(), &QZYVServerManager::deploymentParametersChanged, this, [this] {
        const QZYVServerManager::DeploymentParameters offered = QZYVServerManager::instance()->deploymentParameters();
        if (!superDoc_)
            return;
        for (TLDoc* doc : superDoc_->documents())
            if (doc)
                doc->syncDeploymentParameters(offered);
    });
    // The button exists only together with the start page, so a view without one skips this block.
    if (assistantButton_) {
        // Shown while the account allows the assistant.
        auto* accounts = ui::prompter::ZYVAccountManager::instance();
        connect(accounts, &ui::prompter::ZYVAccountManager::isAIAllowedChanged, this, [this, accounts] {
            if (assistantButton_)
                assistantButton_->setVisible(accounts->isAIAllowed());
            // The account is one of the conditions of the AI context, so its availability is
            // worked out again and the stored object sets are dropped if it is gone.
            onAIContextSettingChanged();
        });
        // The signal tells only of later changes, so the starting state is set by hand.
        assistantButton_->setVisible(accounts->isAIAllowed());
    }
}

TLSuperDocView::~TLSuperDocView()
{
    // QObject would break the connections only in its own destructor, when the members of this
    // class are already gone. Dropping them here keeps a late controller signal from reaching
    // them.
    connectDelegate(false);
}

void TLSuperDocView::setupUi()
{
    // The page is made here but not yet added as a tab; showEvent() or showStartTab() does that.
    // Without it startPage_ is null, which the other methods test before using it.
    if (withStartPage_ && viewShowsFullMenus()) {
        startPage_ = new QZYVStartPage(
            [] {
                // The page is given a function instead of a list, so the recent files are looked
                // up when it asks for them and not fixed at this point.
                QZYVRecentFileManager* recent = TLApp::instance_ ? TLApp::instance_->recentFileManager() : nullptr;
                return recent ? recent->recentFiles() : QStringList();
            },
            this);
        connect(startPage_, &QZYVStartPage::showSecurityOptions, this, [] {
            // A passing action: made, run and gone.
            TLToolsZYVOptionsAction options(TLApp::instance_ ? TLApp::instance_->getMainParent() : nullptr,
                                            ZYVOptions::Security);
            options.onTriggered();
        });
        const auto icon = [](const char* path) { return QIcon(QString::fromLatin1(path)); };
        startPage_->addButton(tr("New"), icon(qzyvres::Icon::kGenericNew),
                              [] {
                                  if (TLApp::instance_)
                                      TLApp::instance_->createBlankWorkspace(TLApp::ActionContextComponent::StartView);
                              });
        // The action is a child of the view because the button's click triggers it long after
        // setupUi() has returned.
        auto* open = new TLFileOpenAction(TLApp::ActionContextComponent::StartView, this);
        connect(startPage_->addButton(tr("Open"), icon(qzyvres::Icon::kGenericOpen)), &QAbstractButton::clicked, open,
                &QAction::trigger);
        startPage_->addButton(tr("Examples"), icon(qzyvres::Icon::kWorkspaceFromTemplate), [] {
            if (TLApp::instance_)
                TLApp::instance_->showExamplesDialog(TLApp::ActionContextComponent::StartView);
        });
        startPage_->addSeparator();
        startPage_->addButton(tr("ZYV Corvix"), icon(qzyvres::Icon::kCorvixDownload), [] {
            if (TLMainWindow* window = TLApp::instance_ ? TLApp::instance_->mainWindow() : nullptr)
                window->fetchFromServer(kTelemetryStartView);
        });
        startPage_->addButton(tr("Data Virtualization"), icon(qzyvres::Icon::kDataVirtualization), [] {
            if (TLMainWindow* window = TLApp::instance_ ? TLApp::instance_->mainWindow() : nullptr)
                window->fetchDVFromServer(kTelemetryStartView);
        });
        assistantButton_ = startPage_->addButton(tr("AI Assist"), icon(qzyvres::Icon::kAiAssist), [] {
            viewTelemetryEvent(QStringLiteral("aiassist"), QStringLiteral("shown"),
                               {{QStringLiteral("action_context_component"), kTelemetryStartView}});
            if (TLMainWindow* window = TLApp::instance_ ? TLApp::instance_->mainWindow() : nullptr)
                window->showAIChat(true);
        });
        // A row outside the manager's list is ignored: with three entries, rows 0 to 2 open
        // entries 1 to 3, while -1 or 3 opens nothing.
        connect(startPage_, &QZYVStartPage::recentFileSelected, this, [](int index) {
            QZYVRecentFileManager* recent = TLApp::instance_ ? TLApp::instance_->recentFileManager() : nullptr;
            // The list shows the manager's entries from the first on; the manager counts them from 1.
            if (recent && index >= 0 && index < recent->size() && TLApp::instance_->superDocManager())
                TLApp::instance_->superDocManager()->openFile(recent->getRecentFile(index + 1), -1);
        });
        connect(startPage_, &QZYVStartPage::showExamples, this, [] {
            if (TLApp::instance_)
                TLApp::instance_->showExamplesDialog(TLApp::ActionContextComponent::StartView);
        });
        startPage_->load();
    }
    setTabsClosable(true);
    // A click on a tab must not take the keyboard focus to the tab bar; keys belong to the page
    // shown.
    tabBar()->setFocusPolicy(Qt::NoFocus);
    connect(this, &QTabWidget::tabCloseRequested, this, &TLSuperDocView::onTabCloseRequested);
    // Qt emits currentChanged for clicks, for setCurrentWidget(), for the first tab inserted and
    // when the current tab is removed, so every such change passes through changeToTab(int).
    connect(this, &QTabWidget::currentChanged, this, qOverload<int>(&TLSuperDocView::changeToTab));
    tabBar()->installEventFilter(this);
    setElideMode(Qt::ElideRight);
    tabBar()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tabBar(), &QWidget::customContextMenuRequested, this, &TLSuperDocView::showTabContextMenu);
    setTabPosition(QTabWidget::North);
}

void TLSuperDocView::onTabCloseRequested(int index)
{
    // The event is sent only when the start page is the tab being looked at. It must go out before
    // closeViewTab(), since removing the tab makes another one current and updateDockWidgets()
    // then clears startPageActive_.
    QWidget* page = widget(index);
    if (page && page == startPage_ && startPageActive_)
        viewTelemetryEvent(QStringLiteral("startpage"), QStringLiteral("hidden"),
                           {{QStringLiteral("action_context_component"), kTelemetryTabClose},
                            {QStringLiteral("action_context_input"), 1}});
    closeViewTab(page, nullptr);
}

// --- documents and canvases -----------------------------------------------------------------------

TLSuperDoc* TLSuperDocView::GetDocument() const
{
    // A view made without a workspace takes it from the first document in canvases_ that has a
    // parent. The result is therefore null until such a document has a canvas.
    if (superDoc_)
        return superDoc_;
    for (TLDoc* doc : canvases_.keys())
        if (doc && doc->parent())
            return doc->parent();
    return nullptr;
}

TLSuperDoc* TLSuperDocView::superDocOf(TLDoc* doc) const
{
    // Unlike GetDocument(), this asks the given document for its parent, so it also works for a
    // document that has no canvas yet or has just lost it.
    return superDoc_ ? superDoc_ : (doc ? doc->parent() : nullptr);
}

TLCanvas* TLSuperDocView::currentCanvas() const
{
    // Null while the start page or no tab is current; the callers use this to tell a canvas tab
    // from the rest.
    return qobject_cast<TLCanvas*>(currentWidget());
}

TLCanvas* TLSuperDocView::canvas(int index) const
{
    return qobject_cast<TLCanvas*>(widget(index));
}

TLCanvas* TLSuperDocView::canvasForDocument(TLDoc* doc) const
{
    return doc ? canvases_.value(doc) : nullptr;
}

TLDoc* TLSuperDocView::activeDocument() const
{
    TLCanvas* c = currentCanvas();
    return c ? c->document() : nullptr;
}

QString TLSuperDocView::documentTitle(int index) const
{
    TLCanvas* c = canvas(index);
    return c && c->document() ? c->document()->title() : QString();
}

TLCanvas* TLSuperDocView::canvasWithTitle(const QString& title) const
{
    // Only canvases with a tab are searched, and the leftmost wins when titles are equal. The
    // start page has an empty title, so searching for an empty string stops there and gives null
    // if its tab comes first.
    for (int i = 0; i < count(); ++i)
        if (documentTitle(i) == title)
            return canvas(i);
    return nullptr;
}

TLCanvas* TLSuperDocView::canvasForLink(TLFeatLink* link) const
{
    if (!link)
        return nullptr;
    // Objects are compared by persistent ID, not by pointer. Canvases without a tab are searched
    // too, and the cost grows with the number of objects in all these documents.
    for (auto it = canvases_.cbegin(); it != canvases_.cend(); ++it) {
        if (!it.key())
            continue;
        for (TLObject* object : it.key()->getAllObjects())
            if (object->persistentID() == link->persistentID())
                return it.value();
    }
    return nullptr;
}

bool TLSuperDocView::hasTab(const QWidget* widget) const
{
    // Null counts as having no tab, so the result of a canvases_ lookup can be passed in
    // unchecked.
    return widget && indexOf(const_cast<QWidget*>(widget)) >= 0;
}

bool TLSuperDocView::isStartpageWidget(QWidget* widget)
{
    return qobject_cast<QZYVStartPage*>(widget) != nullptr;
}

bool TLSuperDocView::isMainViewActive() const
{
    TLCanvas* c = currentCanvas();
    return c && dynamic_cast<TLMainDoc*>(c->document());
}

bool TLSuperDocView::isStartViewOrMainViewActive() const
{
    return isMainViewActive() || startPageActive_;
}

TLCanvas* TLSuperDocView::createCanvas(TLDoc* doc)
{
    auto* c = new TLCanvas(doc, this);
    // Attached only if the constructor has not already done so, to avoid attaching the same
    // document twice.
    if (c->document() != doc)
        c->attachDocument(doc);
    return c;
}

TLCanvas* TLSuperDocView::createView(TLDoc* doc)
{
    if (!doc)
        return nullptr;
    // Asking again for the same document returns the same canvas. No tab is added here; that is
    // left to insertView().
    TLCanvas* c = canvases_.value(doc);
    if (!c) {
        c = createCanvas(doc);
        canvases_.insert(doc, c);
        // toggleReadOnly() flips the canvas's state, so it may be called only when the canvas
        // differs from the view. An unconditional call would make a canvas that already agrees do
        // the opposite.
        if (c && c->isReadOnly() != readOnly_)
            c->toggleReadOnly();
    }
    return c;
}

void TLSuperDocView::showDocument(TLDoc* doc)
{
    if (!doc)
        return;
    // Brings the tab in line with isVisible() in both directions and does nothing when they agree
    // already, so it can be called repeatedly. Hiding removes only the tab: the canvas stays in
    // canvases_ and is used again when the document is next shown.
    TLCanvas* c = canvases_.value(doc);
    if (!hasTab(c) && doc->isVisible()) {
        insertView(createView(doc), true);
    } else if (hasTab(c) && !doc->isVisible()) {
        removeTab(indexOf(c));
    }
}

void TLSuperDocView::insertView(QWidget* widget, bool makeCurrent)
{
    if (!widget || hasTab(widget))
        return;
    if (widget == startPage_) {
        insertTab(0, widget, tr("Start"));
        if (makeCurrent)
            setCurrentWidget(widget);
        return;
    }
    auto* c = qobject_cast<TLCanvas*>(widget);
    TLDoc* doc = c ? c->document() : nullptr;
    if (!doc)
        return;
    // Visible custom transformers keep the workspace's order. With a start page and sub-documents
    // A (visible), B (hidden) and C (visible), inserting C starts at 1, counts A and C and gives
    // 3: Start 0, main 1, A 2, C 3. Counting the document itself makes up for the main document's
    // tab.
    int position = hasTab(startPage_) ? indexOf(startPage_) + 1 : 0;
    TLSuperDoc* super = superDocOf(doc);
    if (doc->isSubDoc() && super) {
        for (TLSubDoc* sub : super->subDocuments()) {
            if (sub->isVisible())
                ++position;
            if (sub == doc)
                break;
        }
    }
    // Sub-documents counted as visible may not have their tabs yet, which would put the position
    // past the end.
    position = std::min(position, count());
    insertTab(position, c, doc->title());
    // makeCurrent has effect here only for the primary document of a view without a start page.
    // Callers that want another document in front, such as setActiveView(), switch to it
    // themselves afterwards.
    const bool primary = super && super->primaryDocument() == doc;
    if (primary && makeCurrent && !startPage_)
        setCurrentWidget(c);
}

void TLSuperDocView::removeDocument(TLDoc* doc)
{
    TLCanvas* c = canvases_.value(doc);
    if (!c)
        return;
    // Everything that refers to the canvas is cleared before the delete at the end: first its tab,
    // which may make another page current, then its canvases_ entry, its AI context and the focus
    // proxy.
    if (hasTab(c))
        removeTab(indexOf(c));
    canvases_.remove(doc);
    TLSuperDoc* super = superDocOf(doc);
    // When the primary document goes, the object sets of all canvases are dropped, not just its
    // own.
    if (super && super->primaryDocument() == doc)
        aiContext_.clear();
    else
        aiContext_.remove(c);
    if (focusProxy() == c)
        setFocusProxy(nullptr);
    delete c;
}

void TLSuperDocView::setActiveDocument(TLDoc* doc)
{
    if (!doc)
        return;
    // isVisible() is not consulted: a document made active gets a canvas and a tab if it has none.
    setActiveView(createView(doc));
}

void TLSuperDocView::setActiveView(QWidget* widget)
{
    if (!widget || currentWidget() == widget)
        return;
    // insertView() puts the tab in its proper place but may leave another one current, so the
    // switch below is needed in either case.
    if (!hasTab(widget))
        insertView(widget, true);
    setCurrentWidget(widget);
}

void TLSuperDocView::onTitleChanged(TLDoc* doc)
{
    TLCanvas* c = canvasForDocument(doc);
    // Without a tab there is no text to change; insertView() reads the title afresh when it adds
    // one.
    if (!hasTab(c))
        return;
    setTabText(indexOf(c), doc->title());
    c->setObjectName(doc->title());
}

void TLSuperDocView::onBreakpointUpdated(TLFeatLink* featLink)
{
    if (!featLink)
        return;
    // A link without a breakpoint is reported just like one whose breakpoint is disabled.
    const Breakpoint* breakpoint = featLink->breakpoint();
    DocumentController::updateRemoteBreakpoint(featLink, breakpoint && breakpoint->isEnabled(), {});
}

void TLSuperDocView::onDeploymentParametersUpdated(TLDoc* doc)
{
    if (doc == activeDocument())
        Q_EMIT activeDeploymentParametersChanged();
}

void TLSuperDocView::connectDelegate(bool connect)
{
    // The old connections go first, so a repeated call cannot make the slots run twice for one
    // signal.
    for (const QMetaObject::Connection& connection : std::as_const(delegateConnections_))
        disconnect(connection);
    delegateConnections_.clear();
    if (!connect)
        return;
    // A workspace given to the view decides by its delegate alone: if that is not a
    // DocumentController, nothing is connected and the application's controller is not tried
    // instead.
    DocumentController* controller = nullptr;
    if (superDoc_)
        controller = dynamic_cast<DocumentController*>(superDoc_->delegate());
    else if (TLApp::instance_)
        controller = TLApp::instance_->documentController();
    if (!controller)
        return;
    // The parameter named connect hides the inherited function in this method, hence the QObject::
    // in front of each call.
    delegateConnections_ = {
        QObject::connect(controller, &DocumentController::documentCreated, this, &TLSuperDocView::showDocument),
        QObject::connect(controller, &DocumentController::documentRemoved, this, &TLSuperDocView::removeDocument),
        QObject::connect(controller, &DocumentController::activeDocChanged, this, &TLSuperDocView::setActiveDocument),
        QObject::connect(controller, &DocumentController::visibilityChanged, this, &TLSuperDocView::showDocument),
        QObject::connect(controller, &DocumentController::docTitleChanged, this, &TLSuperDocView::onTitleChanged),
        QObject::connect(controller, &DocumentController::featLinkBreakpointUpdated, this,
                         &TLSuperDocView::onBreakpointUpdated),
        QObject::connect(controller, &DocumentController::deploymentParametersUpdated, this,
                         &TLSuperDocView::onDeploymentParametersUpdated),
        QObject::connect(controller, &DocumentController::cacheStateChanged, this, &TLSuperDocView::cacheStateChanged),
    };
}

void TLSuperDocView::showEvent(QShowEvent* event)
{
    QTabWidget::showEvent(event);
    // The tabs are filled in only when the view is shown without any, so showing it again later
    // leaves the user's tabs as they are.
    if (currentIndex() >= 0)
        return;
    if (TLSuperDoc* super = GetDocument()) {
        showDocument(super->primaryDocument());
        for (TLSubDoc* sub : super->subDocuments())
            showDocument(sub);
    }
    // Added last yet placed at index 0, so the start page ends up in front and current after the
    // document tabs were inserted.
    if (startPage_)
        insertView(startPage_, true);
}

// --- tabs ------------------------------------------------------------------------------------------

void TLSuperDocView::changeToTab(QWidget* widget)
{
    if (auto* c = qobject_cast<TLCanvas*>(widget))
        c->endEdits();
    // Sent with null for the start page or when no tab is left, so that listeners can let go of
    // the previous canvas.
    Q_EMIT currentCanvasChanged(qobject_cast<TLCanvas*>(widget));
    if (widget) {
        // On a direct call, as from changeToNextTab(), this raises currentChanged and so runs
        // changeToTab() a second time from within. That pass finds the page already current and
        // goes no deeper, but listeners of currentCanvasChanged hear of the same canvas twice.
        setCurrentWidget(widget);
        setFocusProxy(widget);
    }
}

void TLSuperDocView::changeToTab(int index)
{
    // Qt reports -1 when the last tab has gone; it is passed on as a null page, not ignored.
    if (index >= -1 && index < count())
        changeToTab(index >= 0 ? widget(index) : nullptr);
    updateDockWidgets();
}

void TLSuperDocView::updateDockWidgets()
{
    // startPageModeChanged(true) is sent each time the start page is found current, but false only
    // on the step away from it; going from one canvas to another sends nothing.
    if (startPage_ && currentWidget() == startPage_) {
        startPageActive_ = true;
        Q_EMIT startPageModeChanged(true);
        return;
    }
    const bool wasActive = startPageActive_;
    startPageActive_ = false;
    if (wasActive)
        Q_EMIT startPageModeChanged(false);
}

void TLSuperDocView::changeToNextTab()
{
    if (count() == 0)
        return;
    // Wraps round: with three tabs, index 2 leads to (2 + 1) % 3 = 0.
    const int target = (currentIndex() + 1) % count();
    telemetryTabNavigation(target, kTelemetryTabClose, 2);
    changeToTab(target);
}

void TLSuperDocView::changeToPreviousTab()
{
    if (count() == 0)
        return;
    // count() is added so that the left side cannot be negative: from index 0 of three tabs, (0 +
    // 3 - 1) % 3 = 2, whereas -1 % 3 would be -1 in C++.
    const int target = (currentIndex() + count() - 1) % count();
    telemetryTabNavigation(target, kTelemetryTabClose, 2);
    changeToTab(target);
}

void TLSuperDocView::closeViewTab(int index)
{
    closeViewTab(widget(index), nullptr);
}

void TLSuperDocView::closeActiveViewTab()
{
    closeViewTab(currentWidget(), nullptr);
}

void TLSuperDocView::closeViewTab(QWidget* widget, TLSuperDocCompoundOperation* into)
{
    if (!widget)
        return;
    // Only the tab goes; the page itself is kept, so showStartTab() can bring it back.
    if (widget == startPage_) {
        if (hasTab(startPage_))
            removeTab(indexOf(startPage_));
        return;
    }
    auto* c = qobject_cast<TLCanvas*>(widget);
    TLDoc* doc = c ? c->document() : nullptr;
    TLSuperDoc* super = superDocOf(doc);
    if (!doc || !super)
        return;
    // Closing the main document's tab means closing the workspace, which is the controller's
    // business. With restricted menus the request is ignored.
    if (!doc->isSubDoc()) {
        if (viewShowsFullMenus())
            if (auto* controller = dynamic_cast<DocumentController*>(super->delegate()))
                controller->closeDocument(false);
        return;
    }
    // toggleReadOnly() turns this off for a read-only canvas, so requests that do not come from a
    // tab's close button are refused as well.
    if (!tabsClosable())
        return;
    // The tab is not removed here: showDocument() takes it off when the controller reports the
    // document as no longer visible. With a compound operation given, the step is only added to it
    // and nothing is executed at this point.
    auto* op = new SubdocShowOperation(*super, static_cast<TLSubDoc*>(doc), false, c == currentWidget());
    if (into) {
        into->addOperation(op);
        return;
    }
    op->setDescription(tr("Close Custom Transformer Tab"));
    op->execute(false);
}

void TLSuperDocView::showStartTab(bool makeCurrent)
{
    if (!startPage_)
        return;
    insertView(startPage_, makeCurrent);
    // insertView() returns early if the tab is already there, without making it current, so the
    // switch is made here.
    if (makeCurrent)
        setCurrentWidget(startPage_);
}

bool TLSuperDocView::hideStartTab()
{
    // False means there was no tab to take away, which tells the caller whether anything changed.
    if (!hasTab(startPage_))
        return false;
    removeTab(indexOf(startPage_));
    return true;
}

void TLSuperDocView::refreshStartView()
{
    if (startPage_)
        startPage_->load();
}

void TLSuperDocView::setCanvasBackground(const QBrush& brush)
{
    for (int i = 0; i < count(); ++i)
        if (TLCanvas* c = canvas(i))
            c->setBackgroundBrush(brush);
}

bool TLSuperDocView::currentCanvasReadOnly() const
{
    TLCanvas* c = currentCanvas();
    return c && c->isReadOnly();
}

void TLSuperDocView::toggleReadOnly()
{
    // Brings every canvas, with or without a tab, to the state in readOnly_; it does not flip the
    // view's own state. Running edits are ended first, so none is left open in a canvas that
    // becomes read-only.
    for (TLCanvas* c : std::as_const(canvases_)) {
        c->endEdits();
        if (c->isReadOnly() != readOnly_)
            c->toggleReadOnly();
    }
    setTabsClosable(!currentCanvasReadOnly());
}

void TLSuperDocView::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    toggleReadOnly();
}

// --- preview and history ---------------------------------------------------------------------------

void TLSuperDocView::generatePreviewImage(const std::optional<QString>& path) const
{
    // The picture is of the primary document, whichever tab is current, and needs its canvas to
    // exist already.
    TLSuperDoc* super = GetDocument();
    TLCanvas* c = super ? canvasForDocument(super->primaryDocument()) : nullptr;
    if (!c || !c->document() || !c->scene())
        return;
    if (c->document()->objectCount() == 0) {
        // An empty workspace gets the bare prefix with no picture data, and the file, if one is
        // asked for, is cut to zero length so that no earlier picture stays in it.
        super->setPreviewImage(QZYVStartPage::kImageUrlPrefix);
        if (path) {
            QFile empty(*path);
            if (empty.open(QIODevice::WriteOnly | QIODevice::Truncate))
                empty.close();
        }
        return;
    }
    QGraphicsScene* scene = c->scene();
    const QRectF sceneRect = scene->sceneRect();
    // Fits the scene into 400 by 400: 2000 by 1000 becomes 400 by 200. A very flat scene, say
    // 10000 by 10, would round to a height of 0, so each side is kept at 1 or more.
    const QSize size = sceneRect.size().scaled(400, 400, Qt::KeepAspectRatio).toSize();
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter lives only in this block, so it has finished with the image before the image
        // is encoded below.
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        const QRectF target(image.rect());
        // The larger ratio is the one KeepAspectRatioByExpanding uses in render() below, so the
        // legibility test judges the scale really drawn.
        const double scale = std::max(target.width() / sceneRect.width(), target.height() / sceneRect.height());
        // At a scale where the canvas shows no names the image is what the canvas shows that far
        // out, drawn as its views draw it: walking, measuring and painting every part of thousands
        // of objects (which draw nothing legible at that size) would cost far more than the save.
        auto* canvasScene = qobject_cast<TLGraphicsScene*>(scene);
        if (canvasScene && scale < TLGraphicsTextItem::kLegibleScale) {
            canvasScene->renderFarOut(&painter, target, sceneRect);
        } else {
            if (canvasScene)
                canvasScene->makeDetailIn(sceneRect);
            scene->render(&painter, target, sceneRect, Qt::KeepAspectRatioByExpanding);
        }
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    super->setPreviewImage(QZYVStartPage::kImageUrlPrefix + QString::fromLatin1(png.toBase64()));
    // The same PNG, encoded once.
    if (path) {
        QFile file(*path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(png);
    }
}

void TLSuperDocView::generateScreenshot(TLSuperDocOperationItem* item)
{
    TLCanvas* c = currentCanvas();
    // A step that already has a picture keeps it; only the first call for an item grabs the
    // viewport.
    if (!item || !c || !item->screenshot().isEmpty())
        return;
    QByteArray data;
    {
        QDataStream out(&data, QIODevice::WriteOnly);
        // The bytes are in QDataStream's format, not a plain image file, and have to be read back
        // through a QDataStream too.
        out << c->grabViewport();
    }
    // Kept for as long as the step is in the history: without the room the buffer grew by as it was
    // written (up to as much again as the picture).
    data.squeeze();
    item->setScreenshot(data);
}

// --- assistant context -----------------------------------------------------------------------------

bool TLSuperDocView::isAIContextAvailable() const
{
    const auto* accounts = ui::prompter::ZYVAccountManager::instance();
    // Three conditions must hold together: the account allows AI, the primary document's parameter
    // is exactly "Yes" (the comparison is case-sensitive) and the organization allows the context.
    if (!accounts->isAIAllowed())
        return false;
    const TLSuperDoc* super = GetDocument();
    const TLDoc* primary = super ? super->primaryDocument() : nullptr;
    if (!primary || primary->getParameterValue(QStringLiteral("AI_CONTEXT_ENABLED")) != QLatin1String("Yes"))
        return false;
    return accounts->isOrgAIContextAllowed();
}

std::optional<TLObjectIDSet> TLSuperDocView::getAIContextObjects(TLCanvas* canvas) const
{
    if (!canvas)
        return std::nullopt;
    // No value is returned only for a null canvas. A canvas for which nothing was stored gives an
    // empty set, so callers should test for emptiness as well.
    return aiContext_.value(canvas);
}

void TLSuperDocView::setAIContextObjects(TLCanvas* canvas, const TLObjectIDSet& aiContextObjects)
{
    if (!canvas)
        return;
    aiContext_.insert(canvas, aiContextObjects);
    Q_EMIT canvasAIContextObjectsUpdated(canvas, aiContext_.value(canvas));
}

QSet<TLObject*> TLSuperDocView::getObjectsForAIContext(TLCanvas* canvas) const
{
    QSet<TLObject*> objects;
    TLDoc* doc = canvas ? canvas->document() : nullptr;
    if (!doc)
        return objects;
    const TLObjectIDSet ids = aiContext_.value(canvas);
    // A stored set takes precedence over the selection; an empty one counts as not set, and the
    // selected items are used instead. IDs whose objects are no longer in the document are
    // skipped.
    if (!ids.isEmpty()) {
        for (qulonglong id : ids)
            if (TLObject* object = doc->objectWithID(id))
                objects.insert(object);
    } else if (canvas->scene()) {
        for (QGraphicsItem* item : canvas->scene()->selectedItems())
            if (auto* g = dynamic_cast<TLGraphicsItem*>(item))
                if (TLObject* object = doc->objectWithID(g->id()))
                    objects.insert(object);
    }
    ui::ai::util::expandObjectSetForAIContext(canvas, objects);
    return objects;
}

void TLSuperDocView::onAIContextSettingChanged()
{
    const bool available = isAIContextAvailable();
    Q_EMIT aiContextAvailabilityChanged(available);
    if (available)
        return;
    // Emptied before the signals below, so a listener that calls getAIContextObjects() in reply
    // already sees the empty set. Canvases without a tab are told too.
    aiContext_.clear();
    for (TLCanvas* c : std::as_const(canvases_))
        Q_EMIT canvasAIContextObjectsUpdated(c, TLObjectIDSet());
}

// --- menus, keys, telemetry ------------------------------------------------------------------------

QMenu* TLSuperDocView::createTabContextMenu(int index)
{
    QWidget* page = widget(index);
    auto* c = qobject_cast<TLCanvas*>(page);
    // An index of -1, as for a point beside the tabs, gives no page and so no menu. Otherwise the
    // menu belongs to the view, and the caller deletes it after use.
    if (!page || (!c && page != startPage_))
        return nullptr;
    TLDoc* doc = c ? c->document() : nullptr;
    TLSuperDoc* super = GetDocument();
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("ZYV_DOCUMENT_TAB_CTX_MENU"));
    if (viewShowsFullMenus() || !isMainViewActive()) {
        QAction* close = menu->addAction(tr("Close"));
        close->setObjectName(QStringLiteral("CloseTab"));
        // The page is captured, not the index, because tabs may be added or removed between making
        // the menu and choosing the entry.
        connect(close, &QAction::triggered, this, [this, page] { closeViewTab(page, nullptr); });
    }
    QAction* others = menu->addAction(tr("Close All But This"));
    others->setObjectName(QStringLiteral("CloseAllButThisTab"));
    others->setEnabled(count() > 1);
    connect(others, &QAction::triggered, this, [this, page] {
        // The pages are collected before any is closed. Closing tab 0 would turn tab 1 into tab 0,
        // and a loop over live indexes would then pass over it.
        const QList<QWidget*> pages = [this] {
            QList<QWidget*> all;
            for (int i = 0; i < count(); ++i)
                all.append(widget(i));
            return all;
        }();
        for (QWidget* other : pages)
            if (other != page)
                closeViewTab(other, nullptr);
    });
    menu->addSeparator();
    // A sub-document that is itself the workspace's primary document is treated like a main one:
    // it keeps the file entries and gets no export entry.
    const bool subDoc = doc && doc->isSubDoc() && !(super && super->primaryDocument() == doc);
    const QString path = super ? super->pathName() : QString();
    auto* description = new EditDocumentPropertiesAction(doc, menu);
    description->setText(tr("Edit Description..."));
    description->setEnabled(c && doc);
    menu->addAction(description);
    // The folder, the text editor and the path are the workspace file's: not offered for a custom
    // transformer's tab.
    const bool fileEnabled = c && !path.isEmpty() && !subDoc;
    auto* folder = new OpenWorkspaceFolderAction(path, menu);
    folder->setEnabled(fileEnabled && !folder->folder().isEmpty());
    menu->addAction(folder);
    if (subDoc)
        menu->addAction(new TLFileExportCustomTransformerAction(static_cast<TLSubDoc*>(doc), menu));
    const QString editor = TLSettingsMgr::getTextEditor();
    // The entry is left out unless the configured editor exists as a file.
    if (!editor.isEmpty() && QFileInfo(editor).isFile()) {
        auto* text = new OpenWorkspaceInTextEditorAction(path, menu);
        text->setEnabled(fileEnabled);
        menu->addAction(text);
    }
    if (ui::core::stringToBoolean(ui::core::SettingsManager::getInternalVornixDeveloperModeParam(
            QStringLiteral("ShowCopyPathInTabMenu"), QStringLiteral("false")))) {
        auto* copy = new QZYVCopyPathAction(path, menu);
        copy->setEnabled(c && !path.isEmpty());
        menu->addAction(copy);
    }
    return menu;
}

void TLSuperDocView::showTabContextMenu(const QPoint& pos)
{
    QMenu* menu = createTabContextMenu(tabBar()->tabAt(pos));
    if (!menu)
        return;
    menu->exec(tabBar()->mapToGlobal(pos));
    // As a child of the view the menu would otherwise stay until the view goes, with one more for
    // each right-click.
    delete menu;
}

void TLSuperDocView::keyPressEvent(QKeyEvent* event)
{
    // Key events arrive accepted. Clearing the flag first lets isAccepted() tell whether the base
    // class really used the key.
    event->ignore();
    QTabWidget::keyPressEvent(event);
    if (event->isAccepted())
        return;
    // Other modifier bits, such as the one Qt sets for the numeric keypad, are dropped, as they
    // would keep the key from matching a shortcut.
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const QKeySequence sequence(QKeyCombination(mods, Qt::Key(event->key())));
    for (QAction* action : actions()) {
        const QList<QKeySequence> shortcuts = action->shortcuts();
        if (!shortcuts.contains(sequence))
            continue;
        // The action's enabled state may be out of date until it is asked to update, so this comes
        // before isEnabled() is read.
        if (auto* updatable = dynamic_cast<IZYVUpdatableAction*>(action))
            updatable->updateState();
        if (action->isEnabled()) {
            if (action->isCheckable())
                action->toggle();
            else
                action->trigger();
        }
        // Only the first action with this shortcut is considered. If it is disabled, the event
        // stays ignored and Qt offers the key to the parent widget.
        event->setAccepted(action->isEnabled());
        return;
    }
    QTabWidget::keyPressEvent(event);
}

bool TLSuperDocView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tabBar() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            // The filter sees the press before the tab bar acts on it, so startPageActive_ still
            // describes the tab being left.
            const int index = tabBar()->tabAt(mouse->position().toPoint());
            if (index >= 0)
                telemetryTabNavigation(index, kTelemetryTabClose, 1);
        }
    }
    return QTabWidget::eventFilter(watched, event);
}

void TLSuperDocView::telemetryTabNavigation(int index, int component, int input)
{
    const Attributes attributes{{QStringLiteral("action_context_component"), component},
                                {QStringLiteral("action_context_input"), input}};
    // The index is the tab being entered, while startPageActive_ must still tell of the one being
    // left, so this has to be called before the switch. Entering the start page sends "shown",
    // leaving it for a canvas "hidden", and moving between canvases nothing.
    if (startPage_ && widget(index) == startPage_)
        viewTelemetryEvent(QStringLiteral("startpage"), QStringLiteral("shown"), attributes);
    else if (startPageActive_)
        viewTelemetryEvent(QStringLiteral("startpage"), QStringLiteral("hidden"), attributes);
}

#include "moc_tlsuperdocview.cpp"
