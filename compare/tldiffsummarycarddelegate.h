// Draws the rows of a summary view as cards: a leaf card for a component, a group card for a
// component-type group. For every call it makes the row's card, asks it and deletes it, relaying the
// card's requests (repaint a row, open or close a group, open a component's details, a card clicked).
// Its change type says which side the view shows (Added: the left side, Deleted: the right side):
// a card of that change type stands for a component this side lacks. Also the check-state helpers
// that check a group's cards and keep a group's box in step with them.
#pragma once

#include "compare/tldiffsummaryitem.h"

#include <QItemSelectionModel>
#include <QStyledItemDelegate>

class QAbstractItemModel;
class TLDiffAbstractCard;

class TLDiffSummaryCardDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    TLDiffSummaryCardDelegate(TLDiffSummaryItem::ChangeType changeType, QWidget* parent);
    ~TLDiffSummaryCardDelegate() override;

    TLDiffSummaryItem::ChangeType changeType() const { return changeType_; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    // A hover event of the view over the row at `rect`; whether the card took it.
    bool hoverEvent(QEvent* event, QWidget* widget, const QModelIndex& index, const QRect& rect);

    // The card of a row, its signals not connected; null for a row with neither type. The caller owns it.
    TLDiffAbstractCard* getCard(const QModelIndex& index, TLDiffSummaryItem::ChangeType changeType,
                                TLDiffSummaryItem::ComponentType componentType) const;
    TLDiffAbstractCard* getCardForEditorEvent(const QModelIndex& index, TLDiffSummaryItem::ChangeType changeType,
                                              TLDiffSummaryItem::ComponentType componentType) const;
    TLDiffAbstractCard* getCardForHoverEvent(const QModelIndex& index, TLDiffSummaryItem::ChangeType changeType,
                                             TLDiffSummaryItem::ComponentType componentType) const;

    // Unchecks every row (the flag does not change how cards are drawn).
    void setCheckable(bool checkable, QAbstractItemModel* model);
    static void checkAll(QAbstractItemModel* model, Qt::CheckState state);
    // Sets the state on the row and on every row below it.
    static void checkItem(QAbstractItemModel* model, const QModelIndex& index, Qt::CheckState state);
    // The row's state from its checkable children; with recursive, its ancestors' as well.
    static void updateCheckState(QAbstractItemModel* model, const QModelIndex& index, bool recursive);
    static void updateAllCheckStates(QAbstractItemModel* model);

Q_SIGNALS:
    void overviewTextClicked(const QModelIndex& index);
    void update(const QModelIndex& index);
    void toggleExpandState(const QModelIndex& index);
    void itemSelected(const QModelIndex& index, QItemSelectionModel::SelectionFlags flags);
    void propertyHoverChanged(bool isHovering) const;
    void cardClicked(const QModelIndex& index);

private:
    static TLDiffSummaryItem::ChangeType rowChangeType(const QModelIndex& index);
    static TLDiffSummaryItem::ComponentType rowComponentType(const QModelIndex& index);

    TLDiffSummaryItem::ChangeType changeType_;
};
