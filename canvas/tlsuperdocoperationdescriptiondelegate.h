// Draws the description column of the edit history (bold for the step the document stands at) and
// edits a step's own description in a line edit.
#pragma once

#include <QStyledItemDelegate>

class TLSuperDocOperationProxyModel;

class TLSuperDocOperationDescriptionDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    TLSuperDocOperationDescriptionDelegate(TLSuperDocOperationProxyModel* proxy, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void updateOption(const QModelIndex& index, QStyleOptionViewItem& option) const;

protected:
    // The standard painting reads the cell's data into the option: the changes above are made again
    // on top of it.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    TLSuperDocOperationProxyModel* proxy_;
};
