/*
 * Keeps a list of named items with ticks in a source model and shows it through a proxy that
 * filters and sorts. Names, order values and flags are stored as item roles, so lookups go by the
 * name role and not by the text shown. Changes made in bulk raise batch_, which mutes
 * onItemChanged(); afterwards the callers refresh the select-all box and the count as needed.
 * selectionMayHaveChanged() then compares the ticked names with the last known ones and signals
 * only a real difference. Unavailable names are rows of the same model, told apart by a role and
 * left out of selections and counts.
 */
#include "widgets/qzyvselectionwidget.h"

#include "uicore/naturalsort.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// These continue after the public kNameRole, which is Qt::UserRole + 1; each needs its own value,
// or one property would overwrite another.
constexpr int kOrderRole = Qt::UserRole + 2;
constexpr int kInsertionRole = Qt::UserRole + 3;
constexpr int kHiddenRole = Qt::UserRole + 4;
constexpr int kMissingRole = Qt::UserRole + 5;
constexpr int kKeywordsRole = Qt::UserRole + 6;
constexpr int kLockedRole = Qt::UserRole + 7;
} // namespace

// Hides hidden items and those the filter text does not find; orders by name when sorted, else by the
// items' order values and the order they came in. Unavailable names always come last.
class QZYVSelectionWidget::Proxy : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // The order changes, so the proxy must sort again; a new filter text only needs the filter run
    // again.
    void setSortedByName(bool sorted)
    {
        sortedByName_ = sorted;
        invalidate();
    }
    bool sortedByName() const { return sortedByName_; }
    void setText(const QString& text)
    {
        text_ = text.trimmed();
        invalidateFilter();
    }
    void refilter() { invalidateFilter(); }

protected:
    // Hiding wins over any text match. The text is sought anywhere in the shown text, description
    // included, and then in the keywords, so an item can be found by a word it does not display.
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        const QModelIndex index = sourceModel()->index(row, 0, parent);
        if (index.data(kHiddenRole).toBool())
            return false;
        if (text_.isEmpty())
            return true;
        if (index.data(Qt::DisplayRole).toString().contains(text_, Qt::CaseInsensitive))
            return true;
        const QStringList keywords = index.data(kKeywordsRole).toStringList();
        return std::any_of(keywords.cbegin(), keywords.cend(),
                           [this](const QString& k) { return k.contains(text_, Qt::CaseInsensitive); });
    }

    // Compares in steps: available before unavailable, then natural name order if sorting is on,
    // then order value, then insertion number. With sorting off, orders 0, 5, 0 at insertions 0,
    // 1, 2 show as rows 0, 2, 1. shownItems() repeats these steps for the available items, so both
    // must change together.
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override
    {
        const bool leftMissing = left.data(kMissingRole).toBool();
        const bool rightMissing = right.data(kMissingRole).toBool();
        // Exactly one is unavailable here; if it is the right one, the left one sorts first.
        if (leftMissing != rightMissing)
            return rightMissing;
        // Unavailable names skip the name sort and keep the order in which they were given.
        if (sortedByName_ && !leftMissing) {
            const int c = ui::core::naturalCompare(left.data(QZYVSelectionWidget::kNameRole).toString(),
                                                   right.data(QZYVSelectionWidget::kNameRole).toString());
            if (c != 0)
                return c < 0;
        }
        const int leftOrder = left.data(kOrderRole).toInt();
        const int rightOrder = right.data(kOrderRole).toInt();
        if (leftOrder != rightOrder)
            return leftOrder < rightOrder;
        return left.data(kInsertionRole).toInt() < right.data(kInsertionRole).toInt();
    }

private:
    QString text_;
    bool sortedByName_ = false;
};

QZYVSelectionWidget::QZYVSelectionWidget(const QString& objectName, const Options& options, QWidget* parent)
    : QWidget(parent),
      options_(options)
{
    setObjectName(objectName);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!options_.title.isEmpty()) {
        auto* heading = new QLabel(options_.title, this);
        heading->setObjectName(QStringLiteral("selectionTitle"));
        layout->addWidget(heading);
    }
    auto* top = new QHBoxLayout;
    // Kept so that addButtonByFilter() can insert into this row later.
    top_ = top;
    selectAll_ = new QCheckBox(tr("Select All"), this);
    selectAll_->setObjectName(QStringLiteral("selectAll"));
    // The explicit hide makes isHidden() true. The class tests isHidden() to learn whether the box
    // is offered, since isVisible() would also be false while the parent is not on screen.
    selectAll_->setVisible(false);
    selectAll_->setEnabled(!options_.readOnly);
    // clicked comes from the user and not from setCheckState(), so refreshSelectAll() can update
    // the box without ticking items.
    connect(selectAll_, &QCheckBox::clicked, this, &QZYVSelectionWidget::onSelectAllClicked);
    top->addWidget(selectAll_);
    if (options_.filterable) {
        filter_ = new QLineEdit(this);
        filter_->setObjectName(QStringLiteral("selectionFilter"));
        filter_->setPlaceholderText(tr("Filter"));
        filter_->setClearButtonEnabled(true);
        // proxy_ is still null here; the lambda reads it when the text changes, after it has been
        // created.
        connect(filter_, &QLineEdit::textChanged, this, [this](const QString& text) { proxy_->setText(text); });
        top->addWidget(filter_, 1);
    } else {
        top->addStretch(1);
    }
    sort_ = new QToolButton(this);
    sort_->setObjectName(QStringLiteral("sortItems"));
    sort_->setText(tr("Sort"));
    sort_->setToolTip(tr("Sort by name"));
    sort_->setCheckable(true);
    // Set before the connection below, because setSorted() uses proxy_, which does not exist yet.
    sort_->setChecked(options_.sorted);
    sort_->setVisible(options_.showSort);
    connect(sort_, &QToolButton::toggled, this, &QZYVSelectionWidget::setSorted);
    top->addWidget(sort_);
    layout->addLayout(top);

    model_ = new QStandardItemModel(this);
    proxy_ = new Proxy(this);
    proxy_->setSourceModel(model_);
    proxy_->setSortedByName(options_.sorted);
    // With dynamic sorting, rows that arrive or change later are placed by themselves, but only
    // once sort() has named a column.
    proxy_->setDynamicSortFilter(true);
    proxy_->sort(0);
    view_ = new QListView(this);
    view_->setObjectName(QStringLiteral("selectionList"));
    view_->setModel(proxy_);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Lets the view measure one row for all, which matters in long lists.
    view_->setUniformItemSizes(true);
    if (options_.mode == CompactCheckList)
        view_->setSpacing(0);
    if (options_.mode == FileList)
        view_->setTextElideMode(Qt::ElideMiddle);
    layout->addWidget(view_, 1);
    if (options_.showCount) {
        count_ = new QLabel(this);
        count_->setObjectName(QStringLiteral("selectionCount"));
        layout->addWidget(count_);
    }
    connect(model_, &QStandardItemModel::itemChanged, this, &QZYVSelectionWidget::onItemChanged);
    refreshCount();
}

QZYVSelectionWidget::~QZYVSelectionWidget() = default;

// Builds a finished item that belongs to no model yet, so setting its data and tick raises no
// itemChanged.
QStandardItem* QZYVSelectionWidget::makeItem(const QString& name, const ItemProperties& properties,
                                             int insertion) const
{
    QString shown = options_.mode == FileList ? QDir::toNativeSeparators(name) : name;
    // Only the display text gains the description: "alpha" with "first" shows as "alpha  (first)",
    // while the name role stays "alpha".
    if (!properties.description.isEmpty() && options_.mode != CompactCheckList)
        shown = QStringLiteral("%1  (%2)").arg(shown, properties.description);
    auto* item = new QStandardItem(properties.icon, shown);
    item->setData(name, kNameRole);
    item->setData(properties.order, kOrderRole);
    item->setData(insertion, kInsertionRole);
    item->setData(QStringList(properties.keywords), kKeywordsRole);
    // Stored besides the flags, because setReadOnly() must know which items to leave untickable
    // when it gives the others back.
    item->setData(properties.locked, kLockedRole);
    // File paths may be elided in the view, so without a tooltip of their own they show the full
    // path.
    item->setToolTip(!properties.toolTip.isEmpty() ? properties.toolTip
                     : options_.mode == FileList   ? QDir::toNativeSeparators(name)
                                                   : QString());
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!options_.readOnly && !properties.locked)
        flags |= Qt::ItemIsUserCheckable;
    item->setFlags(flags);
    // A new item starts ticked only under a fully ticked box; a partly ticked one counts as not
    // ticked.
    const bool ticked = !selectAll_->isHidden() && selectAll_->checkState() == Qt::Checked
        && options_.mode != SingleChoice;
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    return item;
}

// Takes finished rows and swaps them for the current ones, with at most one selectionChanged at
// the end. Hidden marks are not carried over, so the new rows start out not hidden.
void QZYVSelectionWidget::replaceItems(QList<QStandardItem*> rows)
{
    ++batch_;
    // Ticks of items that stay are kept.
    QHash<QString, Qt::CheckState> kept;
    for (int row = 0; row < model_->rowCount(); ++row) {
        const QStandardItem* old = model_->item(row);
        if (!isMissing(old))
            kept.insert(old->data(kNameRole).toString(), old->checkState());
    }
    // A remembered tick overrides the one makeItem() gave; only names that are new follow the
    // select-all box.
    for (QStandardItem* item : rows) {
        const auto it = kept.constFind(item->data(kNameRole).toString());
        if (it != kept.constEnd())
            item->setCheckState(*it);
    }
    // This deletes the old items, so ticks had to be copied out first and the unavailable rows
    // must be built again from missing_.
    model_->clear();
    // Unavailable rows are numbered on from the available ones: after 5 rows they get 5, 6 and so
    // on.
    int insertion = int(rows.size());
    for (const QString& name : std::as_const(missing_))
        rows.append(makeMissingItem(name, insertion++));
    model_->invisibleRootItem()->appendRows(rows);
    --batch_;
    refreshSelectAll();
    selectionMayHaveChanged();
}

// The map is walked by key, so items with equal order values appear in key order when sorting is
// off.
void QZYVSelectionWidget::setItems(const QMap<QString, ItemProperties>& items)
{
    QList<QStandardItem*> rows;
    rows.reserve(items.size());
    int insertion = 0;
    for (auto it = items.cbegin(); it != items.cend(); ++it)
        rows.append(makeItem(it.key(), it.value(), insertion++));
    replaceItems(rows);
}

// The first occurrence of a name fixes its place: "b", "a", "b" gives b number 0 and a number 1.
void QZYVSelectionWidget::setItems(const QList<QString>& names)
{
    QList<QStandardItem*> rows;
    rows.reserve(names.size());
    QSet<QString> seen;
    int insertion = 0;
    for (const QString& name : names) {
        if (seen.contains(name))
            continue;
        seen.insert(name);
        rows.append(makeItem(name, ItemProperties(), insertion++));
    }
    replaceItems(rows);
}

// Replaces the whole selection: available items not named are cleared, and names not in the list
// are ignored. Hidden, locked and read-only items are changed too, since those limits bind only
// the user.
void QZYVSelectionWidget::setSelectedItems(const QList<QString>& names)
{
    const QSet<QString> wanted(names.cbegin(), names.cend());
    ++batch_;
    for (int row = 0; row < model_->rowCount(); ++row) {
        QStandardItem* item = model_->item(row);
        if (isMissing(item))
            continue;
        const Qt::CheckState state =
            wanted.contains(item->data(kNameRole).toString()) ? Qt::Checked : Qt::Unchecked;
        if (item->checkState() != state)
            item->setCheckState(state);
    }
    --batch_;
    refreshSelectAll();
    selectionMayHaveChanged();
}

// Works on the source model, because the proxy leaves out hidden and filtered rows that callers
// still need. The pointers belong to the model and die when the items are replaced.
QList<QStandardItem*> QZYVSelectionWidget::shownItems() const
{
    // In the order of the list, hidden items placed as they would sort.
    QList<QStandardItem*> result;
    QList<QStandardItem*> all;
    for (int row = 0; row < model_->rowCount(); ++row)
        all.append(model_->item(row));
    std::stable_sort(all.begin(), all.end(), [this](const QStandardItem* a, const QStandardItem* b) {
        if (proxy_->sortedByName()) {
            const int c = ui::core::naturalCompare(a->data(kNameRole).toString(), b->data(kNameRole).toString());
            if (c != 0)
                return c < 0;
        }
        if (a->data(kOrderRole).toInt() != b->data(kOrderRole).toInt())
            return a->data(kOrderRole).toInt() < b->data(kOrderRole).toInt();
        return a->data(kInsertionRole).toInt() < b->data(kInsertionRole).toInt();
    });
    for (QStandardItem* item : all)
        if (!isMissing(item))
            result.append(item);
    return result;
}

// Passing false gives the unticked names. Items hidden or filtered out are included either way.
QList<QString> QZYVSelectionWidget::selection(bool selected) const
{
    QList<QString> names;
    for (const QStandardItem* item : shownItems())
        if ((item->checkState() == Qt::Checked) == selected)
            names.append(item->data(kNameRole).toString());
    return names;
}

// Counts in the model directly, as the number needs no sorting.
int QZYVSelectionWidget::numSelected() const
{
    int n = 0;
    for (int row = 0; row < model_->rowCount(); ++row)
        if (!isMissing(model_->item(row)) && model_->item(row)->checkState() == Qt::Checked)
            ++n;
    return n;
}

QList<QString> QZYVSelectionWidget::items() const
{
    QList<QString> names;
    for (const QStandardItem* item : shownItems())
        names.append(item->data(kNameRole).toString());
    return names;
}

// Hiding leaves the tick alone, so a ticked item stays in selection() while hidden. The select-all
// box is worked out again because it reflects shown rows only.
void QZYVSelectionWidget::hideItems(const QList<QString>& names, bool hide)
{
    const QSet<QString> affected(names.cbegin(), names.cend());
    for (int row = 0; row < model_->rowCount(); ++row) {
        QStandardItem* item = model_->item(row);
        if (!isMissing(item) && affected.contains(item->data(kNameRole).toString()))
            item->setData(hide, kHiddenRole);
    }
    proxy_->refilter();
    refreshSelectAll();
}

// Replaces the earlier unavailable names. Names and text are also kept in members, from which
// replaceItems() builds the rows again.
void QZYVSelectionWidget::setMissingItems(const QList<QString>& names, const QString& text)
{
    ++batch_;
    // Runs from the bottom, so a removal does not shift the rows still to be tested.
    for (int row = model_->rowCount() - 1; row >= 0; --row)
        if (isMissing(model_->item(row)))
            model_->removeRow(row);
    missing_.clear();
    missingText_ = text.isEmpty() ? tr("Not available") : text;
    QSet<QString> seen;
    // Only available rows remain at this point, so numbering starts after them.
    int insertion = model_->rowCount();
    QList<QStandardItem*> rows;
    for (const QString& name : names) {
        if (seen.contains(name))
            continue;
        seen.insert(name);
        missing_.append(name);
        rows.append(makeMissingItem(name, insertion++));
    }
    if (!rows.isEmpty())
        model_->invisibleRootItem()->appendRows(rows);
    --batch_;
    refreshCount();
}

QList<QString> QZYVSelectionWidget::missingItems() const
{
    return missing_;
}

// The check state is never set, so no tick box is drawn, and without flags the row can be neither
// selected nor ticked.
QStandardItem* QZYVSelectionWidget::makeMissingItem(const QString& name, int insertion) const
{
    auto* item = new QStandardItem(options_.mode == FileList ? QDir::toNativeSeparators(name) : name);
    item->setData(name, kNameRole);
    item->setData(true, kMissingRole);
    item->setData(insertion, kInsertionRole);
    item->setToolTip(missingText_);
    item->setFlags(Qt::NoItemFlags);
    QFont font = item->font();
    font.setItalic(true);
    item->setFont(font);
    return item;
}

// Items that never got the role yield an invalid variant, which reads as false; so does a null
// item.
bool QZYVSelectionWidget::isMissing(const QStandardItem* item) const
{
    return item && item->data(kMissingRole).toBool();
}

void QZYVSelectionWidget::setSelectAll(bool show)
{
    const bool offered = show && options_.mode != SingleChoice;
    selectAll_->setVisible(offered);
    // Equal numbers mean there are no available items. The box then starts ticked, so that items
    // added later start ticked; otherwise the existing ticks decide its state.
    if (offered && model_->rowCount() == int(missing_.size()))
        selectAll_->setCheckState(Qt::Checked);
    refreshSelectAll();
}

bool QZYVSelectionWidget::hasSelectAll() const
{
    return !selectAll_->isHidden();
}

// Changing flags raises itemChanged for each row, hence the batch; ticks stay as they are and no
// refresh is needed.
void QZYVSelectionWidget::setReadOnly(bool readOnly)
{
    if (options_.readOnly == readOnly)
        return;
    options_.readOnly = readOnly;
    selectAll_->setEnabled(!readOnly);
    ++batch_;
    for (int row = 0; row < model_->rowCount(); ++row) {
        QStandardItem* item = model_->item(row);
        if (isMissing(item))
            continue;
        // The flag is taken away first and given back only if the list is writable and the item is
        // not locked.
        Qt::ItemFlags flags = item->flags() & ~Qt::ItemIsUserCheckable;
        if (!readOnly && !item->data(kLockedRole).toBool())
            flags |= Qt::ItemIsUserCheckable;
        item->setFlags(flags);
    }
    --batch_;
}

bool QZYVSelectionWidget::isReadOnly() const
{
    return options_.readOnly;
}

// The widget becomes the parent and so the owner; null is ignored. Inserting at the sort switch's
// index puts each further button after the earlier ones.
void QZYVSelectionWidget::addButtonByFilter(QWidget* button)
{
    if (!button)
        return;
    button->setParent(this);
    // After the filter (or the space that stands for it), before the sort switch.
    top_->insertWidget(top_->indexOf(sort_), button);
}

void QZYVSelectionWidget::setShowSort(bool show)
{
    sort_->setVisible(show);
}

// The switch leads and the proxy follows. If they differ, setting the switch calls this again with
// equal states, and that second pass reaches the proxy.
void QZYVSelectionWidget::setSorted(bool sorted)
{
    if (sort_->isChecked() != sorted) {
        sort_->setChecked(sorted); // comes back here through toggled
        return;
    }
    proxy_->setSortedByName(sorted);
}

bool QZYVSelectionWidget::isSorted() const
{
    return proxy_->sortedByName();
}

// With a filter field the text goes through it, so the user sees it and textChanged passes it on;
// without one the proxy is set directly.
void QZYVSelectionWidget::setFilterText(const QString& text)
{
    if (filter_)
        filter_->setText(text);
    else
        proxy_->setText(text);
}

// Handles single changes, whether from a click or a call; bulk changes are muted and do their own
// refresh.
void QZYVSelectionWidget::onItemChanged(QStandardItem* item)
{
    if (batch_ > 0 || isMissing(item))
        return;
    if (options_.mode == SingleChoice && item->checkState() == Qt::Checked) {
        // Without the batch, clearing each other item would re-enter this method and could signal
        // a passing state.
        ++batch_;
        for (int row = 0; row < model_->rowCount(); ++row) {
            QStandardItem* other = model_->item(row);
            if (other != item && other->checkState() != Qt::Unchecked)
                other->setCheckState(Qt::Unchecked);
        }
        --batch_;
    }
    refreshSelectAll();
    selectionMayHaveChanged();
}

// The click has already changed the box, so its state is not consulted. With 5 tickable rows shown
// and 3 ticked, the first click ticks all 5 and the next clears them. Rows filtered out and locked
// items are neither tested nor changed.
void QZYVSelectionWidget::onSelectAllClicked()
{
    // What the user sees decides: everything shown ticked means clear, anything else means tick.
    bool allTicked = true;
    for (int row = 0; row < proxy_->rowCount(); ++row) {
        QStandardItem* item = model_->itemFromIndex(proxy_->mapToSource(proxy_->index(row, 0)));
        if (!isMissing(item) && (item->flags() & Qt::ItemIsUserCheckable) && item->checkState() != Qt::Checked)
            allTicked = false;
    }
    const Qt::CheckState state = allTicked ? Qt::Unchecked : Qt::Checked;
    ++batch_;
    for (int row = 0; row < proxy_->rowCount(); ++row) {
        QStandardItem* item = model_->itemFromIndex(proxy_->mapToSource(proxy_->index(row, 0)));
        if (!isMissing(item) && (item->flags() & Qt::ItemIsUserCheckable))
            item->setCheckState(state);
    }
    --batch_;
    // Sets the box from the resulting ticks, which may differ from what the click made it when
    // locked items are shown.
    refreshSelectAll();
    selectionMayHaveChanged();
}

// Brings the count line and the box in line with the ticks. The count is refreshed even if no box
// is offered.
void QZYVSelectionWidget::refreshSelectAll()
{
    refreshCount();
    if (selectAll_->isHidden())
        return;
    int ticked = 0;
    int shown = 0;
    for (int row = 0; row < proxy_->rowCount(); ++row) {
        const QStandardItem* item = model_->itemFromIndex(proxy_->mapToSource(proxy_->index(row, 0)));
        if (isMissing(item))
            continue;
        ++shown;
        if (item->checkState() == Qt::Checked)
            ++ticked;
    }
    // Keeps those who listen to the box, reachable through selectAllBox(), from seeing this as a
    // change of their own.
    const QSignalBlocker blocker(selectAll_);
    if (shown == 0)
        return; // an empty list keeps the box as it is, so that items to come follow it
    // With 4 rows shown, 4 ticks give a full tick, 0 an empty box and 1 to 3 the partial state.
    selectAll_->setCheckState(ticked == shown ? Qt::Checked : ticked == 0 ? Qt::Unchecked : Qt::PartiallyChecked);
}

// Unavailable rows are taken off the total: 10 rows with 2 unavailable and 3 ticked read "3 of 8
// selected".
void QZYVSelectionWidget::refreshCount()
{
    if (count_)
        count_->setText(tr("%1 of %2 selected").arg(numSelected()).arg(model_->rowCount() - missing_.size()));
}

// Must be called after a batch has ended, since nothing is signalled during it.
void QZYVSelectionWidget::selectionMayHaveChanged()
{
    const QList<QString> now = selection(true);
    if (now == lastSelection_)
        return;
    // Stored before the signal, so a slot that changes ticks again is compared with the new state.
    lastSelection_ = now;
    Q_EMIT selectionChanged();
}

#include "moc_qzyvselectionwidget.cpp"
