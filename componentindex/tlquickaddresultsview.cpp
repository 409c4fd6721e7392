/*
 * Shows the proxy's rows either as a flat list in relevance order or, in the other two sort modes,
 * as components under group rows. Sort, filter and refresh calls go to the proxy, which reports
 * proxyUpdateCompleted; the view then chooses a current item and passes the signal on. A change of
 * the current index reaches onSelectionChanged, which maps it to the source model and emits the
 * component or null. Users cannot collapse or open groups, so the code expands them itself when
 * rows may have been rebuilt.
 */
#include "tlquickaddresultsview.h"

#include "componentindex/tltranslationcomponentitem.h"
#include "componentindex/tltranslationcomponentquery.h"
#include "widgets/qzyvdialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QTextEdit>
#include <QVBoxLayout>

#include <memory>

TLQuickAddResultsView::TLQuickAddResultsView(QWidget* parent)
    : QTreeView(parent),
      componentModel(new TLTranslationComponentModel(this, TLTranslationComponentModel::BuildOnFirstUse)),
      proxy(new TLTranslationComponentProxyModel(*componentModel, this))
{
    setHeaderHidden(true);
    setIndentation(0);
    setFrameShape(QFrame::NoFrame);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setTextElideMode(Qt::ElideMiddle);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIconSize(QSize(32, 16));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The flat relevance list has rows of one height; the view then lays it out without asking each row.
    setUniformRowHeights(relevanceSortActive());

    proxy->setSourceModel(componentModel);
    setModel(proxy);

    // setModel gives the view a new selection model, so this connection must come after it.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &TLQuickAddResultsView::onSelectionChanged);
    connect(componentModel, &QAbstractItemModel::modelReset, this, &QTreeView::expandAll);
    connect(proxy, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent, int first, int last) {
        // Only top-level rows can be groups that need expanding; rows inserted under a valid
        // parent are components.
        if (parent.isValid())
            return;
        for (int row = first; row <= last; ++row) {
            const QModelIndex index = proxy->index(row, 0);
            if (index.isValid())
                expand(index);
        }
    });
    connect(proxy, &TLTranslationComponentProxyModel::proxyUpdateCompleted, this,
            &TLQuickAddResultsView::onProxyUpdateCompleted);
    expandAll();
}

TLQuickAddResultsView::~TLQuickAddResultsView() = default;

bool TLQuickAddResultsView::relevanceSortActive() const
{
    return proxy->sortMode() == TLTranslationComponentProxyModel::Relevance;
}

void TLQuickAddResultsView::refresh(TLTranslationComponentModel::ResetMode mode)
{
    proxy->reset(mode);
}

void TLQuickAddResultsView::resetSelection()
{
    proxy->setCompletionText(QString());
    // Clearing makes the current index invalid, which lets ensureItemSelected fall back to the
    // first component instead of keeping the old one.
    selectionModel()->clear();
    ensureItemSelected();
}

// In relevance order the components are the top rows; otherwise row 0 is a group and the first
// component is its first child. An empty list gives an invalid index.
QModelIndex TLQuickAddResultsView::firstItemIndex() const
{
    const int n = proxy->rowCount();
    if (n == 0)
        return QModelIndex();
    if (relevanceSortActive())
        return proxy->index(0, 0);
    return proxy->index(0, 0, proxy->index(0, 0));
}

// Takes the last child of the last group unless the list is flat. With groups of 3 and 2
// components that is row 1 under group 1.
QModelIndex TLQuickAddResultsView::lastItemIndex() const
{
    const int n = proxy->rowCount();
    if (n == 0)
        return QModelIndex();
    if (relevanceSortActive())
        return proxy->index(n - 1, 0);
    const QModelIndex group = proxy->index(n - 1, 0);
    return proxy->index(proxy->rowCount(group) - 1, 0, group);
}

// With an empty list both indexes are invalid and compare equal, so the answer is true, as it is
// in isLastItemSelected.
bool TLQuickAddResultsView::isFirstItemSelected() const
{
    return selectionModel()->currentIndex() == firstItemIndex();
}

bool TLQuickAddResultsView::isLastItemSelected() const
{
    return selectionModel()->currentIndex() == lastItemIndex();
}

void TLQuickAddResultsView::makeCurrent(const QModelIndex& index)
{
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::SelectCurrent);
    scrollTo(index, QAbstractItemView::EnsureVisible);
}

void TLQuickAddResultsView::selectFirstItem()
{
    const QModelIndex index = firstItemIndex();
    if (index.isValid())
        makeCurrent(index);
}

void TLQuickAddResultsView::selectLastItem()
{
    const QModelIndex index = lastItemIndex();
    if (index.isValid())
        makeCurrent(index);
}

void TLQuickAddResultsView::ensureItemSelected()
{
    if (proxy->rowCount() == 0)
        return;
    const QModelIndex current = selectionModel()->currentIndex();
    if (current.isValid()) {
        scrollTo(current);
        return;
    }
    const QModelIndex first = firstItemIndex();
    setCurrentIndex(first);
    scrollTo(first);
}

// Makes the first row current whose display text equals the name, inside groups too. When filters
// hide it, returns false and leaves the selection alone.
bool TLQuickAddResultsView::selectRelatedItem(const QString& name)
{
    // From the top row: a match only walks the start's siblings and their descendants.
    const QModelIndexList hits = proxy->match(proxy->index(0, 0), Qt::DisplayRole, name, 1,
                                              Qt::MatchExactly | Qt::MatchRecursive | Qt::MatchWrap);
    if (hits.isEmpty())
        return false;
    makeCurrent(hits.first());
    return true;
}

bool TLQuickAddResultsView::selectableIndex(const QModelIndex& proxyIndex) const
{
    return proxy->flags(proxyIndex).testFlag(Qt::ItemIsSelectable);
}

QSet<QString> TLQuickAddResultsView::acceptedCategories() const
{
    return proxy->acceptedCategories();
}

void TLQuickAddResultsView::updateCategoryFilter(const QString& category, bool accepted)
{
    // The selection goes before the filter changes, so a row about to vanish is no longer current;
    // onProxyUpdateCompleted then chooses afresh.
    selectionModel()->clear();
    proxy->updateCategoryFilter(category, accepted);
}

TLQuickAddFilters TLQuickAddResultsView::typeTrustFilter() const
{
    return proxy->typeTrustFilter();
}

void TLQuickAddResultsView::updateTypeTrustFilter(TLQuickAddFilters filter)
{
    selectionModel()->clear();
    proxy->updateTypeTrustFilter(filter);
}

void TLQuickAddResultsView::sortAlphabetical()
{
    // Group rows may differ in height from component rows, so uniform heights must be off before
    // they appear; the regrouped rows are then expanded below.
    setUniformRowHeights(false);
    proxy->updateSortMode(TLTranslationComponentProxyModel::Alphabetical);
    Q_EMIT sortModeChanged(false);
    expandAll();
    setContextMenuPolicy(Qt::NoContextMenu);
}

void TLQuickAddResultsView::sortPopularity()
{
    setUniformRowHeights(false);
    proxy->updateSortMode(TLTranslationComponentProxyModel::Popularity);
    Q_EMIT sortModeChanged(false);
    expandAll();
    setContextMenuPolicy(Qt::NoContextMenu);
}

void TLQuickAddResultsView::sortRelevance()
{
    setUniformRowHeights(true);
    proxy->updateSortMode(TLTranslationComponentProxyModel::Relevance);
    Q_EMIT sortModeChanged(true);
    if (!TLTranslationComponentQuery::matchExplanationEnabled())
        return;
    setContextMenuPolicy(Qt::CustomContextMenu);
    // Guards against a second connection, which would open the menu twice per click after
    // sortRelevance has run twice.
    if (!explanationMenuConnected) {
        explanationMenuConnected = true;
        connect(this, &QWidget::customContextMenuRequested, this, &TLQuickAddResultsView::showExplanationMenu);
    }
}

void TLQuickAddResultsView::showExplanationMenu(const QPoint& position)
{
    // The menu is also a child of the view; owning it here deletes it as soon as it closes rather
    // than with the view.
    std::unique_ptr<QMenu> menu(explanationMenu(position));
    if (menu)
        menu->exec(viewport()->mapToGlobal(position));
}

QMenu* TLQuickAddResultsView::explanationMenu(const QPoint& position)
{
    const QModelIndex index = indexAt(position);
    if (!index.isValid() || !proxy->hasResultExplanations())
        return nullptr;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("QuickAddExplanationMenu"));
    QAction* explain = menu->addAction(QStringLiteral("Explain Result (Debug)"));
    connect(explain, &QAction::triggered, this, [this, index] {
        const QString html = proxy->resultExplanationHtml(index);
        if (html.isEmpty())
            return;
        QZYVDialog dialog({}, this);
        dialog.setObjectName(QStringLiteral("QuickAddResultExplanation"));
        dialog.setWindowTitle(QStringLiteral("Result Explanation (Debug)"));
        auto* layout = new QVBoxLayout(&dialog);
        auto* text = new QTextEdit(&dialog);
        text->setReadOnly(true);
        text->setHtml(html);
        layout->addWidget(text);
        auto* row = new QHBoxLayout;
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, &dialog);
        connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        row->addWidget(buttons);
        layout->addLayout(row);
        dialog.exec();
    });
    return menu;
}

void TLQuickAddResultsView::onSelectionChanged(const QModelIndex& current, const QModelIndex&)
{
    TLTranslationComponentItem* item = componentModel->getItem(proxy->mapToSource(current));
    // Group rows and an invalid index are reported as null, so receivers can treat null as no
    // component chosen.
    if (!item || item->isGroup() || !current.isValid())
        item = nullptr;
    Q_EMIT selectionChanged(item);
}

void TLQuickAddResultsView::onProxyUpdateCompleted()
{
    // In relevance order each update jumps to the top result; in the grouped modes the user's
    // current item is kept if it is still valid.
    if (relevanceSortActive())
        selectFirstItem();
    else
        ensureItemSelected();
    Q_EMIT proxyUpdateCompleted();
}

void TLQuickAddResultsView::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key != Qt::Key_Down && key != Qt::Key_Up) {
        QTreeView::keyPressEvent(event);
        return;
    }
    // Accepted even when nothing moves, so the arrow keys do not travel on to the parent widget.
    event->accept();
    QModelIndex index = selectionModel()->currentIndex();
    // Steps over unselectable rows: from the last component of one group, Down passes the next
    // group's header and stops at its first component. Past either end the index is invalid, its
    // row is -1, and the selection stays.
    while (true) {
        index = key == Qt::Key_Down ? indexBelow(index) : indexAbove(index);
        if (index.row() < 0)
            return;
        if (selectableIndex(index)) {
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::SelectCurrent);
            scrollTo(index);
            return;
        }
    }
}

void TLQuickAddResultsView::showEvent(QShowEvent* event)
{
    QTreeView::showEvent(event);
    expandAll();
}

#include "moc_tlquickaddresultsview.cpp"
