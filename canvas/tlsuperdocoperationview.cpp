/*
 * Shows the operation stack's model through a sorting proxy, with a delegate for each of columns 0
 * to 2. Indexes that come from the view belong to the proxy, so they pass through mapToSource()
 * before they reach the operation model. Changing the current row sends out its stored screenshot;
 * activating a row asks the model to go to that step.
 */
#include "canvas/tlsuperdocoperationview.h"

#include "canvas/tlsuperdocoperationdescriptiondelegate.h"
#include "canvas/tlsuperdocoperationgraphdelegate.h"
#include "canvas/tlsuperdocoperationtimedelegate.h"
#include "wsmodel/tlsuperdocoperationitem.h"
#include "wsmodel/tlsuperdocoperationmodel.h"
#include "wsmodel/tlsuperdocoperationproxymodel.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QBuffer>
#include <QDataStream>

TLSuperDocOperationView::TLSuperDocOperationView(TLSuperDocOperationStack& stack, QWidget* parent)
    : QTreeView(parent), model_(stack.model()), proxy_(new TLSuperDocOperationProxyModel(this))
{
    setObjectName(QStringLiteral("HistoryOperationView"));
    proxy_->setSourceModel(model_);
    setModel(proxy_);
    proxy_->sort(1, Qt::AscendingOrder);
    // setItemDelegateForColumn() does not take ownership, so the delegates get the view as their
    // parent.
    setItemDelegateForColumn(0, new TLSuperDocOperationGraphDelegate(proxy_, this));
    setItemDelegateForColumn(1, new TLSuperDocOperationTimeDelegate(proxy_, this));
    setItemDelegateForColumn(2, new TLSuperDocOperationDescriptionDelegate(proxy_, this));
    setIndentation(0);
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QAbstractItemView::activated, this, &TLSuperDocOperationView::switchToItem);
    // A model reset clears the current index without a currentChanged() call, so the old picture
    // is blanked here.
    connect(proxy_, &QAbstractItemModel::modelReset, this, [this] { Q_EMIT updateScreenshot(QPixmap()); });
}

void TLSuperDocOperationView::switchToItem(const QModelIndex& index)
{
    if (model_)
        model_->traverseToItem(proxy_->mapToSource(index));
}

void TLSuperDocOperationView::switchToSelectedItem()
{
    const QModelIndexList selected = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    if (!selected.isEmpty())
        switchToItem(selected.first());
}

// The column matters because the user role holds something different in each: glyph names in
// column 0, the time in column 1, the user's own text in column 2.
QModelIndex TLSuperDocOperationView::currentDescriptionIndex() const
{
    const QModelIndex current = currentIndex();
    if (current.row() < 0 || current.column() < 0 || !model())
        return QModelIndex();
    return current.column() == 2 ? current : current.siblingAtColumn(2);
}

QString TLSuperDocOperationView::currentItemUserDescription() const
{
    const QModelIndex index = currentDescriptionIndex();
    return index.isValid() ? proxy_->mapToSource(index).data(Qt::UserRole).toString() : QString();
}

void TLSuperDocOperationView::editCurrentItemUserDescription()
{
    const QModelIndex index = currentDescriptionIndex();
    if (!index.isValid())
        return;
    setCurrentIndex(index);
    edit(index);
}

void TLSuperDocOperationView::clearCurrentItemUserDescription()
{
    const QModelIndex index = currentDescriptionIndex();
    if (index.isValid() && model_)
        model_->setData(proxy_->mapToSource(index), QVariant(QString()), Qt::UserRole);
}

void TLSuperDocOperationView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTreeView::currentChanged(current, previous);
    const TLSuperDocOperationItem* item = model_ ? model_->getItem(proxy_->mapToSource(current)) : nullptr;
    if (!item || item->screenshot().isEmpty())
        return; // the pane keeps its picture
    // The bytes hold a QPixmap in QDataStream form. The local array must outlive the buffer, which
    // reads it in place.
    QByteArray data = item->screenshot();
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    buffer.seek(0);
    QDataStream stream(&buffer);
    QPixmap image;
    stream >> image;
    Q_EMIT updateScreenshot(image);
}

#include "moc_tlsuperdocoperationview.cpp"
