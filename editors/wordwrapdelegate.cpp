/*
 * Both methods lay the text out afresh; paint stores the row's width, and sizeHint wraps at that
 * stored width to find the height.
 */
#include "editors/wordwrapdelegate.h"

#include <QPainter>
#include <QTextDocument>

void WordWrapDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QTextDocument document;
    document.setHtml(index.data(Qt::DisplayRole).toString());
    document.setTextWidth(option.rect.width());
    width_ = option.rect.width();
    painter->save();
    // The document draws from its own origin, so the painter moves to the row's corner; restore
    // undoes the shift for later painting.
    painter->translate(option.rect.topLeft());
    document.drawContents(painter);
    painter->restore();
}

QSize WordWrapDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    QTextDocument document;
    document.setHtml(index.data(Qt::DisplayRole).toString());
    document.setTextWidth(width_);
    return QSize(int(document.idealWidth()), int(document.size().height()));
}

#include "moc_wordwrapdelegate.cpp"
