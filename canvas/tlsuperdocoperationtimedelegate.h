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

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void updateOption(const QModelIndex& index, QStyleOptionViewItem& option) const;
    QString prettyPrint(const QDateTime& now, const QDateTime& then) const;

protected:
    // The standard painting reads the cell's data into the option: the changes above are made again
    // on top of it.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    TLSuperDocOperationProxyModel* proxy_;
};
