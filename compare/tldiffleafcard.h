// The card of one changed component: a rounded card in the colour of its change with an accent strip
// at the top, the component's icon and name, and a "Details" link to its property comparison. On the
// side where the component does not exist (the left side for an added one, the right side for a
// deleted one) the card is an empty placeholder.
#pragma once

#include "compare/tldiffabstractcard.h"

#include <QRect>
#include <QSize>

class TLDiffLeafCard : public TLDiffAbstractCard
{
    Q_OBJECT

public:
    struct Layout
    {
        QRect card;
        QRect icon;
        QRect overview;
        QRect text;
    };

    TLDiffLeafCard(const QModelIndex& index, TLDiffSummaryItem::ChangeType contextChangeType);

    // The layout of a card for a text of textSize and a link of overviewSize (the text size does not
    // enter it).
    static Layout layout(const QStyleOptionViewItem& option, const QSize& textSize, const QSize& overviewSize);
    Layout layout(const QStyleOptionViewItem& option) const;
    QSize overViewSize(const QStyleOptionViewItem& option, bool hovered) const;
    bool hasDetails() const { return hasDetails_; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(const QMouseEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) const override;
    bool hoverEvent(const QEvent* event, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    void clearHoveredOverviewIndex() const;
    void handleOverviewTextClick(const QModelIndex& index) const;
    static QModelIndex hoveredOverviewIndex() { return hoveredOverviewIndex_; }
    // The text of a placeholder card.
    static QString emptyCardText();

Q_SIGNALS:
    void propertyHoverChanged(bool isHovering) const;

private:
    struct Presses
    {
        bool card = false;
        bool overview = false;
    };
    static Presses& presses();

    // The row whose "Details" link is under the pointer.
    static QPersistentModelIndex hoveredOverviewIndex_;

    bool hasDetails_ = false;
    TLDiffSummaryItem::ChangeType contextChangeType_;
};
