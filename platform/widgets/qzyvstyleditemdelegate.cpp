#include "widgets/qzyvstyleditemdelegate.h"

#include "widgets/qzyvblankrowmodel.h"

#include <QPalette>

QZYVStyledItemDelegate::QZYVStyledItemDelegate(QObject* parent) : QStyledItemDelegate(parent)
{
}

QZYVStyledItemDelegate::~QZYVStyledItemDelegate() = default;

void QZYVStyledItemDelegate::setModelData(const QString& text, QAbstractItemModel* model,
                                          const QModelIndex& index) const
{
    if (!model || !index.isValid())
        return;
    model->setData(index, text, Qt::EditRole);
    // Text typed into a blank entry row became a row of its own at that place.
    const QModelIndex written = model->index(index.row(), index.column(), index.parent());
    if (updateValidity_)
        refreshCellValidity(model, written);
}

void QZYVStyledItemDelegate::refreshCellValidity(QAbstractItemModel* model, const QModelIndex& index) const
{
    markCell(model, index, true, QString());
}

bool QZYVStyledItemDelegate::isCellInvalid(const QModelIndex& index)
{
    const QVariant valid = index.data(kValidRole);
    return valid.isValid() && !valid.toBool();
}

void QZYVStyledItemDelegate::markCell(QAbstractItemModel* model, const QModelIndex& index, bool valid,
                                      const QString& reason)
{
    if (!model || !index.isValid())
        return;
    // The blank entry row holds nothing to mark (a mark written there would add a row).
    if (const auto* blank = qobject_cast<const QZYVBlankRowModel*>(model); blank && blank->isBlankRow(index))
        return;
    if (valid == !isCellInvalid(index) && (valid || index.data(Qt::ToolTipRole).toString() == reason))
        return;
    model->setData(index, valid ? QVariant() : QVariant(false), kValidRole);
    model->setData(index, valid ? QVariant() : QVariant(reason), Qt::ToolTipRole);
}

void QZYVStyledItemDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (isCellInvalid(index))
        option->palette.setColor(QPalette::Text, QColor(200, 0, 0));
}
