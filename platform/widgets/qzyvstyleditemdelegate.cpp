#include "widgets/qzyvstyleditemdelegate.h"

#include "widgets/qzyvblankrowmodel.h"

#include <QLineEdit>
#include <QPalette>

QZYVStyledItemDelegate::QZYVStyledItemDelegate(QObject* parent) : QStyledItemDelegate(parent)
{
}

QZYVStyledItemDelegate::~QZYVStyledItemDelegate() = default;

QWidget* QZYVStyledItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                              const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        auto* self = const_cast<QZYVStyledItemDelegate*>(this);
        connect(line, &QLineEdit::textEdited, self, [self, line] { emit self->commitData(line); });
    }
    return editor;
}

void QZYVStyledItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    static const char* const kMadeRow = "zyvMadeRow";
    const QPersistentModelIndex made = editor->property(kMadeRow).value<QPersistentModelIndex>();
    const QModelIndex target = made.isValid() ? QModelIndex(made) : index;
    const int rows = model->rowCount(target.parent());
    QStyledItemDelegate::setModelData(editor, model, target);
    if (!made.isValid() && model->rowCount(target.parent()) > rows)
        editor->setProperty(kMadeRow, QVariant::fromValue(QPersistentModelIndex(
                                          model->index(target.row(), target.column(), target.parent()))));
}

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
