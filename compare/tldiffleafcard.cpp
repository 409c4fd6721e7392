/*
 * Paints a single change as a rounded card with icon, text and, where the model supports it, a
 * link-like overview text, and turns mouse events into clicks on the card or on that text.
 * Painting, clicking and hovering take their rectangles from the same layout, which depends on the
 * hovered state because the link's font may differ. The press flags and the hovered overview index
 * are static and shared by all leaf cards; card hover and link hover are kept apart.
 */
#include "compare/tldiffleafcard.h"

#include "compare/tldiffsummarymodel.h"

#include <QApplication>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

QPersistentModelIndex TLDiffLeafCard::hoveredOverviewIndex_;

TLDiffLeafCard::TLDiffLeafCard(const QModelIndex& index, TLDiffSummaryItem::ChangeType contextChangeType)
    : TLDiffAbstractCard(index), contextChangeType_(contextChangeType)
{
    // An index without a model belongs to no row; hasDetails_ then keeps its initial value.
    if (index.model())
        hasDetails_ = index.data(TLDiffSummaryModel::PropertyViewSupportedRole).toBool();
}

QString TLDiffLeafCard::emptyCardText()
{
    return tr("There is no corresponding component on this side.");
}

TLDiffLeafCard::Presses& TLDiffLeafCard::presses()
{
    static Presses state;
    return state;
}

TLDiffLeafCard::Layout TLDiffLeafCard::layout(const QStyleOptionViewItem& option, const QSize&,
                                              const QSize& overviewSize)
{
    const QRect r = option.rect;
    const int w = overviewSize.width();
    const int h = overviewSize.height();
    Layout layout;
    layout.card = r;
    layout.icon = QRect(QPoint(r.left() + 10, r.top()), QPoint(r.left() + 25, r.bottom()));
    // Integer arithmetic makes the link end 10 pixels before the card's right edge. With a card
    // from x 0 to 399 and y 0 to 39 and a 60 by 14 link text, x1 is 357 - 31 = 326 and y1 is 19 -
    // 6 = 13, so the link covers x 326 to 389 and y 13 to 26, and the card's text ends at 316.
    const int x1 = ((r.right() - 10) + (r.right() - w - 13)) / 2 - (w + 3) / 2;
    const int y1 = (r.top() + r.bottom()) / 2 - (h - 1) / 2;
    layout.overview = QRect(QPoint(x1, y1), QPoint(x1 + w + 3, y1 + h - 1));
    layout.text = QRect(QPoint(r.left() + 35, r.top()), QPoint(x1 - 10, r.bottom()));
    return layout;
}

TLDiffLeafCard::Layout TLDiffLeafCard::layout(const QStyleOptionViewItem& option) const
{
    const bool overviewHovered = option.index.isValid() && option.index == hoveredOverviewIndex_;
    const QSize text = QFontMetrics(textFont(option)).size(Qt::TextSingleLine, itemText());
    // The link's room is reserved even when hasDetails_ is false; only drawing and hit testing
    // look at that flag.
    return layout(option, text, overViewSize(option, overviewHovered));
}

QSize TLDiffLeafCard::overViewSize(const QStyleOptionViewItem& option, bool hovered) const
{
    return QFontMetrics(overviewFont(option, hovered)).size(Qt::TextSingleLine, overviewText());
}

void TLDiffLeafCard::paint(QPainter* painter, const QStyleOptionViewItem& option) const
{
    const bool overviewHovered = option.index.isValid() && option.index == hoveredOverviewIndex_;
    const Layout l = layout(option);
    // State_MouseOver can also be set while the pointer is on the link, so link hover is taken out
    // here to keep the hover colour off the card.
    const bool cardHovered =
        (option.index == hoveredCardIndex_ || (option.state & QStyle::State_MouseOver)) && !overviewHovered;
    const bool selected = option.state & QStyle::State_Selected;
    const bool enabled = option.state & QStyle::State_Enabled;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(l.card), 3, 3, Qt::AbsoluteSize);
    painter->fillPath(shape, selected ? selectColour() : cardHovered ? hoverColour() : cardColour(contextChangeType_));
    painter->setPen(outlineColour());
    painter->drawPath(shape);
    QPainterPath strip;
    // Cut with the rounded shape below, so that the 2 pixel strip does not stick out at the
    // corners.
    strip.addRect(QRectF(l.card.x(), l.card.top(), l.card.width(), 2));
    painter->fillPath(shape.intersected(strip), accentColour(contextChangeType_));

    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    // A change of the context's own type has no component on this side: the card gets the notice
    // and returns before icon and link are drawn, so the painter must be restored on this path
    // too.
    if (changeType() == contextChangeType_) {
        painter->setFont(overviewFont(option, overviewHovered));
        painter->setPen(emptyLineTextColour(selected, cardHovered));
        style->drawItemText(painter, l.text, Qt::AlignLeft | Qt::AlignVCenter, option.palette, enabled,
                            emptyCardText(), QPalette::NoRole);
        painter->restore();
        return;
    }
    componentIcon().paint(painter, l.icon, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    const QFont font = textFont(option);
    painter->setFont(font);
    painter->setPen(textColour(selected, cardHovered, overviewHovered));
    const QString text = QFontMetrics(font).elidedText(itemText(), Qt::ElideRight, l.text.width());
    style->drawItemText(painter, l.text, Qt::AlignLeft | Qt::AlignVCenter, option.palette, enabled, text,
                        QPalette::NoRole);
    if (hasDetails_) {
        painter->setFont(overviewFont(option, overviewHovered));
        painter->setPen(overviewTextColour(selected, cardHovered));
        style->drawItemText(painter, l.overview, Qt::AlignLeft | Qt::AlignVCenter, option.palette, enabled,
                            overviewText(), QPalette::NoRole);
    }
    painter->restore();
}

QSize TLDiffLeafCard::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool overviewHovered = index.isValid() && index == hoveredOverviewIndex_;
    const QSize text = QFontMetrics(textFont(option)).size(Qt::TextSingleLine, itemText());
    const int link = overViewSize(option, overviewHovered).width();
    return QSize(text.width() + link + 56, text.height() + 20);
}

bool TLDiffLeafCard::editorEvent(const QMouseEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    Presses& pressed = presses();
    const QPoint at = event->position().toPoint();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (hasDetails_ && layout(option).overview.contains(at))
            pressed.overview = true;
        else
            pressed.card = true;
        return true;
    case QEvent::MouseButtonRelease:
        if (hasDetails_ && pressed.overview && layout(option).overview.contains(at)) {
            pressed.overview = false;
            handleOverviewTextClick(index);
            return true;
        }
        // The release point is not checked for a card press: pressing on the card and releasing
        // over the link still counts as a card click.
        if (pressed.card) {
            pressed.card = false;
            emit cardClicked(index);
            return true;
        }
        // A press on the link that is released elsewhere ends here, forgotten and without a
        // signal.
        pressed = Presses();
        return false;
    case QEvent::MouseButtonDblClick:
        // Forgetting the press makes the release that follows a double click emit nothing.
        pressed = Presses();
        return true;
    default:
        pressed = Presses();
        return false;
    }
}

bool TLDiffLeafCard::hoverEvent(const QEvent* event, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    const auto* hover = static_cast<const QHoverEvent*>(event);
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove: {
        const QPoint at = hover->position().toPoint();
        const bool onLink = hasDetails_ && layout(option).overview.contains(at);
        if (onLink && index != hoveredOverviewIndex_) {
            clearHoveredCard();
            // The old index must be read before it is overwritten, since both rows need a repaint.
            const QModelIndex former = hoveredOverviewIndex_;
            hoveredOverviewIndex_ = index;
            emit update(former);
            emit update(index);
            emit propertyHoverChanged(true);
            return true;
        }
        // The index is shared, so this also catches a link left on another card. The card itself
        // takes the hover with the next move.
        if (!onLink && hoveredOverviewIndex_.isValid()) {
            clearHoveredOverviewIndex();
            emit propertyHoverChanged(false);
            return true;
        }
        // Also reached while the pointer moves within the link already hovered; paint then still
        // leaves out the card's hover colour.
        return hoverCard(index);
    }
    case QEvent::HoverLeave: {
        clearHoveredCard();
        const QModelIndex former = hoveredOverviewIndex_;
        hoveredOverviewIndex_ = QPersistentModelIndex();
        emit update(former);
        emit update(QModelIndex());
        emit propertyHoverChanged(false);
        return true;
    }
    default:
        return false;
    }
}

void TLDiffLeafCard::clearHoveredOverviewIndex() const
{
    const QModelIndex former = hoveredOverviewIndex_;
    hoveredOverviewIndex_ = QPersistentModelIndex();
    emit update(former);
}

void TLDiffLeafCard::handleOverviewTextClick(const QModelIndex& index) const
{
    // The hover is dropped before the signal, so the link is no longer marked as hovered when a
    // slot runs.
    clearHoveredOverviewIndex();
    emit overviewTextClicked(index);
}

#include "moc_tldiffleafcard.cpp"
