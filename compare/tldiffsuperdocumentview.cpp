/*
 * Builds the page that holds the two compared sides and steers it from then on. The constructor
 * makes the actions first, then the split view inside a stack, and last fills the split view's two
 * tool bars with those actions. Signals from the split view are re-emitted unchanged. Selection
 * and filter requests going the other way are dropped unless the split view is the stack's current
 * page, while titles and counts reach it regardless. Linking of the two sides waits for the first
 * show event.
 */
#include "compare/tldiffsuperdocumentview.h"

#include "compare/tldifffilteraction.h"
#include "compare/tldiffheader.h"
#include "compare/tldiffhelpaction.h"
#include "compare/tldiffnavigatorview.h"
#include "compare/tldiffopennavigatoraction.h"
#include "compare/tldiffresolvedaction.h"
#include "compare/tldiffsplitsuperdocview.h"
#include "compare/tldiffsuperdocview.h"
#include "compare/tlsuperdocviewsynchronizer.h"
#include "compare/tldiffswapworkspacesaction.h"
#include "compare/tldiffsyncnavigationaction.h"
#include "compare/tldifftoolbar.h"
#include "navigator/tlsuperdocview.h"
#include "widgets/qzyvconfigurelayoutsizepolicies.h"
#include "widgets/qzyvdialog.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"

#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

TLDiffSuperDocumentView::TLDiffSuperDocumentView(TLSuperDoc* before, TLSuperDoc* after,
                                                 const ui::wksp::diff::SuperDocumentDiff& comparison,
                                                 QZYVDialog* filterDialog, bool leftReadOnly, bool threeWay,
                                                 bool showResolved, QWidget* parent)
    : QWidget(parent), before_(before), after_(after), comparison_(comparison)
{
    // The actions must exist before createSplitView() runs, because it hands headers, navigators
    // and the synchronizer to three of them and checks two.
    swapAction_ = new TLDiffSwapWorkspacesAction(this);
    resolvedAction_ = new TLDiffResolvedAction(this);
    helpAction_ = new TLDiffHelpAction(this);
    navigatorAction_ = new TLDiffOpenNavigatorAction(this);
    syncAction_ = new TLDiffSyncNavigationAction(this);
    filterAction_ = new TLDiffFilterAction(filterDialog, this);
    stack_ = new QStackedWidget(this);

    // The split view comes first because both tool bars belong to it.
    createSplitView(leftReadOnly, threeWay);
    createHeaderToolbar();
    createCanvasToolbar(showResolved);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stack_);

    // In a three-way merge the swap action keeps its place in the header bar but is greyed out,
    // and its tool tip gives the reason.
    if (threeWay) {
        swapAction_->setEnabled(false);
        swapAction_->setToolTip(tr("Workspace swap unavailable in 3-way merge"));
    }
}

// The actions, the stack and the split view go with the Qt parent chain; the two super documents
// and the comparison are not deleted here.
TLDiffSuperDocumentView::~TLDiffSuperDocumentView() = default;

void TLDiffSuperDocumentView::createSplitView(bool leftReadOnly, bool threeWay)
{
    // A second call would otherwise add another page and connect everything twice.
    if (splitView_)
        return;
    splitView_ = new TLDiffSplitSuperDocView(before_, after_, comparison_, leftReadOnly, threeWay, this);
    // The first widget added to an empty QStackedWidget becomes its current one, so
    // splitViewIsCurrent() holds from here on without an explicit switch.
    stack_->addWidget(splitView_);
    connect(splitView_, &TLDiffSplitSuperDocView::showPropertyView, this, &TLDiffSuperDocumentView::showPropertyView);
    connect(splitView_, &TLDiffSplitSuperDocView::canvasSelectionChanged, this,
            &TLDiffSuperDocumentView::canvasSelectionChanged);
    connect(splitView_, &TLDiffSplitSuperDocView::activeDocChanged, this, &TLDiffSuperDocumentView::activeDocChanged);
    connect(splitView_, &TLDiffSplitSuperDocView::comparisonDocsChanged, this,
            &TLDiffSuperDocumentView::comparisonDocsChanged);
    // Each action receives the objects it works on before the setChecked() calls below, so that
    // whatever a toggle sets off already has its targets.
    swapAction_->setHeaders(splitView_->leftHeader(), splitView_->rightHeader());
    syncAction_->setSynchronizer(splitView_->synchronizer());
    navigatorAction_->setNavigators(splitView_->leftNavigator(), splitView_->rightNavigator());
    syncAction_->setChecked(true);
    navigatorAction_->setChecked(true);
}

void TLDiffSuperDocumentView::createHeaderToolbar()
{
    splitView_->headerToolBar()->addAction(swapAction_);
}

void TLDiffSuperDocumentView::createCanvasToolbar(bool showResolved)
{
    TLDiffToolBar* bar = splitView_->canvasToolBar();
    bar->addSeparator();
    bar->addAction(navigatorAction_);
    bar->addAction(syncAction_);
    // Without showResolved the action still exists but is neither on the bar nor connected, so
    // confirmResolved cannot come from it.
    if (showResolved) {
        bar->addAction(resolvedAction_);
        connect(resolvedAction_, &QAction::triggered, this, &TLDiffSuperDocumentView::confirmResolved);
    }
    bar->addAction(helpAction_);
    // The help action is given the bar's present button style once, then follows later changes
    // through the signal.
    helpAction_->setToolButtonStyle(bar->toolButtonStyle());
    connect(bar, &QToolBar::toolButtonStyleChanged, helpAction_, &TLDiffHelpAction::setToolButtonStyle);
    bar->addSpacer();
    bar->addAction(filterAction_);
    // The bar has a widget for the action only after addAction(), so the lookup has to follow it.
    // The cast skips the naming if that widget is not a tool button.
    if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(filterAction_)))
        button->setObjectName(QStringLiteral("qpbDiffSummaryFilterBtn"));
    bar->addTotalChanges();
    bar->addSeparator();
}

bool TLDiffSuperDocumentView::splitViewIsCurrent() const
{
    // The null test matters: an empty stack reports a null current widget, which would compare
    // equal to a null splitView_.
    return splitView_ && stack_->currentWidget() == splitView_;
}

TLDoc* TLDiffSuperDocumentView::activeDoc() const
{
    return splitViewIsCurrent() ? splitView_->activeDoc() : nullptr;
}

TLCanvas* TLDiffSuperDocumentView::currentCanvas() const
{
    // Needs the split view to exist but not to be current, so this can return a canvas when
    // activeDoc() returns null.
    return splitView_ ? splitView_->currentCanvas() : nullptr;
}

void TLDiffSuperDocumentView::setActiveDoc(const QString& title)
{
    if (splitView_)
        splitView_->setActiveDoc(title);
}

void TLDiffSuperDocumentView::setHeaderTitle(const QString& left, const QString& right)
{
    // Used without a null test, relying on the constructor having created the split view.
    splitView_->leftHeader()->setHeaderTitle(left);
    splitView_->rightHeader()->setHeaderTitle(right);
}

const QHash<TLObjPersistentID, TLObjPersistentID>& TLDiffSuperDocumentView::deletedNodeIdMap() const
{
    return splitView_->deletedNodeIdMap();
}

void TLDiffSuperDocumentView::configureSizePolicies(const QList<QSizePolicy>& policies)
{
    QZYVConfigureLayoutSizePolicies(splitView_->layout(), policies);
}

TLCanvas* TLDiffSuperDocumentView::canvas(TLFeatLink* link) const
{
    if (!splitViewIsCurrent())
        return nullptr;
    // The page is the split view, no document tab view itself: its sides are asked, left first. The two
    // sides share persistent identifiers, so the side showing the connection's own document comes
    // before a side that merely has a connection of the same identifier.
    const std::initializer_list<TLSuperDocView*> sides{static_cast<TLSuperDocView*>(splitView_->leftView()),
                                                       static_cast<TLSuperDocView*>(splitView_->rightView())};
    // Example: the link's document is on the right, and the left has a link with the same
    // identifier. The left has no canvas for that document, so the right one's is returned; asking
    // canvasForLink() first would have given the left one. A null link skips this pass.
    if (link)
        for (TLSuperDocView* side : sides)
            if (TLCanvas* own = side ? side->canvasForDocument(link->document()) : nullptr)
                return own;
    // Reached when the link is null or no side shows its document; the first side that finds a
    // canvas for the link wins.
    for (TLSuperDocView* side : sides)
        if (TLCanvas* found = side ? side->canvasForLink(link) : nullptr)
            return found;
    return nullptr;
}

void TLDiffSuperDocumentView::onSelectionChanged(const TLObjPersistentIDList& selected,
                                                 const TLObjPersistentIDList& deselected, bool zoomToSelection)
{
    // A selection that arrives while another page is current is discarded, not stored for later.
    if (splitViewIsCurrent())
        splitView_->onSelectionChanged(selected, deselected, zoomToSelection);
}

void TLDiffSuperDocumentView::onFilteredObjectsChanged(const TLObjPersistentIDList& filtered,
                                                       const TLObjPersistentIDList& unfiltered)
{
    if (splitViewIsCurrent())
        splitView_->onFilteredObjectsChanged(filtered, unfiltered);
}

void TLDiffSuperDocumentView::onUpdateTotalCount(int totalCount, int filteredCount)
{
    splitView_->updateTotalChanges(totalCount, filteredCount);
}

void TLDiffSuperDocumentView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Runs once per object. Hiding and showing the page again must not reset synchronizer settings
    // changed in the meantime.
    if (shown_)
        return;
    shown_ = true;
    // Canvas selections are reported to the summary and not copied from one canvas to the other; the
    // side tabs follow each other. The sides made their canvases as they were shown: navigation is
    // linked again now that there are canvases to link.
    TLSuperDocViewSynchronizer* synchronizer = splitView_->synchronizer();
    synchronizer->onSyncSelectionChanged(true, false);
    synchronizer->onSyncTabsChanged(true);
    // The action was checked during construction, but its present state counts: if it was
    // unchecked before the first show, navigation stays unlinked.
    if (syncAction_->isChecked())
        synchronizer->onSyncNavigationChanged(true);
}

#include "moc_tldiffsuperdocumentview.cpp"
