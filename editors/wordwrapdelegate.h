// Draws the schema preview's one message row: its display text laid out as HTML and wrapped to the width
// of the row, with nothing else drawn (no selection background). The height it asks for follows the
// width it last painted at.
#pragma once

#include <QStyledItemDelegate>

class WordWrapDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The text width of the last paint; 0 before the first.
    int width() const { return width_; }

private:
    mutable int width_ = 0;
};
