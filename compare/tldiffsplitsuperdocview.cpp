/*
 * Lays out two document views side by side and routes what happens in them. The constructor
 * creates both sides, hands the two views to one synchroniser and relays its selection and
 * active-document signals outwards; the slots at the end carry selections, filtering and the
 * navigation switch the other way, into that synchroniser. Navigator trees are paired separately,
 * by document title, whenever a navigator reports changed views. Before canvases move to a rebuilt
 * view or are destroyed, the synchroniser has to let go of them.
 */
#include "compare/tldiffsplitsuperdocview.h"

#include "canvas/tlcanvas.h"
#include "compare/tldiffheader.h"
#include "compare/tldiffnavigatorview.h"
#include "compare/tldiffsuperdocview.h"
#include "compare/tldifftabbar.h"
#include "compare/tldifftoolbar.h"
#include "compare/tlitemviewsynchronizer.h"
#include "navigator/tlworkspacedocumentview.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsuperdoc.h"

#include <QHBoxLayout>
#include <QSplitter>
#include <QVBoxLayout>

TLDiffSplitSuperDocView::TLDiffSplitSuperDocView(TLSuperDoc* before, TLSuperDoc* after,
                                                 const ui::wksp::diff::SuperDocumentDiff& comparison,
                                                 bool leftReadOnly, bool threeWay, QWidget* parent)
    : QWidget(parent)
{
    // Each view comes before the navigator that takes it, and both views before the synchroniser.
    // The left side follows leftReadOnly, while the right side is built read-only whatever the
    // caller passes.
    leftView_ = new TLDiffSuperDocView(before, comparison, leftReadOnly, this);
    leftNavigator_ = new TLDiffNavigatorView(leftView_, comparison, leftReadOnly, this);
    rightView_ = new TLDiffSuperDocView(after, comparison, true, this);
    rightNavigator_ = new TLDiffNavigatorView(rightView_, comparison, true, this);
    // Either document may be null; its header then starts with an empty path.
    leftHeader_ = new TLDiffHeader(tr("Editable"), before ? before->pathName() : QString(), leftReadOnly, threeWay,
                                   this);
    rightHeader_ = new TLDiffHeader(tr("Read-Only"), after ? after->pathName() : QString(), true, threeWay, this);
    headerToolBar_ = new TLDiffToolBar(TLDiffToolBar::HeaderToolBar, this);
    canvasToolBar_ = new TLDiffToolBar(TLDiffToolBar::CanvasToolBar, this);
    // Created without a parent because the unique_ptr owns it, which lets the destructor decide
    // when it goes.
    synchronizer_ = std::make_unique<TLSuperDocViewSynchronizer>(leftView_, rightView_, nullptr);
    auto* leftSplitter = new QSplitter(Qt::Horizontal, this);
    auto* rightSplitter = new QSplitter(Qt::Horizontal, this);
    splitters_ = std::make_unique<DocViewSplitters>(leftSplitter, rightSplitter);

    // Signal-to-signal connections: a receiver listens to this widget alone and need not know
    // which side or helper reported.
    connect(leftView_, &TLDiffSuperDocView::showPropertyView, this, &TLDiffSplitSuperDocView::showPropertyView);
    connect(rightView_, &TLDiffSuperDocView::showPropertyView, this, &TLDiffSplitSuperDocView::showPropertyView);
    connect(synchronizer_.get(), &TLSuperDocViewSynchronizer::canvasSelectionChanged, this,
            &TLDiffSplitSuperDocView::canvasSelectionChanged);
    connect(synchronizer_.get(), &TLSuperDocViewSynchronizer::activeDocChanged, this,
            &TLDiffSplitSuperDocView::activeDocChanged);
    // A change in either header reports both paths, so a receiver gets the complete pair without
    // asking for the other side.
    const auto pathsChanged = [this] { emit comparisonDocsChanged(leftHeader_->docPath(), rightHeader_->docPath()); };
    connect(leftHeader_, &TLDiffHeader::docPathChanged, this, pathsChanged);
    connect(rightHeader_, &TLDiffHeader::docPathChanged, this, pathsChanged);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* beforeColumn = new QWidget(this);
    beforeColumn->setLayout(createViewLayout(leftHeader_, leftNavigator_, leftView_, leftSplitter));
    auto* toolColumn = new QWidget(this);
    auto* toolLayout = new QVBoxLayout(toolColumn);
    toolLayout->setContentsMargins(0, 0, 0, 0);
    toolLayout->addWidget(headerToolBar_);
    toolLayout->addWidget(canvasToolBar_, 1);
    auto* afterColumn = new QWidget(this);
    afterColumn->setLayout(createViewLayout(rightHeader_, rightNavigator_, rightView_, rightSplitter));
    layout->addWidget(beforeColumn);
    layout->addWidget(toolColumn);
    layout->addWidget(afterColumn);

    // Runs once the navigators exist and both splitters hold their two panes.
    syncSplitters();

    setObjectName(QStringLiteral("ZYV_DIFF_SPLIT_VIEW"));
    leftView_->setObjectName(QStringLiteral("beforeSuperDocView"));
    leftView_->diffTabBar()->setObjectName(QStringLiteral("beforeTabBar"));
    rightView_->setObjectName(QStringLiteral("afterSuperDocView"));
    rightView_->diffTabBar()->setObjectName(QStringLiteral("afterTabBar"));
    leftHeader_->setObjectName(QStringLiteral("BeforeHeader"));
    rightHeader_->setObjectName(QStringLiteral("AfterHeader"));
    leftNavigator_->setObjectName(QStringLiteral("beforeNavigator"));
    rightNavigator_->setObjectName(QStringLiteral("afterNavigator"));

    // Connected last, so a viewsChanged emitted earlier in the constructor pairs no trees; pairing
    // starts with the next one.
    connect(leftNavigator_, &TLNavigatorView::viewsChanged, this, &TLDiffSplitSuperDocView::syncNavTrees);
    connect(rightNavigator_, &TLNavigatorView::viewsChanged, this, &TLDiffSplitSuperDocView::syncNavTrees);
}

TLDiffSplitSuperDocView::~TLDiffSplitSuperDocView()
{
    // The synchroniser leaves the canvases while they are all still there.
    synchronizer_.reset();
    // These are children of this widget as well, but they are deleted here, while the trees they
    // refer to still exist, and not left to the child clean-up in the QWidget destructor.
    qDeleteAll(navTreeSynchronizers_);
    navTreeSynchronizers_.clear();
}

void TLDiffSplitSuperDocView::passCanvasesTo(TLDiffSplitSuperDocView& rebuilt)
{
    // Detaching comes before the release, otherwise the synchroniser would go on following
    // canvases that already belong to the rebuilt view. A side moves only if it has a view in both
    // the old and the new widget.
    synchronizer_->detachCanvases();
    if (leftView_ && rebuilt.leftView_)
        rebuilt.leftView_->adoptCanvases(leftView_->releaseCanvases());
    if (rightView_ && rebuilt.rightView_)
        rebuilt.rightView_->adoptCanvases(rightView_->releaseCanvases());
}

// The layout is returned without a parent; the caller's setLayout takes ownership and reparents
// the header and the splitter to the column.
QLayout* TLDiffSplitSuperDocView::createViewLayout(TLDiffHeader* header, QWidget* navigator, QWidget* tabView,
                                                   QSplitter* splitter) const
{
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(header);
    splitter->setContentsMargins(0, 0, 0, 0);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(navigator);
    splitter->addWidget(tabView);
    // QSplitter applies sizes to the panes it already has, so this has to follow both addWidget
    // calls.
    splitter->setSizes(DocViewSplitters::defaultSizes(splitter));
    layout->addWidget(splitter, 1);
    return layout;
}

void TLDiffSplitSuperDocView::syncSplitters()
{
    // A null canvas means this side shows none. The last argument tells the side: true for left,
    // false for right.
    connect(leftNavigator_, &TLNavigatorView::canvasChanged, this, [this](TLCanvas* canvas) {
        splitters_->updateState(canvas ? DocViewSplitters::CanvasShown : DocViewSplitters::NoCanvas, true);
    });
    connect(rightNavigator_, &TLNavigatorView::canvasChanged, this, [this](TLCanvas* canvas) {
        splitters_->updateState(canvas ? DocViewSplitters::CanvasShown : DocViewSplitters::NoCanvas, false);
    });
    // The side whose handle was moved is passed first and its counterpart second, so the argument
    // order tells which one leads.
    connect(splitters_->left().splitter, &QSplitter::splitterMoved, this,
            [this] { splitters_->syncSplitterSizes(splitters_->left(), splitters_->right()); });
    connect(splitters_->right().splitter, &QSplitter::splitterMoved, this,
            [this] { splitters_->syncSplitterSizes(splitters_->right(), splitters_->left()); });
}

// Pairs the trees of documents known to both navigators. With titles A and B on the left and B and
// C on the right, only B gets a synchroniser. Repeated calls are harmless to pairs that have not
// changed, so either navigator may trigger it.
void TLDiffSplitSuperDocView::syncNavTrees()
{
    const QHash<QString, TLCanvas*> left = leftNavigator_->titles();
    const QHash<QString, TLCanvas*> right = rightNavigator_->titles();
    for (auto it = left.cbegin(); it != left.cend(); ++it) {
        const auto other = right.constFind(it.key());
        if (other == right.cend())
            continue;
        // A shared title is not enough: without a tree on both sides the pair is passed over until
        // a later call finds both.
        TLWorkspaceDocumentView* leftTree = leftNavigator_->view(it.value());
        TLWorkspaceDocumentView* rightTree = rightNavigator_->view(other.value());
        if (!leftTree || !rightTree)
            continue;
        // A pair that still joins the same two trees is kept. If either tree was replaced, the old
        // synchroniser is deleted before a new one takes its key, or two of them would be attached
        // to the tree that stayed.
        if (TLItemViewSynchronizer* existing = navTreeSynchronizers_.value(it.key())) {
            if (existing->firstView() == leftTree && existing->secondView() == rightTree)
                continue;
            delete existing;
        }
        auto* synchronizer = new TLItemViewSynchronizer(leftTree, rightTree, this);
        synchronizer->syncViews();
        navTreeSynchronizers_.insert(it.key(), synchronizer);
    }
}

TLDoc* TLDiffSplitSuperDocView::activeDoc() const
{
    return synchronizer_->activeDoc();
}

// The left canvas stands for the pair; the result is null when there is no left view.
TLCanvas* TLDiffSplitSuperDocView::currentCanvas() const
{
    return leftView_ ? leftView_->currentCanvas() : nullptr;
}

void TLDiffSplitSuperDocView::updateTotalChanges(int totalCount, int shownCount) const
{
    canvasToolBar_->updateTotalChanges(totalCount, shownCount);
}

// Only the left view is told; keeping the right side's tab in step is the synchroniser's task.
void TLDiffSplitSuperDocView::setActiveDoc(const QString& title)
{
    if (leftView_ && rightView_)
        leftView_->setActiveDoc(title);
}

// The title is looked up on each side separately, giving the synchroniser one canvas per side to
// zoom.
void TLDiffSplitSuperDocView::zoomCanvasesToSelectionsRect(const QString& title)
{
    if (!leftView_ || !rightView_)
        return;
    synchronizer_->zoomCanvasesToSelection(leftView_->canvasWithTitle(title), rightView_->canvasWithTitle(title));
}

// The way in for selections made outside the canvases; canvasSelectionChanged is the way out for
// those made on them.
void TLDiffSplitSuperDocView::onSelectionChanged(const TLObjPersistentIDList& selected,
                                                 const TLObjPersistentIDList& deselected, bool zoomToSelection)
{
    synchronizer_->onSelectionChanged(selected, deselected, zoomToSelection);
}

void TLDiffSplitSuperDocView::onSyncNavigationChanged(bool syncNav)
{
    synchronizer_->onSyncNavigationChanged(syncNav);
}

void TLDiffSplitSuperDocView::onFilteredObjectsChanged(const TLObjPersistentIDList& filtered,
                                                       const TLObjPersistentIDList& unfiltered)
{
    synchronizer_->onFilteredObjectsChanged(filtered, unfiltered);
}

#include "moc_tldiffsplitsuperdocview.cpp"
