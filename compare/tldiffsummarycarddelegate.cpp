/*
 * Paints summary rows, measures them and handles their mouse and hover events through card objects
 * that live for a single call. The two type roles of a row decide which card is built; for mouse
 * and hover events its signals are first connected to the delegate's own, so they reach the view
 * before the card is destroyed. Nothing is remembered in a card between calls. The check-state
 * functions at the end work on the model directly, pushing a state down to the rows or deriving a
 * group's state from its children, and allow for rows that vanish meanwhile.
 */
#include "compare/tldiffsummarycarddelegate.h"

#include "compare/tldiffgroupcard.h"
#include "compare/tldiffleafcard.h"
#include "compare/tldiffsummarymodel.h"

#include <QMouseEvent>
#include <QPersistentModelIndex>

#include <memory>

// The change type given here is handed to each leaf card and is separate from the change type read
// from a row.
TLDiffSummaryCardDelegate::TLDiffSummaryCardDelegate(TLDiffSummaryItem::ChangeType changeType, QWidget* parent)
    : QStyledItemDelegate(parent), changeType_(changeType)
{ }

TLDiffSummaryCardDelegate::~TLDiffSummaryCardDelegate() = default;

// A row that lacks the role yields the enum's zero value, since QVariant then returns a
// default-constructed result.
TLDiffSummaryItem::ChangeType TLDiffSummaryCardDelegate::rowChangeType(const QModelIndex& index)
{
    return index.data(TLDiffSummaryModel::ChangeTypeRole).value<TLDiffSummaryItem::ChangeType>();
}

TLDiffSummaryItem::ComponentType TLDiffSummaryCardDelegate::rowComponentType(const QModelIndex& index)
{
    return index.data(TLDiffSummaryModel::ComponentTypeRole).value<TLDiffSummaryItem::ComponentType>();
}

// A row with both a change and a component is a leaf, one with exactly one of them a group, and
// one with neither has no card. A row with NoChange but a real component gives false and true,
// hence a group. The caller owns the result.
TLDiffAbstractCard* TLDiffSummaryCardDelegate::getCard(const QModelIndex& index,
                                                       TLDiffSummaryItem::ChangeType changeType,
                                                       TLDiffSummaryItem::ComponentType componentType) const
{
    const bool change = changeType != TLDiffSummaryItem::NoChange;
    const bool component = componentType != TLDiffSummaryItem::NoComponent;
    if (change && component)
        return new TLDiffLeafCard(index, changeType_);
    if (change != component)
        return new TLDiffGroupCard(index);
    return nullptr;
}

// Leaf and group cards report different things, so each kind gets its own connections. They end
// with the card, which is why the card must outlive the handling of the event.
TLDiffAbstractCard* TLDiffSummaryCardDelegate::getCardForEditorEvent(
    const QModelIndex& index, TLDiffSummaryItem::ChangeType changeType,
    TLDiffSummaryItem::ComponentType componentType) const
{
    TLDiffAbstractCard* card = getCard(index, changeType, componentType);
    if (auto* leaf = qobject_cast<TLDiffLeafCard*>(card)) {
        connect(leaf, &TLDiffAbstractCard::overviewTextClicked, this, &TLDiffSummaryCardDelegate::overviewTextClicked);
        connect(leaf, &TLDiffAbstractCard::update, this, &TLDiffSummaryCardDelegate::update);
        connect(leaf, &TLDiffAbstractCard::cardClicked, this, &TLDiffSummaryCardDelegate::cardClicked);
    } else if (card) {
        connect(card, &TLDiffAbstractCard::toggleExpandState, this, &TLDiffSummaryCardDelegate::toggleExpandState);
        connect(card, &TLDiffAbstractCard::itemSelected, this, &TLDiffSummaryCardDelegate::itemSelected);
    }
    return card;
}

// Both kinds of card can ask for an update here; only a leaf reports hovering over a property.
TLDiffAbstractCard* TLDiffSummaryCardDelegate::getCardForHoverEvent(
    const QModelIndex& index, TLDiffSummaryItem::ChangeType changeType,
    TLDiffSummaryItem::ComponentType componentType) const
{
    TLDiffAbstractCard* card = getCard(index, changeType, componentType);
    if (auto* leaf = qobject_cast<TLDiffLeafCard*>(card))
        connect(leaf, &TLDiffLeafCard::propertyHoverChanged, this, &TLDiffSummaryCardDelegate::propertyHoverChanged);
    if (card)
        connect(card, &TLDiffAbstractCard::update, this, &TLDiffSummaryCardDelegate::update);
    return card;
}

void TLDiffSummaryCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    // The option passed in is const, so the row's text, font and state are filled into a copy.
    QStyleOptionViewItem completed = option;
    initStyleOption(&completed, index);
    const std::unique_ptr<TLDiffAbstractCard> card(getCard(index, rowChangeType(index), rowComponentType(index)));
    if (card)
        card->paint(painter, completed);
}

QSize TLDiffSummaryCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const std::unique_ptr<TLDiffAbstractCard> card(getCard(index, rowChangeType(index), rowComponentType(index)));
    // A row without a card gets an empty size, matching paint, which draws nothing for it.
    return card ? card->sizeHint(option, index) : QSize(0, 0);
}

bool TLDiffSummaryCardDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                            const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const QEvent::Type type = event->type();
    // Other events go to the base class before a card is built. The check also makes the cast to
    // QMouseEvent below valid.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    const std::unique_ptr<TLDiffAbstractCard> card(
        getCardForEditorEvent(index, rowChangeType(index), rowComponentType(index)));
    if (!card)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    QStyleOptionViewItem completed = option;
    initStyleOption(&completed, index);
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    // A double click on a group belongs to the card alone; the base class, which handles check
    // boxes, does not see it.
    if (qobject_cast<TLDiffGroupCard*>(card.get()) && type == QEvent::MouseButtonDblClick)
        return card->editorEvent(mouse, model, completed, index);
    // The base class goes first, so the card meets any check state it has just toggled. Both
    // results are stored before they are combined: writing the calls into the && would skip the
    // card whenever the base returns false. If the base gives false and the card true, the card
    // has acted but the event is reported as not handled.
    const bool base = QStyledItemDelegate::editorEvent(event, model, option, index);
    const bool own = card->editorEvent(mouse, model, completed, index);
    return base && own;
}

bool TLDiffSummaryCardDelegate::hoverEvent(QEvent* event, QWidget* widget, const QModelIndex& index,
                                           const QRect& rect)
{
    const std::unique_ptr<TLDiffAbstractCard> card(
        getCardForHoverEvent(index, rowChangeType(index), rowComponentType(index)));
    if (!card) {
        // The hovered index is kept statically, as no card survives to hold it, and has to be
        // cleared when the pointer is over a row without a card.
        emit update(TLDiffAbstractCard::clearHoveredIndex());
        return false;
    }
    // Hover events arrive without a style option, so one is built with just the rectangle, widget
    // and index.
    QStyleOptionViewItem option;
    option.rect = rect;
    option.widget = widget;
    option.index = index;
    return card->hoverEvent(event, option, index);
}

// The flag is not read: either way the call unchecks from the root down.
void TLDiffSummaryCardDelegate::setCheckable(bool, QAbstractItemModel* model)
{
    checkItem(model, QModelIndex(), Qt::Unchecked);
}

void TLDiffSummaryCardDelegate::checkAll(QAbstractItemModel* model, Qt::CheckState state)
{
    checkItem(model, QModelIndex(), state);
}

// Sets the state on a row and everything below it. An invalid index stands for the root, which has
// no state of its own, so only its descendants are set.
void TLDiffSummaryCardDelegate::checkItem(QAbstractItemModel* model, const QModelIndex& index, Qt::CheckState state)
{
    if (!model)
        return;
    // A row that a filter excludes shows only while it is checked: an unchecked group would take its
    // cards out of sight with it, still checked. Unchecking therefore reaches the cards before their
    // group; checking marks the group first.
    const bool root = !index.isValid();
    // Setting a check state can make a filter drop or move rows; a persistent index follows the
    // row or turns invalid.
    const QPersistentModelIndex at(index);
    if (!root && state != Qt::Unchecked)
        model->setData(at, int(state), Qt::CheckStateRole);
    int count = model->rowCount(at);
    for (int row = 0; row < count && (root || at.isValid()); ++row) {
        checkItem(model, model->index(row, 0, at), state);
        const int now = model->rowCount(at);
        // One row fewer means the row just handled has gone and the next one has moved into its
        // place. With 3 rows, losing row 0 leaves 2: row becomes -1, the loop raises it to 0
        // again, and no row is skipped.
        if (now == count - 1) {
            --row;
            count = now;
        }
    }
    if (!root && state == Qt::Unchecked && at.isValid())
        model->setData(at, int(state), Qt::CheckStateRole);
}

// Derives a group's state from its direct children, then, if recursive, repeats this for each
// ancestor until the parent is invalid.
void TLDiffSummaryCardDelegate::updateCheckState(QAbstractItemModel* model, const QModelIndex& index, bool recursive)
{
    if (!model || !index.isValid())
        return;
    bool allUnchecked = true;
    bool allChecked = true;
    for (int row = 0; row < model->rowCount(index); ++row) {
        const QModelIndex child = model->index(row, 0, index);
        // Rows that cannot be checked have no say; a missing state would read as 0, which is
        // Unchecked, and keep the group from becoming Checked.
        if (!(model->flags(child) & Qt::ItemIsUserCheckable))
            continue;
        const int state = model->data(child, Qt::CheckStateRole).toInt();
        allUnchecked = allUnchecked && state == Qt::Unchecked;
        allChecked = allChecked && state == Qt::Checked;
    }
    // One Checked and one Unchecked child clear both flags and give PartiallyChecked, as does a
    // single partially checked child. With no checkable children both flags stay true, and testing
    // allUnchecked first makes the group Unchecked.
    const Qt::CheckState state = allUnchecked ? Qt::Unchecked : allChecked ? Qt::Checked : Qt::PartiallyChecked;
    model->setData(index, int(state), Qt::CheckStateRole);
    if (recursive)
        updateCheckState(model, index.parent(), true);
}

void TLDiffSummaryCardDelegate::updateAllCheckStates(QAbstractItemModel* model)
{
    if (!model)
        return;
    // A group whose state changes may be hidden or shown by a filter: the rows are taken first.
    QList<QPersistentModelIndex> groups;
    for (int row = 0; row < model->rowCount(); ++row)
        groups.append(model->index(row, 0));
    // Groups that have disappeared meanwhile are skipped. Recursion is not needed, as the parent
    // of a top-level row is the root.
    for (const QPersistentModelIndex& group : std::as_const(groups))
        if (group.isValid())
            updateCheckState(model, group, false);
}

#include "moc_tldiffsummarycarddelegate.cpp"
