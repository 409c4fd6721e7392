/*
 * Keeps one tree per canvas in a stack and shows the one that belongs to the current canvas. The
 * tracker's signal leads through canvasChanged to onCanvasChanged(), which shows a tree already in
 * views_ or has one built, at once or after the first frame. User commands reach their tree
 * through activeView(), which may build it; refreshes use builtView(), which does not build while
 * a tree is held back. From the start to the end of a workspace's closing the tracker's signals
 * stay blocked, and createActiveView() reads that same block as its order to build nothing.
 */
#include "tlnavigatorview.h"

#include "tlnavigatorcopyaction.h"
#include "tlnavigatorduplicateaction.h"
#include "tlnavigatorpasteaction.h"
#include "tlsuperdocview.h"
#include "tlworkspacedocumentview.h"

#include "app/tldoctracker.h"
#include "canvas/tlcanvas.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlfirstframehold.h"
#include "wsmodel/tlobjprops.h"
#include "document/documentcontroller.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "uicore/settingsmanager.h"
#include "uicore/timedconnect.h"
#include "widgets/qzyvcombobox.h"
#include "widgets/tlsettingsmgr.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsuperdoc.h"

#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

TLNavigatorView::TLNavigatorView(TLSuperDocView* tabView, QWidget* parent) : TLNavigatorView(tabView, false, parent) { }

TLNavigatorView::TLNavigatorView(TLSuperDocView* tabView, bool readOnly, QWidget* parent)
    : QWidget(parent),
      tabView_(tabView),
      superDoc_(tabView ? tabView->GetDocument() : nullptr),
      readOnly_(readOnly)
{
    setObjectName(QStringLiteral("Navigator"));
    setWindowTitle(tr("Navigator"));
    layout_ = new QVBoxLayout(this);
    setAcceptDrops(true);
    addAction(new TLNavigatorPasteAction(this));
    addAction(new TLNavigatorCopyAction(this));
    addAction(new TLNavigatorDuplicateAction(this));
    tracker_ = new TLDocTracker(tabView, this);
    stack_ = new QStackedWidget(this);
    layout_->addWidget(stack_);
    // Forwarded as the panel's own signal, to which the panel's own slot is connected in turn, so
    // outside listeners hear of the same changes.
    connect(tracker_, &TLCanvasTracker::currentCanvasChanged, this, &TLNavigatorView::canvasChanged);
    connect(this, &TLNavigatorView::canvasChanged, this, &TLNavigatorView::onCanvasChanged);
    connect(stack_, &QStackedWidget::currentChanged, this, [this](int index) {
        // When the last tree leaves, the index is -1 and widget() gives null, so no signal goes
        // out.
        if (auto* tree = qobject_cast<TLWorkspaceDocumentView*>(stack_->widget(index)))
            Q_EMIT activeViewChanged(tree);
    });
    searchBox_ = new QZYVComboBox(QStringLiteral("searchbox"), this);
    searchBox_->setEditable(true);
    searchBox_->setCompleter(nullptr);
    // The line edit exists only once the combo is editable.
    searchBox_->lineEdit()->addAction(
        QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kGenericSearch)),
        QLineEdit::LeadingPosition);
    // Picking an earlier search runs at once, while typing waits for a pause of 250 ms.
    connect(searchBox_, &QComboBox::currentIndexChanged, this, &TLNavigatorView::onSearch);
    searchTimer_ = ui::core::timedConnect(searchBox_, &QComboBox::editTextChanged, this, &TLNavigatorView::onSearch, 250);
    layout_->addWidget(searchBox_);
    onEmbedSearchChanged(TLSettingsMgr::getEmbeddedWorkspaceSearch());
    layout_->setContentsMargins(2, 2, 2, 2);
    layout_->setSpacing(2);
    if (superDoc_)
        if (auto* controller = qobject_cast<DocumentController*>(superDoc_->delegate())) {
            connect(controller, &DocumentController::beginDocumentClose, this, &TLNavigatorView::onBeginWorkspaceClose);
            connect(controller, &DocumentController::endDocumentClose, this, &TLNavigatorView::onEndWorkspaceClose);
        }
    // This canvas may have been current before the connection above existed, so no signal would
    // announce it.
    if (tracker_->currentCanvas())
        onCanvasChanged(tracker_->currentCanvas());
}

TLNavigatorView::~TLNavigatorView() = default;

// Builds a tree only when the stack shows none. The result can still be null, without a canvas or
// during closing, so callers must check it.
TLWorkspaceDocumentView* TLNavigatorView::activeView()
{
    if (auto* tree = qobject_cast<TLWorkspaceDocumentView*>(stack_->currentWidget()))
        return tree;
    TLCanvas* canvas = tabView_ ? tabView_->currentCanvas() : nullptr;
    return canvas ? createActiveView(canvas) : nullptr;
}

TLWorkspaceDocumentView* TLNavigatorView::createActiveView(TLCanvas* canvas)
{
    // Blocked tracker signals mean that the workspace is closing; a tree built now would hold on
    // to a canvas about to go.
    if (!canvas || !canvas->document() || tracker_->signalsBlocked())
        return nullptr;
    // An existing tree is handed back without being brought to the front; onCanvasChanged() does
    // that itself.
    if (TLWorkspaceDocumentView* existing = views_.value(canvas))
        return existing;
    auto* tree = new TLWorkspaceDocumentView(*canvas, this);
    // Set before the tree enters the stack: the first one added becomes current at once, and
    // activeViewChanged hands it to listeners.
    tree->setSuperView(tabView_);
    tree->setReadOnly(readOnly_);
    stack_->addWidget(tree);
    views_.insert(canvas, tree);
    stack_->setCurrentWidget(tree);
    // Only the pointer's value is used as a key by then, since the canvas is already being
    // destroyed.
    connect(canvas, &QObject::destroyed, this, [this, canvas] { removeView(canvas); });
    Q_EMIT viewsChanged();
    return tree;
}

TLWorkspaceDocumentView* TLNavigatorView::view(TLCanvas* canvas) const
{
    return views_.value(canvas);
}

// Documents with the same title share one entry, which the last one visited keeps.
QHash<QString, TLCanvas*> TLNavigatorView::titles() const
{
    QHash<QString, TLCanvas*> result;
    for (auto it = views_.cbegin(); it != views_.cend(); ++it)
        if (TLCanvas* canvas = &it.value()->canvas(); canvas->document())
            result.insert(canvas->document()->title(), canvas);
    return result;
}

// take() makes a second call harmless: closing removes the trees first, and the canvas's destroyed
// signal asks again later.
void TLNavigatorView::removeView(QObject* canvas)
{
    TLWorkspaceDocumentView* tree = views_.take(canvas);
    if (!tree)
        return;
    // Leaving the stack does not delete a widget, so the tree is deleted here.
    stack_->removeWidget(tree);
    delete tree;
}

void TLNavigatorView::refresh()
{
    refreshActiveView();
}

// Through builtView(), so that a refresh asked for during start-up does not bring the held tree
// forward.
void TLNavigatorView::scheduleRefresh()
{
    if (TLWorkspaceDocumentView* tree = builtView())
        tree->scheduleRefresh(alwaysShowParamRefs_);
}

void TLNavigatorView::scheduleRefreshIfChanged()
{
    if (TLWorkspaceDocumentView* tree = builtView())
        tree->scheduleRefreshIfChanged(alwaysShowParamRefs_);
}

void TLNavigatorView::refreshActiveView()
{
    if (TLWorkspaceDocumentView* tree = builtView())
        tree->refresh(alwaysShowParamRefs_);
}

void TLNavigatorView::setAlwaysShowParamRefs(bool always)
{
    alwaysShowParamRefs_ = always;
    refreshActiveView();
}

void TLNavigatorView::focusView()
{
    if (searchBox_->isVisible())
        searchBox_->setFocus(Qt::OtherFocusReason);
    else if (TLWorkspaceDocumentView* tree = activeView())
        tree->setFocus(Qt::OtherFocusReason);
}

void TLNavigatorView::runSearchDialog()
{
    if (TLWorkspaceDocumentView* tree = activeView())
        tree->runSearchDialog();
}

GlobalParameterMgr* TLNavigatorView::activeGlobalParameterManager()
{
    TLWorkspaceDocumentView* tree = activeView();
    return tree ? tree->globalParameterManager() : nullptr;
}

void TLNavigatorView::selectObjectId(const unsigned long long& id)
{
    TLWorkspaceDocumentView* tree = activeView();
    // A user working in the tree keeps the selection made there. Focus in the search box does not
    // count, because hasFocus() asks about the widget itself and not its children.
    if (!tree || tree->hasFocus() || hasFocus())
        return;
    tree->selectObjectId(id);
}

void TLNavigatorView::copy()
{
    if (TLWorkspaceDocumentView* tree = activeView())
        tree->onCopy();
}

void TLNavigatorView::paste()
{
    if (TLWorkspaceDocumentView* tree = activeView())
        tree->onPaste();
}

void TLNavigatorView::duplicate()
{
    if (TLWorkspaceDocumentView* tree = activeView())
        tree->onDuplicate();
}

void TLNavigatorView::onCanvasChanged(TLCanvas* canvas)
{
    if (!canvas || !canvas->document()) {
        stack_->hide();
        return;
    }
    // isHidden() tells whether the stack itself was hidden, even while the whole panel is out of
    // view.
    if (stack_->isHidden())
        stack_->show();
    // Each canvas is connected once, however often it becomes current. One without a scene
    // controller is not recorded, so its next turn tries again.
    TLCanvasSceneController* controller = followed_.contains(canvas) ? nullptr : canvas->sceneController();
    if (controller) {
        followed_.insert(canvas);
        // Forgotten with the canvas, so that a new one at the same address is connected too.
        connect(canvas, &QObject::destroyed, this, [this, canvas] { followed_.remove(canvas); });
        // The canvas selection is mirrored into the tree (the tree ignores it while it has the focus).
        connect(controller, &TLCanvasSceneController::nodeSelected, this, [this, canvas](TLObjectID id) {
            // selectObjectId() acts on the active tree, which belongs to another canvas if this
            // one is not in front.
            if (tabView_ && tabView_->currentCanvas() != canvas)
                return;
            selectObjectId(id);
        });
    }
    if (TLWorkspaceDocumentView* tree = views_.value(canvas)) {
        stack_->setCurrentWidget(tree);
        tree->refresh(alwaysShowParamRefs_);
        return;
    }
    // A workspace opened at start-up gets its tree once its canvas has drawn the first frame (or
    // when the tree is asked for before that: activeView).
    if (treeHeld_)
        return;
    // One hold serves however many canvas changes come before the first frame, since the flag
    // turns the later ones back above.
    treeHeld_ = TLFirstFrameHold::defer(this, [this] {
        treeHeld_ = false;
        // Asks for the current canvas again instead of keeping `canvas`: another may be in front
        // by now, or activeView() may have built the tree meanwhile.
        if (TLCanvas* current = tracker_->currentCanvas(); current && current->document() && !views_.contains(current))
            createActiveView(current);
    });
    // Nothing was put off, so the tree is built right away.
    if (!treeHeld_)
        createActiveView(canvas);
}

TLWorkspaceDocumentView* TLNavigatorView::builtView()
{
    // While the hold lasts this is whatever the stack shows, possibly nothing; afterwards a
    // missing tree is built.
    if (treeHeld_)
        return qobject_cast<TLWorkspaceDocumentView*>(stack_->currentWidget());
    return activeView();
}

void TLNavigatorView::onSearch()
{
    if (TLWorkspaceDocumentView* tree = activeView())
        tree->onEmbeddedSearch(searchBox_->currentText());
}

void TLNavigatorView::onEmbedSearchChanged(bool embedded)
{
    searchBox_->setVisible(embedded);
    if (embedded) {
        // Refilling the list would otherwise count as typing or choosing and start searches. The
        // earlier blocking state is put back at the end.
        const bool blocked = searchBox_->blockSignals(true);
        const QString text = searchBox_->currentText();
        searchBox_->clear();
        searchBox_->addItems(ui::core::SettingsManager::lastSearches());
        // Filling an empty combo selects its first item and so writes an old search into the
        // field. This undoes the choice, and the next line restores what the user had typed.
        searchBox_->setCurrentIndex(-1);
        searchBox_->setEditText(text);
        searchBox_->blockSignals(blocked);
    }
    refreshActiveView();
}

void TLNavigatorView::onBeginWorkspaceClose(TLSuperDoc* doc)
{
    if (doc != superDoc_)
        return;
    // Comes before the removal, so that no canvas change during closing builds a tree anew.
    tracker_->blockSignals(true);
    // A list of its own, because removeView() takes entries out of views_ during the loop.
    const QList<QObject*> canvases = views_.keys();
    for (QObject* canvas : canvases)
        removeView(canvas);
}

void TLNavigatorView::onEndWorkspaceClose(TLSuperDoc* doc)
{
    if (doc != superDoc_)
        return;
    // Builds nothing itself: the next canvas change, or the next call that needs a tree, does.
    tracker_->blockSignals(false);
}

#include "moc_tlnavigatorview.cpp"
