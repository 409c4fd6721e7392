// Draws the time column of the edit history as a relative time ("Just now", "About 30 seconds ago",
// "Yesterday", "3 days ago"), worked out at each paint, in bold for the step the document stands at.
#pragma once

#include <QDateTime>
#include <QStyledItemDelegate>

class TLSuperDocOperationProxyModel;

class TLSuperDocOperationTimeDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    TLSuperDocOperationTimeDelegate(TLSuperDocOperationProxyModel* proxy, QObject* parent);

    void updateOption(const QModelIndex& index, QStyleOptionViewItem& option) const;
    QString prettyPrint(const QDateTime& now, const QDateTime& then) const;

protected:
    // Painting and size hints read the cell's data into the option here: the changes above are made on
    // top of it.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    TLSuperDocOperationProxyModel* proxy_;
};
