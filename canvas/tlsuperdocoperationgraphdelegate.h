// Draws the first column of the edit history: the graph glyphs the operation model names for a row,
// left to right, each scaled to the row's height.
#pragma once

#include <QStyledItemDelegate>

class TLSuperDocOperationProxyModel;

class TLSuperDocOperationGraphDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    TLSuperDocOperationGraphDelegate(TLSuperDocOperationProxyModel* proxy, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    TLSuperDocOperationProxyModel* proxy_;
};
