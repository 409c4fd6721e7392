#include "compare/tldiffsummaryview.h"

#include "compare/tldiffcopytoleftaction.h"
#include "compare/superdocumentdiff.h"

#include <QHeaderView>
#include <QMenu>
#include <QStyledItemDelegate>

namespace {

// Names the change-type rows, whose items have no text of their own.
class TLDiffSummaryRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!option->text.isEmpty() || index.parent().isValid())
            return;
        switch (index.data(TLDiffSummaryModel::ChangeTypeRole).value<TLDiffSummaryItem::ChangeType>()) {
        case TLDiffSummaryItem::Deleted:
            option->text = TLDiffSummaryView::tr("Deleted");
            break;
        case TLDiffSummaryItem::Modified:
            option->text = TLDiffSummaryView::tr("Modified");
            break;
        case TLDiffSummaryItem::Added:
            option->text = TLDiffSummaryView::tr("Added");
            break;
        default:
            break;
        }
    }
};

} // namespace

TLDiffSummaryView::TLDiffSummaryView(const QString& beforeTitle, const QString& afterTitle,
                                     TLDiffSummaryModel* model, QItemSelectionModel* selectionModel,
                                     TLDiffSummaryModel::Type type, bool leftReadOnly, QWidget* parent)
    : QTreeView(parent), beforeTitle_(beforeTitle), afterTitle_(afterTitle), model_(model),
      leftReadOnly_(leftReadOnly), type_(type)
{
    const QString prefix = type == TLDiffSummaryModel::Before  ? QStringLiteral("before")
                           : type == TLDiffSummaryModel::After ? QStringLiteral("after")
                                                               : QString();
    setObjectName(prefix + QStringLiteral("DiffSummaryCardView"));
    setHeaderHidden(true);
    setModel(model);
    if (selectionModel) {
        QItemSelectionModel* own = this->selectionModel();
        setSelectionModel(selectionModel);
        if (own && own != selectionModel)
            own->deleteLater();
    }
    setItemDelegate(new TLDiffSummaryRowDelegate(this));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    header()->setStretchLastSection(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &TLDiffSummaryView::customContextMenu);
    // A check box clicked by the user changes the model only; the rows show it at once.
    connect(this, &QAbstractItemView::clicked, viewport(), qOverload<>(&QWidget::update));
    hideEmptyRows();
}

TLDiffSummaryView::~TLDiffSummaryView() = default;

void TLDiffSummaryView::hideEmptyRows()
{
    // Kind containers without members and the identical components are not listed, and each side
    // lists only what it holds: the left side no added components, the right side no deleted ones.
    const TLDiffSummaryItem::ChangeType absent = type_ == TLDiffSummaryModel::Before  ? TLDiffSummaryItem::Added
                                                 : type_ == TLDiffSummaryModel::After ? TLDiffSummaryItem::Deleted
                                                                                      : TLDiffSummaryItem::NoChange;
    for (int r = 0; r < model_->rowCount(); ++r) {
        const QModelIndex root = model_->index(r, 0);
        const auto change =
            model_->data(root, TLDiffSummaryModel::ChangeTypeRole).value<TLDiffSummaryItem::ChangeType>();
        setRowHidden(r, QModelIndex(), change == TLDiffSummaryItem::Identical || change == absent);
        for (int k = 0; k < model_->rowCount(root); ++k)
            setRowHidden(k, root, model_->rowCount(model_->index(k, 0, root)) == 0);
    }
    expandAll();
}

bool TLDiffSummaryView::hasSelection() const
{
    return selectionModel() && selectionModel()->hasSelection();
}

bool TLDiffSummaryView::hasLeafItemSelected() const
{
    if (!selectionModel())
        return false;
    for (const QModelIndex& index : selectionModel()->selectedIndexes()) {
        const TLDiffSummaryItem* item = model_->getItem(index);
        if (item->hasNoChildren() && item->changeType() != TLDiffSummaryItem::NoChange)
            return true;
    }
    return false;
}

bool TLDiffSummaryView::hasSelectedRunTimeOrderDiffs() const
{
    if (!selectionModel())
        return false;
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        if (model_->getItem(index)->hasRunTimeOrderDiff())
            return true;
    return false;
}

void TLDiffSummaryView::setCheckable(bool checkable)
{
    checkable_ = checkable && !ui::wksp::diff::isAddDeleteSubDocument(model_->documentDiff());
    if (checkable_ && selectionModel())
        for (const QModelIndex& index : selectionModel()->selectedIndexes())
            model_->setData(index, int(Qt::Checked), Qt::CheckStateRole);
    viewport()->update();
}

const TLDiffSummaryItem* TLDiffSummaryView::nearestNavigableItem(const QModelIndex& index) const
{
    if (!index.isValid())
        return nullptr;
    const TLDiffSummaryItem* item = model_->getItem(index);
    if (item->isNavigable())
        return item;
    if (!item->hasNoChildren())
        return nullptr;
    for (const TLDiffSummaryItem* up = item->parentItem(); up; up = up->parentItem())
        if (up->isNavigable())
            return up;
    return nullptr;
}

TLObjPersistentIDList TLDiffSummaryView::persistentIds(const QModelIndexList& indexes) const
{
    TLObjPersistentIDList ids;
    for (const QModelIndex& index : indexes) {
        if (const TLDiffSummaryItem* item = nearestNavigableItem(index)) {
            TLDoc* doc = nullptr;
            ids.append(item->cachedPersistentId(doc));
        }
    }
    return ids;
}

void TLDiffSummaryView::updateCheckedItems(const QItemSelection& selected, const QItemSelection& deselected)
{
    for (const QModelIndex& index : selected.indexes())
        model_->setData(index, int(Qt::Checked), Qt::CheckStateRole);
    for (const QModelIndex& index : deselected.indexes())
        model_->setData(index, int(Qt::Unchecked), Qt::CheckStateRole);
    viewport()->update();
}

void TLDiffSummaryView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTreeView::selectionChanged(selected, deselected);
    updateCheckedItems(selected, deselected);
    const bool fromCanvas = updatingFromCanvas_;
    if (emittingSelection_)
        return;
    const TLObjPersistentIDList selectedIds = persistentIds(selected.indexes());
    const TLObjPersistentIDList deselectedIds = persistentIds(deselected.indexes());
    emit selectedItemsChanged(!selectedIds.isEmpty() || hasLeafItemSelected(), checkable_);
    emittingSelection_ = true;
    emit diffSelectionChanged(selectedIds, deselectedIds, !fromCanvas);
    emittingSelection_ = false;
}

void TLDiffSummaryView::updateSelection(const TLObjPersistentIDSet& select, const TLObjPersistentIDSet& deselect,
                                        const TLDoc* doc, bool clearAllSelection)
{
    updatingFromCanvas_ = true;
    if (emittingSelection_) {
        updatingFromCanvas_ = false;
        return;
    }
    const auto convert = [this, doc](const TLObjPersistentIDSet& ids, QItemSelection& into,
                                     TLObjPersistentIDList& notFound) {
        for (const TLObjPersistentID& id : ids) {
            // Unchanged components are listed apart from the changes (never selected or checked):
            // the other canvas follows them directly.
            const QModelIndex index = model_->indexFromID(id, doc);
            if (index.isValid() && model_->getItem(index)->changeType() != TLDiffSummaryItem::Identical)
                into.select(index, index);
            else
                notFound.append(id);
        }
    };
    QItemSelection toSelect;
    QItemSelection toDeselect;
    TLObjPersistentIDList notFoundSelected;
    TLObjPersistentIDList notFoundDeselected;
    convert(select, toSelect, notFoundSelected);
    convert(deselect, toDeselect, notFoundDeselected);

    emittingSelection_ = true;
    if (clearAllSelection) {
        selectionModel()->clearSelection();
    } else {
        selectionModel()->select(toDeselect, QItemSelectionModel::Deselect);
        selectionModel()->select(toSelect, QItemSelectionModel::Select);
        if (!toSelect.isEmpty())
            scrollTo(toSelect.last().bottomRight());
    }
    if (!notFoundSelected.isEmpty() || !notFoundDeselected.isEmpty())
        emit diffSelectionChanged(notFoundSelected, notFoundDeselected, false);
    emittingSelection_ = false;
    updatingFromCanvas_ = false;
}

void TLDiffSummaryView::selectItem(const QModelIndex& index, QItemSelectionModel::SelectionFlags flags)
{
    if (flags == QItemSelectionModel::Clear) {
        selectionModel()->clear();
        return;
    }
    QItemSelection selection;
    QList<QModelIndex> pending{index};
    while (!pending.isEmpty()) {
        const QModelIndex current = pending.takeLast();
        selection.select(current, current);
        for (int r = 0; r < model_->rowCount(current); ++r)
            pending.append(model_->index(r, 0, current));
    }
    selectionModel()->select(selection, flags);
    if (flags & QItemSelectionModel::Select)
        scrollTo(index);
}

void TLDiffSummaryView::customContextMenu(const QPoint& point)
{
    const QModelIndex index = indexAt(point);
    if (!index.isValid())
        return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("DiffSummaryViewContextMenu"));
    auto* action = new TLDiffCopyToLeftAction(index, &menu);
    action->setVisible(checkable_);
    connect(action, &TLDiffCopyToLeftAction::copy, this, &TLDiffSummaryView::merge);
    menu.addAction(action);
    menu.exec(viewport()->mapToGlobal(point));
}

#include "moc_tldiffsummaryview.cpp"
