/*
 * Builds one comparison page, with the canvases above and the change summaries below in a vertical
 * splitter, and links the two halves by signals. populateViews serves both the first build and
 * each later refresh, putting new halves into the same splitter. Access to documents and canvases
 * goes through the current upper half, so it follows a refresh. saveLastView and restoreLastView
 * carry the active document, selections, scroll position and tool bar states across a rebuild.
 */
#include "compare/tldiffview.h"

#include "canvas/tlcanvas.h"
#include "compare/tldifffilteraction.h"
#include "compare/tldiffopennavigatoraction.h"
#include "compare/tldiffsyncnavigationaction.h"
#include "compare/tldiffsplitsuperdocview.h"
#include "compare/tldiffsuperdocumentview.h"
#include "compare/tldiffsuperdocview.h"
#include "compare/tldiffsummaryview.h"
#include "widgets/qzyvconfigurelayoutsizepolicies.h"
#include "widgets/qzyvdialog.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsuperdoc.h"

#include <QAbstractItemView>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>


// One policy per column: left side, tool bar, right side. The outer two are equal, so neither side
// is favoured when width is shared out.
const QList<QSizePolicy>& TLDiffView::sideBysideViewSizePolicies()
{
    static const QList<QSizePolicy> policies{
        QSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Ignored),
        QSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred),
        QSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Ignored),
    };
    return policies;
}

TLDiffView::TLDiffView(TLSuperDoc& left, TLSuperDoc& right, const QString& leftPropertyTitle,
                       const QString& rightPropertyTitle, const SuperDocumentDiff& comparison, bool leftReadOnly,
                       bool threeWay, bool showResolved, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ZYV_DIFF_VIEW"));
    // No splitter exists yet, so this call takes the branch that builds the splitter and layout.
    populateViews(left, right, leftPropertyTitle, rightPropertyTitle, comparison, leftReadOnly, threeWay,
                  showResolved);
}

TLDiffView::~TLDiffView() = default;

// Old halves are remembered and disconnected, new ones are created and connected, and only then
// are the old ones replaced. The TLDiffView itself stays, so connections to its own signals
// outlast the refresh.
void TLDiffView::populateViews(TLSuperDoc& left, TLSuperDoc& right, const QString& leftPropertyTitle,
                               const QString& rightPropertyTitle, const SuperDocumentDiff& comparison,
                               bool leftReadOnly, bool threeWay, bool showResolved)
{
    // The callbacks reach the sub-views current when they are called, so they survive rebuilds.
    TLDiffSplitSummaryView::Callbacks callbacks;
    // The right side is the after side and the left one the before side. A missing view or super
    // document gives null.
    callbacks.afterDocument = [this](const QString& title) -> TLDoc* {
        TLSuperDocView* view = rightDocView();
        TLSuperDoc* super = view ? view->GetDocument() : nullptr;
        return super ? super->document(title) : nullptr;
    };
    callbacks.beforeDocument = [this](const QString& title) -> TLDoc* {
        TLSuperDocView* view = leftDocView();
        TLSuperDoc* super = view ? view->GetDocument() : nullptr;
        return super ? super->document(title) : nullptr;
    };
    callbacks.canvasForLink = [this](TLFeatLink* link) -> TLCanvas* {
        return superDocView_ ? superDocView_->canvas(link) : nullptr;
    };
    callbacks.deletedNodeIdMap = [this]() -> const QHash<TLObjPersistentID, TLObjPersistentID>& {
        // The callback returns a reference, so the empty fallback must be static to outlive the
        // call.
        static const QHash<TLObjPersistentID, TLObjPersistentID> empty;
        return superDocView_ ? superDocView_->deletedNodeIdMap() : empty;
    };
    callbacks_ = std::move(callbacks);

    QZYVDialog* oldFilterDialog = filterDialog_;
    // Both halves take this dialog, so it is created before them. The old one is kept until the
    // old halves are out of use.
    filterDialog_ = new QZYVDialog({}, this);

    TLDiffSuperDocumentView* oldSuperDocView = superDocView_;
    TLDiffSplitSummaryView* oldSummaryView = summaryView_;
    // connectViews works on the member pointers, so the old pair must be cut before the members
    // are overwritten.
    if (oldSuperDocView || oldSummaryView)
        connectViews(false);

    superDocView_ = new TLDiffSuperDocumentView(&left, &right, comparison, filterDialog_, leftReadOnly, threeWay,
                                                showResolved, nullptr);
    // A re-comparison of the same documents: the canvases go on showing them, with the new highlights.
    if (oldSuperDocView && oldSuperDocView->beforeSuperDoc() == &left && oldSuperDocView->afterSuperDoc() == &right
        && oldSuperDocView->splitView() && superDocView_->splitView())
        oldSuperDocView->splitView()->passCanvasesTo(*superDocView_->splitView());
    summaryView_ = new TLDiffSplitSummaryView(comparison, callbacks_, leftPropertyTitle, rightPropertyTitle,
                                              filterDialog_, leftReadOnly, nullptr);
    // Connected before the counts are refreshed, so that a signal sent by the summary during the
    // refresh already reaches the new upper half.
    connectViews(true);
    summaryView_->refreshCounts();

    if (!superDocView_)
        qFatal("Expression: superDocView_ != nullptr");
    if (!summaryView_)
        qFatal("Expression: summaryView_ != nullptr");
    unifySizePolicies();

    if (splitter_) {
        // indexOf gives -1 for a widget that is not in the splitter; the usual places, 0 for the
        // canvases and 1 for the summary, then serve instead.
        const int upper = oldSuperDocView ? splitter_->indexOf(oldSuperDocView) : 0;
        // replaceWidget gives the new widget the geometry of the old one, so a split the user has
        // dragged is kept.
        splitter_->replaceWidget(upper < 0 ? 0 : upper, superDocView_);
        const int lower = oldSummaryView ? splitter_->indexOf(oldSummaryView) : 1;
        splitter_->replaceWidget(lower < 0 ? 1 : lower, summaryView_);
        for (QWidget* old : {static_cast<QWidget*>(oldFilterDialog), static_cast<QWidget*>(oldSuperDocView),
                             static_cast<QWidget*>(oldSummaryView)}) {
            if (old) {
                // A replaced widget remains a child of the splitter and has to be hidden. Deletion
                // waits for the event loop, because the refresh may have been started by a signal
                // of the old view whose code is still running.
                old->hide();
                old->deleteLater();
            }
        }
        return;
    }
    splitter_ = new QSplitter(Qt::Vertical, this);
    splitter_->setChildrenCollapsible(false);
    splitter_->setHandleWidth(2);
    splitter_->setContentsMargins(0, 0, 0, 0);
    splitter_->addWidget(superDocView_);
    splitter_->addWidget(summaryView_);
    // Two thirds for the canvases, one for the summary, once the splitter has its height (see
    // showEvent).
    splitter_->setStretchFactor(0, 2);
    splitter_->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter_);
}

// Sets the two-to-one split once, as soon as the splitter has a height. Later calls leave the
// sizes alone, so they do not undo what the user has dragged.
void TLDiffView::shareSplitter()
{
    const int height = splitter_ ? splitter_->height() : 0;
    if (height <= 0 || splitterShared_)
        return;
    splitterShared_ = true;
    // Integer division comes first and the summary gets the rest, so the parts add up to the
    // height: 700 gives 466 and 234.
    const int upper = height / 3 * 2;
    splitter_->setSizes({upper, height - upper});
}

void TLDiffView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events can come repeatedly; shareSplitter's flag makes only the first one with a usable
    // height count.
    shareSplitter();
}

// Connects or disconnects the current pair of halves. Connecting the same pair twice would deliver
// each signal twice, so populateViews connects only newly created halves.
void TLDiffView::connectViews(bool connectThem)
{
    TLDiffSuperDocumentView* doc = superDocView_;
    TLDiffSplitSummaryView* summary = summaryView_;
    if (!doc || !summary)
        return;
    if (!connectThem) {
        // Without arguments, disconnect removes every connection from this object's signals,
        // including those to receivers outside this class.
        doc->disconnect();
        summary->disconnect();
        return;
    }
    connect(doc, &TLDiffSuperDocumentView::showPropertyView, summary,
            qOverload<TLObjPersistentID, const TLDoc*>(&TLDiffSplitSummaryView::showPropertyView));
    // Selection travels both ways: a choice in the summary goes to the canvases, and a choice on a
    // canvas goes to the summary. Both slots must cope with a change that began on the other side.
    connect(summary, &TLDiffSplitSummaryView::diffSelectionChanged, doc, &TLDiffSuperDocumentView::onSelectionChanged);
    connect(doc, &TLDiffSuperDocumentView::canvasSelectionChanged, summary,
            &TLDiffSplitSummaryView::onObjectSelectionChanged);
    connect(summary, &TLDiffSplitSummaryView::filteredObjectsChanged, doc,
            &TLDiffSuperDocumentView::onFilteredObjectsChanged);
    connect(doc, &TLDiffSuperDocumentView::activeDocChanged, summary, &TLDiffSplitSummaryView::onActiveDocChanged);
    // These two are passed on as signals of this view, so outside listeners need not know the
    // halves, which change with each refresh.
    connect(doc, &TLDiffSuperDocumentView::comparisonDocsChanged, this, &TLDiffView::comparisonDocsChanged);
    connect(doc, &TLDiffSuperDocumentView::confirmResolved, this, &TLDiffView::confirmResolved);
    // The filter action belongs to the upper half, so this link too has to be made anew for each
    // pair.
    connect(summary, &TLDiffSplitSummaryView::numSelectedFiltersChanged, doc->filterAction(),
            &TLDiffFilterAction::updateIcon);
    connect(summary, &TLDiffSplitSummaryView::updateTotalCount, doc, &TLDiffSuperDocumentView::onUpdateTotalCount);
}

void TLDiffView::unifySizePolicies()
{
    // Both halves get the same list, so that their columns follow the same sizing rules.
    superDocView_->configureSizePolicies(sideBysideViewSizePolicies());
    summaryView_->configureSizePolicies(sideBysideViewSizePolicies());
}

void TLDiffView::setHeaderTitles(const QString& left, const QString& right)
{
    // The titles go to the upper half and are lost when populateViews replaces it, so callers set
    // them again after a refresh.
    if (superDocView_)
        superDocView_->setHeaderTitle(left, right);
}

TLSuperDoc* TLDiffView::beforeDoc() const
{
    return superDocView_ ? superDocView_->beforeSuperDoc() : nullptr;
}

TLSuperDocView* TLDiffView::leftDocView() const
{
    // Null if either the upper half or its split view is missing, which the document callbacks and
    // the save and restore steps check for.
    TLDiffSplitSuperDocView* split = superDocView_ ? superDocView_->splitView() : nullptr;
    return split ? split->leftView() : nullptr;
}

TLSuperDocView* TLDiffView::rightDocView() const
{
    TLDiffSplitSuperDocView* split = superDocView_ ? superDocView_->splitView() : nullptr;
    return split ? split->rightView() : nullptr;
}

TLCanvas* TLDiffView::currentCanvas() const
{
    return superDocView_ ? superDocView_->currentCanvas() : nullptr;
}

// Collects ids, not object pointers, so the selection can be found again after the views are
// rebuilt. A null canvas gives an empty set.
TLObjPersistentIDSet TLDiffView::getSelectedPersistentIds(const TLCanvas* canvas)
{
    TLObjPersistentIDSet ids;
    if (!canvas)
        return ids;
    for (const TLObjProps* object : canvas->selectedObjects())
        if (object)
            ids.insert(object->persistentID());
    return ids;
}

TLDiffViewState TLDiffView::saveLastView() const
{
    // Parts whose view is missing keep the defaults of the state, and the matching restore steps
    // skip an optional that was not set.
    TLDiffViewState state;
    saveLastActiveDoc(state);
    saveLastCanvasesSelections(state);
    saveLastToolbarStates(state);
    saveLastSummaryScrollBarValue(state);
    return state;
}

void TLDiffView::saveLastActiveDoc(TLDiffViewState& state) const
{
    if (const TLDoc* doc = superDocView_ ? superDocView_->activeDoc() : nullptr)
        state.activeDocTitle = doc->title();
}

void TLDiffView::saveLastCanvasesSelections(TLDiffViewState& state) const
{
    // A canvas with nothing selected stores an empty set, which is later restored as such; without
    // a canvas the value stays unset and that side is skipped.
    if (TLSuperDocView* left = leftDocView(); left && left->currentCanvas())
        state.leftSelection = getSelectedPersistentIds(left->currentCanvas());
    if (TLSuperDocView* right = rightDocView(); right && right->currentCanvas())
        state.rightSelection = getSelectedPersistentIds(right->currentCanvas());
}

void TLDiffView::saveLastToolbarStates(TLDiffViewState& state) const
{
    if (!superDocView_)
        return;
    state.navigatorsShown = superDocView_->navigatorAction()->isChecked();
    state.navigationSynchronised = superDocView_->syncAction()->isChecked();
}

void TLDiffView::saveLastSummaryScrollBarValue(TLDiffViewState& state) const
{
    if (!summaryView_)
        return;
    // The left list alone stands for the scroll position, here and when it is restored.
    if (QAbstractItemView* view = summaryView_->activeSummaryViews().leftView)
        state.summaryScrollPosition = view->verticalScrollBar()->value();
}

// The order matters: selections apply to each side's active document, so the document comes first,
// and the zoom needs the selections. The scroll position is set after the steps that work on
// selections, and the check marks last.
void TLDiffView::restoreLastView(const TLDiffViewState& state)
{
    restoreActiveDoc(state);
    restoreCanvasesSelections(state);
    adjustCanvasRect(state);
    restoreSummaryScrollBarValue(state);
    restoreToolbarStates(state);
}

void TLDiffView::restoreActiveDoc(const TLDiffViewState& state)
{
    if (state.activeDocTitle && superDocView_)
        superDocView_->setActiveDoc(*state.activeDocTitle);
}

void TLDiffView::restoreCanvasesSelections(const TLDiffViewState& state)
{
    if (!summaryView_)
        return;
    const auto restoreSide = [this](TLSuperDocView* side, const std::optional<TLObjPersistentIDSet>& selection) {
        TLDoc* doc = side ? side->activeDocument() : nullptr;
        // Uses the slot that also receives canvas selections, so the summary handles a restored
        // selection by the same route as a user's.
        if (doc && selection)
            summaryView_->onObjectSelectionChanged(*selection, {}, doc, false);
    };
    restoreSide(leftDocView(), state.leftSelection);
    restoreSide(rightDocView(), state.rightSelection);
}

void TLDiffView::adjustCanvasRect(const TLDiffViewState& state)
{
    // Without a saved title there is no document to zoom, and the canvases keep their present
    // view.
    if (state.activeDocTitle && superDocView_ && superDocView_->splitView())
        superDocView_->splitView()->zoomCanvasesToSelectionsRect(*state.activeDocTitle);
}

void TLDiffView::restoreSummaryScrollBarValue(const TLDiffViewState& state)
{
    if (!state.summaryScrollPosition || !summaryView_)
        return;
    // Qt limits the value to the scroll bar's range: a saved 40 in a list that now scrolls only to
    // 25 ends at 25.
    if (QAbstractItemView* view = summaryView_->activeSummaryViews().leftView)
        view->verticalScrollBar()->setValue(*state.summaryScrollPosition);
}

void TLDiffView::restoreToolbarStates(const TLDiffViewState& state)
{
    if (!superDocView_)
        return;
    // Goes through the actions, not the views, so the check marks and what depends on them change
    // together.
    superDocView_->navigatorAction()->setChecked(state.navigatorsShown);
    superDocView_->syncAction()->setChecked(state.navigationSynchronised);
}

#include "moc_tldiffview.cpp"
