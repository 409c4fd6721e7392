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

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void updateOption(const QModelIndex& index, QStyleOptionViewItem& option) const;

protected:
    // Painting and size hints read the cell's data into the option here: the changes above are made on
    // top of it.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    TLSuperDocOperationProxyModel* proxy_;
};
