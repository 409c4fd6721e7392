#include "compare/tldiffsplitsuperdocview.h"

#include "canvas/tlcanvas.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "compare/tldiffcanvas.h"
#include "compare/tldiffheader.h"
#include "compare/tldiffsuperdocview.h"
#include "compare/tldifftabbar.h"
#include "compare/tldifftoolbar.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsuperdoc.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

TLObjectIDList diffSplitObjectIds(const TLDoc* doc, const TLObjPersistentIDList& ids)
{
    TLObjectIDList out;
    if (!doc)
        return out;
    for (const TLObjPersistentID& id : ids)
        if (const TLObjectID objectId = doc->toObjectID(id))
            out.append(objectId);
    return out;
}

} // namespace

TLDiffSplitSuperDocView::TLDiffSplitSuperDocView(TLSuperDoc* before, TLSuperDoc* after,
                                                 const ui::wksp::diff::SuperDocumentDiff& comparison,
                                                 bool leftReadOnly, bool threeWay, QWidget* parent)
    : QWidget(parent), comparison_(comparison)
{
    leftView_ = new TLDiffSuperDocView(before, comparison, leftReadOnly, this);
    rightView_ = new TLDiffSuperDocView(after, comparison, true, this);
    leftHeader_ = new TLDiffHeader(tr("Editable"), before ? before->pathName() : QString(), leftReadOnly, threeWay,
                                   this);
    rightHeader_ = new TLDiffHeader(tr("Read-Only"), after ? after->pathName() : QString(), true, threeWay, this);
    headerToolBar_ = new TLDiffToolBar(TLDiffToolBar::HeaderToolBar, this);
    canvasToolBar_ = new TLDiffToolBar(TLDiffToolBar::CanvasToolBar, this);

    connect(leftView_, &TLDiffSuperDocView::showPropertyView, this, &TLDiffSplitSuperDocView::showPropertyView);
    connect(rightView_, &TLDiffSuperDocView::showPropertyView, this, &TLDiffSplitSuperDocView::showPropertyView);
    connect(leftView_, &TLSuperDocView::currentCanvasChanged, this, &TLDiffSplitSuperDocView::onLeftTabChanged);
    connect(rightView_, &TLSuperDocView::currentCanvasChanged, this, &TLDiffSplitSuperDocView::onRightTabChanged);
    connect(leftView_, &QTabWidget::currentChanged, this, &TLDiffSplitSuperDocView::onLeftTabChanged);
    connect(rightView_, &QTabWidget::currentChanged, this, &TLDiffSplitSuperDocView::onRightTabChanged);
    const auto pathsChanged = [this] { emit comparisonDocsChanged(leftHeader_->docPath(), rightHeader_->docPath()); };
    connect(leftHeader_, &TLDiffHeader::docPathChanged, this, pathsChanged);
    connect(rightHeader_, &TLDiffHeader::docPathChanged, this, pathsChanged);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* beforeColumn = new QWidget(this);
    beforeColumn->setLayout(createViewLayout(leftHeader_, leftView_));
    auto* toolColumn = new QWidget(this);
    auto* toolLayout = new QVBoxLayout(toolColumn);
    toolLayout->setContentsMargins(0, 0, 0, 0);
    toolLayout->addWidget(headerToolBar_);
    toolLayout->addWidget(canvasToolBar_, 1);
    auto* afterColumn = new QWidget(this);
    afterColumn->setLayout(createViewLayout(rightHeader_, rightView_));
    layout->addWidget(beforeColumn);
    layout->addWidget(toolColumn);
    layout->addWidget(afterColumn);

    setObjectName(QStringLiteral("ZYV_DIFF_SPLIT_VIEW"));
    leftView_->setObjectName(QStringLiteral("beforeSuperDocView"));
    leftView_->diffTabBar()->setObjectName(QStringLiteral("beforeTabBar"));
    rightView_->setObjectName(QStringLiteral("afterSuperDocView"));
    rightView_->diffTabBar()->setObjectName(QStringLiteral("afterTabBar"));
    leftHeader_->setObjectName(QStringLiteral("BeforeHeader"));
    rightHeader_->setObjectName(QStringLiteral("AfterHeader"));
}

TLDiffSplitSuperDocView::~TLDiffSplitSuperDocView()
{
    // The canvases die with the side views after this object's members: they must not report to it.
    for (TLCanvas* canvas : lastSelection_.keys()) {
        disconnect(canvas, nullptr, this, nullptr);
        if (TLCanvasSceneController* controller = canvas->sceneController())
            disconnect(controller, nullptr, this, nullptr);
    }
}

void TLDiffSplitSuperDocView::passCanvasesTo(TLDiffSplitSuperDocView& rebuilt)
{
    for (TLCanvas* canvas : lastSelection_.keys()) {
        disconnect(canvas, nullptr, this, nullptr);
        if (TLCanvasSceneController* controller = canvas->sceneController())
            disconnect(controller, nullptr, this, nullptr);
    }
    lastSelection_.clear();
    if (leftView_ && rebuilt.leftView_)
        rebuilt.leftView_->adoptCanvases(leftView_->releaseCanvases());
    if (rightView_ && rebuilt.rightView_)
        rebuilt.rightView_->adoptCanvases(rightView_->releaseCanvases());
}

QLayout* TLDiffSplitSuperDocView::createViewLayout(TLDiffHeader* header, QWidget* tabView) const
{
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(header);
    layout->addWidget(tabView, 1);
    return layout;
}

TLDoc* TLDiffSplitSuperDocView::activeDoc() const
{
    return leftView_ ? leftView_->activeDocument() : nullptr;
}

TLCanvas* TLDiffSplitSuperDocView::currentCanvas() const
{
    return leftView_ ? leftView_->currentCanvas() : nullptr;
}

void TLDiffSplitSuperDocView::updateTotalChanges(int totalCount, int shownCount) const
{
    canvasToolBar_->updateTotalChanges(totalCount, shownCount);
}

void TLDiffSplitSuperDocView::setActiveDoc(const QString& title)
{
    if (leftView_ && rightView_)
        leftView_->setActiveDoc(title);
}

void TLDiffSplitSuperDocView::zoomCanvasesToSelectionsRect(const QString& title)
{
    if (!leftView_ || !rightView_)
        return;
    for (TLCanvas* canvas : {leftView_->canvasWithTitle(title), rightView_->canvasWithTitle(title)})
        if (canvas && canvas->hasSelection())
            canvas->zoomToSelections();
}

void TLDiffSplitSuperDocView::onLeftTabChanged()
{
    TLCanvas* canvas = leftView_->currentCanvas();
    watchCanvas(canvas);
    TLDoc* doc = leftView_->activeDocument();
    if (syncNavigation_ && doc) {
        // The other side follows; a document it does not have shows its placeholder.
        if (rightView_->canvasWithTitle(doc->title()))
            rightView_->setActiveDoc(doc->title());
        else if (rightView_->count() > 0)
            rightView_->addBlankCanvas(doc->title());
    }
    emit activeDocChanged(doc);
}

void TLDiffSplitSuperDocView::onRightTabChanged()
{
    watchCanvas(rightView_->currentCanvas());
    TLDoc* doc = rightView_->activeDocument();
    if (!syncNavigation_ || !doc)
        return;
    if (leftView_->canvasWithTitle(doc->title())) {
        if (!leftView_->activeDocument() || leftView_->activeDocument()->title() != doc->title())
            leftView_->setActiveDoc(doc->title());
    } else if (leftView_->count() > 0) {
        leftView_->addBlankCanvas(doc->title());
        emit activeDocChanged(doc);
    }
}

void TLDiffSplitSuperDocView::watchCanvas(TLCanvas* canvas)
{
    if (!canvas || lastSelection_.contains(canvas))
        return;
    lastSelection_.insert(canvas, {});
    TLCanvasSceneController* controller = canvas->sceneController();
    if (!controller)
        return;
    connect(controller, &TLCanvasSceneController::selectionChanged, this,
            [this, canvas] { reportSelection(canvas); });
    connect(canvas, &QObject::destroyed, this, [this, canvas] { lastSelection_.remove(canvas); });
}

void TLDiffSplitSuperDocView::reportSelection(TLCanvas* canvas)
{
    if (applyingSelection_ || !canvas)
        return;
    TLObjPersistentIDSet now;
    for (const TLObjProps* object : canvas->selectedObjects())
        if (object)
            now.insert(object->persistentID());
    TLObjPersistentIDSet& last = lastSelection_[canvas];
    const TLObjPersistentIDSet select = now - last;
    const TLObjPersistentIDSet deselect = last - now;
    last = now;
    if (select.isEmpty() && deselect.isEmpty())
        return;
    emit canvasSelectionChanged(select, deselect, canvas->document(), false);
}

void TLDiffSplitSuperDocView::onSelectionChanged(const TLObjPersistentIDList& selected,
                                                 const TLObjPersistentIDList& deselected, bool zoomToSelection)
{
    applyingSelection_ = true;
    for (TLDiffSuperDocView* side : {leftView_, rightView_}) {
        TLCanvas* canvas = side ? side->currentCanvas() : nullptr;
        if (!canvas)
            continue;
        canvas->updateSelectedObjects(diffSplitObjectIds(canvas->document(), selected),
                                      diffSplitObjectIds(canvas->document(), deselected));
        TLObjPersistentIDSet& last = lastSelection_[canvas];
        last.clear();
        for (const TLObjProps* object : canvas->selectedObjects())
            if (object)
                last.insert(object->persistentID());
        if (zoomToSelection && canvas->hasSelection())
            canvas->zoomToSelections();
    }
    applyingSelection_ = false;
}

void TLDiffSplitSuperDocView::onSyncNavigationChanged(bool syncNav)
{
    syncNavigation_ = syncNav;
}

void TLDiffSplitSuperDocView::onFilteredObjectsChanged(const TLObjPersistentIDList& filtered,
                                                       const TLObjPersistentIDList& unfiltered)
{
    for (TLDiffSuperDocView* side : {leftView_, rightView_}) {
        for (int i = 0; side && i < side->count(); ++i) {
            auto* canvas = qobject_cast<TLDiffCanvas*>(side->canvas(i));
            if (canvas)
                canvas->updateFilteredObjects(diffSplitObjectIds(canvas->document(), filtered),
                                              diffSplitObjectIds(canvas->document(), unfiltered));
        }
    }
}

#include "moc_tldiffsplitsuperdocview.cpp"
