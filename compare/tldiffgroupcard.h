// The card of a component-type group: its title with the counts beside a disclosure arrow; a click
// opens or closes the group. A group without cards is drawn greyed and takes no hover colour.
#pragma once

#include "compare/tldiffabstractcard.h"

#include <QRect>

class TLDiffGroupCard : public TLDiffAbstractCard
{
    Q_OBJECT

public:
    struct Layout
    {
        QRect card;
        QRect arrow;
        QRect text;
    };

    explicit TLDiffGroupCard(const QModelIndex& index);

    static Layout layout(const QStyleOptionViewItem& option);
    bool isCheckable(const QModelIndex& index) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(const QMouseEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) const override;
    bool hoverEvent(const QEvent* event, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Whether a press on a group card waits for its release (tests).
    static bool isPressPending();

private:
    static bool& isCardMousePress();
};
