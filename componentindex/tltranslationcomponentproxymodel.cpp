/*
 * Filters, sorts and counts the rows of the component model by search phrase, context, type, trust
 * level and category. The filter setters store a changed value and call refresh(), which starts a
 * new count pass and makes the base class ask filterAcceptsRow() again. A phrase query leaves its
 * scores as marks on the items, so that filtering and relevance sorting can read them there. A
 * mark holds only while its pass number equals the proxy's, so raising matchPass or countPass
 * voids all earlier marks at once. This needs a model whose items are marked by no second proxy.
 */
#include "tltranslationcomponentproxymodel.h"

#include "componentindex/tltranslationcomponentcustomtransformeritem.h"
#include "componentindex/tltranslationcomponentformatitem.h"
#include "componentindex/tltranslationcomponentquery.h"
#include "uicore/naturalsort.h"

#include <QStack>

#include <algorithm>

namespace {

// One runner is shared by all proxies. While it is empty, setCompletionText() executes the query
// itself.
TLTranslationComponentProxyModel::QueryRunner& proxyQueryRunner()
{
    static TLTranslationComponentProxyModel::QueryRunner runner;
    return runner;
}

} // namespace

void TLTranslationComponentProxyModel::setQueryRunner(QueryRunner runner)
{
    proxyQueryRunner() = std::move(runner);
}

TLTranslationComponentProxyModel::TLTranslationComponentProxyModel(TLTranslationComponentModel& model,
                                                                   QObject* parent)
    : QSortFilterProxyModel(parent), componentModel(model)
{
    qRegisterMetaType<SortMode>("TLTranslationComponentProxyModel::SortMode");
    setFilterRole(TLTranslationComponentModel::FilterTextRole);
    sort(0, Qt::AscendingOrder);
    // filterAcceptsRow() refuses group rows, so a group is shown only because recursive filtering
    // keeps the ancestors of an accepted row.
    setRecursiveFilteringEnabled(true);
    // This connection is older than those the base class makes in setSourceModel(), and Qt calls
    // slots in the order of connection. The items of a new tree therefore carry their marks before
    // the base class handles the reset and filters them.
    connect(&componentModel, &QAbstractItemModel::modelReset, this, &TLTranslationComponentProxyModel::markMatches);
}

TLTranslationComponentProxyModel::~TLTranslationComponentProxyModel() = default;

QAbstractItemModel* TLTranslationComponentProxyModel::model() const
{
    // Returns the proxy itself, not the source model, so indexes from it must go through
    // mapToSource() before the component model can use them.
    return const_cast<TLTranslationComponentProxyModel*>(this);
}

// Dropping the scores first means that an empty text or a failed query leaves no phrase filter:
// filterAcceptsRow() looks at the match marks only while scores exist. Old marks can therefore
// stay on the items.
void TLTranslationComponentProxyModel::setCompletionText(const QString& text)
{
    relevanceScores.reset();
    resultExplanations.reset();
    if (!text.isEmpty()) {
        // The first query builds a list not built yet, counts included.
        if (!componentModel.isBuilt())
            reset(TLTranslationComponentModel::RebuildIndex);
        std::optional<TLTranslationComponentQuery::Result> result;
        if (proxyQueryRunner()) {
            result = proxyQueryRunner()(componentModel.searchIndex(), text);
        } else {
            TLTranslationComponentQuery query(componentModel.searchIndex(), text);
            result = query.exec();
        }
        if (result) {
            // A success allows one rebuild again. Of two failures in a row only the first rebuilds
            // the index; after a success in between, the second would do so too.
            failedQueryRebuilt = false;
            relevanceScores = std::move(result->scores);
            resultExplanations = std::move(result->explanations);
            markMatches();
        } else if (!failedQueryRebuilt) {
            // A failed query may come from a broken index: rebuild it once, not on every further keystroke
            // that fails the same way.
            failedQueryRebuilt = true;
            clearCachedData();
            componentModel.reset(TLTranslationComponentModel::RebuildIndex);
        }
    }
    // Scores changed the order in relevance mode.
    refresh(mode == Relevance);
}

// Raising the pass number unmarks every item without visiting it: after the step from 7 to 8, an
// item marked 7 no longer counts as a match. Components sharing an id all get its score, and a
// scored id that is not in the tree is passed over. It runs after each reset as well, because new
// items start without marks.
void TLTranslationComponentProxyModel::markMatches()
{
    ++matchPass;
    if (!relevanceScores)
        return;
    for (auto it = relevanceScores->constBegin(); it != relevanceScores->constEnd(); ++it) {
        componentModel.forEachItemWithId(it.key(), [this, &it](TLTranslationComponentItem* item) {
            item->proxyMarks.matchPass = matchPass;
            item->proxyMarks.score = it.value();
        });
    }
}

bool TLTranslationComponentProxyModel::isFormatItem(const TLTranslationComponentItem& item) const
{
    if (item.proxyMarks.format < 0)
        item.proxyMarks.format = dynamic_cast<const TLTranslationComponentFormatItem*>(&item) != nullptr ? 1 : 0;
    return item.proxyMarks.format == 1;
}

// The virtual typeTrust() is asked once per item and kept as an int. The cached value goes away
// with the item at the next reset.
TLQuickAddFilters TLTranslationComponentProxyModel::flagsOf(const TLTranslationComponentItem& item)
{
    if (item.proxyMarks.typeTrust < 0)
        item.proxyMarks.typeTrust = item.typeTrust().toInt();
    return TLQuickAddFilters::fromInt(item.proxyMarks.typeTrust);
}

void TLTranslationComponentProxyModel::refresh(bool resort)
{
    // With autoRefresh off, the setters still store their values, but rows and counts stay as they
    // are and no signal is sent until a later refresh.
    if (!autoRefresh)
        return;
    // Has to precede the invalidation, since filtering counts rows as it goes and clearing
    // afterwards would throw those counts away.
    clearCachedData();
    if (resort)
        invalidate();
    else
        invalidateFilter();
    Q_EMIT proxyUpdateCompleted();
}

void TLTranslationComponentProxyModel::refilter()
{
    refresh(false);
}

void TLTranslationComponentProxyModel::updateCategoryFilter(const QString& category, bool accepted)
{
    // Accepting a category already in the set, or removing one that is not, changes nothing and so
    // costs no new filter pass.
    const bool changed = accepted ? !categoryFilter.contains(category) : categoryFilter.contains(category);
    if (!changed)
        return;
    if (accepted)
        categoryFilter.insert(category);
    else
        categoryFilter.remove(category);
    refilter();
}

void TLTranslationComponentProxyModel::updateTypeTrustFilter(TLQuickAddFilters filter)
{
    if (filter == typeTrust)
        return;
    typeTrust = filter;
    refilter();
}

void TLTranslationComponentProxyModel::setContextFilter(bool enabled, const QString& name)
{
    if (enabled == contextFilterEnabled && name == contextName)
        return;
    contextFilterEnabled = enabled;
    contextName = name;
    refilter();
}

void TLTranslationComponentProxyModel::updateSortMode(SortMode newMode)
{
    if (newMode == mode)
        return;
    // The tree's shape depends on the grouping, so entering or leaving Relevance needs a new tree,
    // while a switch between the other modes only sorts again. The index can stay, as only the
    // arrangement changes.
    if (newMode == Relevance || mode == Relevance) {
        componentModel.grouping = newMode == Relevance ? FlatGrouping : GroupedGrouping;
        clearCachedData();
        componentModel.reset(TLTranslationComponentModel::KeepIndex);
    }
    mode = newMode;
    // The switch does not go through refresh(), so it takes effect even with autoRefresh off and
    // does not send proxyUpdateCompleted.
    beginResetModel();
    clearCachedData();
    invalidate();
    endResetModel();
}

// With no bit of the mask set, filterAcceptsRow() skips its type test, so choosing no type lets
// all of them through instead of none. filterTrustLevels() works the same way for trust levels.
bool TLTranslationComponentProxyModel::filterTypes() const
{
    return (typeTrust.toInt() & 0x700) != 0;
}

bool TLTranslationComponentProxyModel::filterTrustLevels() const
{
    return (typeTrust.toInt() & int(TrustLevel)) != 0;
}

QString TLTranslationComponentProxyModel::resultExplanationHtml(const QModelIndex& proxyIndex) const
{
    if (!resultExplanations)
        return QString();
    const QModelIndex source = mapToSource(proxyIndex);
    const QString id = componentModel.data(source, TLTranslationComponentModel::ItemIdRole).toString();
    return resultExplanations->value(id);
}

// Gives the one-based position of a row when all groups are unfolded, or the number of all rows
// for an invalid index. With two groups holding two and one components, the second component of
// the first group is at 3 and the total is 5. Rows are compared by id, so the first row with the
// wanted id decides; if none has it, the total is returned.
int TLTranslationComponentProxyModel::flattenedRowCount(const QModelIndex& index) const
{
    const QVariant wanted = index.isValid() ? index.data(TLTranslationComponentModel::ItemIdRole) : QVariant();
    int count = 0;
    QStack<QModelIndex> stack;
    const auto pushChildren = [this, &stack](const QModelIndex& parent) {
        // Pushed from last to first, so that the stack hands the rows out in display order.
        for (int row = rowCount(parent) - 1; row >= 0; --row)
            stack.push(this->index(row, 0, parent));
    };
    pushChildren(QModelIndex());
    while (!stack.isEmpty()) {
        const QModelIndex current = stack.pop();
        ++count;
        if (index.isValid() && current.data(TLTranslationComponentModel::ItemIdRole) == wanted)
            return count;
        pushChildren(current);
    }
    return count;
}

void TLTranslationComponentProxyModel::resetProxy()
{
    refresh(true);
}

void TLTranslationComponentProxyModel::resetProxyState()
{
    refresh(mode == Relevance);
}

void TLTranslationComponentProxyModel::resetFilters()
{
    refilter();
}

void TLTranslationComponentProxyModel::reset(TLTranslationComponentModel::ResetMode resetMode)
{
    // Starts the new count pass before the model reset, because rows may be filtered and counted
    // again as soon as modelReset is sent.
    clearCachedData();
    componentModel.reset(resetMode);
}

// Counts the components that pass the context and phrase tests, whatever types, trust levels or
// categories are chosen. A category never met yields 0.
int TLTranslationComponentProxyModel::itemCategoryCount(const QString& category) const
{
    ensureCounted();
    const int id = categoryIds.value(category, -1);
    return id >= 0 && std::size_t(id) < categoryCounts.size() ? categoryCounts[std::size_t(id)] : 0;
}

int TLTranslationComponentProxyModel::itemTypeTrustCount(TLQuickAddFilter flag) const
{
    ensureCounted();
    return typeTrustCounts.value(flag, 0);
}

// The base class filters children only when it needs them, so some rows may not have been counted
// yet. This walk finds leaf rows without the current count mark and calls filterAcceptsRow() just
// for its counting; the verdict is ignored. Until the component model is set as source nothing is
// marked complete, so a later call can still count.
void TLTranslationComponentProxyModel::ensureCounted() const
{
    if (countsComplete || sourceModel() != &componentModel)
        return;
    countsComplete = true;
    QStack<QModelIndex> stack;
    stack.push(QModelIndex());
    while (!stack.isEmpty()) {
        const QModelIndex parent = stack.pop();
        for (int row = 0; row < componentModel.rowCount(parent); ++row) {
            const QModelIndex child = componentModel.index(row, 0, parent);
            if (componentModel.rowCount(child) > 0)
                stack.push(child);
            else if (componentModel.getItem(child)->proxyMarks.countPass != countPass)
                filterAcceptsRow(row, parent);
        }
    }
}

void TLTranslationComponentProxyModel::clearCachedData()
{
    countsComplete = false;
    ++countPass;
    typeTrustCounts.clear();
    // Zeroed but not shortened: items keep their category numbers across passes and use them as
    // positions here, and countRow() enlarges the vector only when it numbers an item for the
    // first time.
    std::fill(categoryCounts.begin(), categoryCounts.end(), 0);
}

void TLTranslationComponentProxyModel::countRow(const TLTranslationComponentItem& item) const
{
    // The base class may ask about the same row several times in a pass; the mark makes it count
    // once.
    if (item.proxyMarks.countPass == countPass)
        return;
    item.proxyMarks.countPass = countPass;
    const TLQuickAddFilters flags = flagsOf(item);
    for (const TLQuickAddFilter type : {Transformer, Source, Destination})
        if (flags.testFlag(type))
            ++typeTrustCounts[type];
    // Only the first matching trust level is counted, whereas above an item adds to the count of
    // each type flag it has.
    for (const TLQuickAddFilter trust : {Official, Verified, Community}) {
        if (flags.testFlag(trust)) {
            ++typeTrustCounts[trust];
            break;
        }
    }
    // Categories are numbered on the item's first count, so later passes add to a vector instead
    // of hashing strings. If three categories are known, a new one gets number 3 and the counts
    // grow to four entries.
    if (!item.proxyMarks.categoriesNumbered) {
        item.proxyMarks.categoriesNumbered = true;
        item.proxyMarks.categoryIds.reserve(std::size_t(item.categories.size()));
        for (const QString& category : item.categories) {
            auto it = categoryIds.constFind(category);
            if (it == categoryIds.constEnd())
                it = categoryIds.insert(category, int(categoryIds.size()));
            item.proxyMarks.categoryIds.push_back(*it);
        }
        if (categoryCounts.size() < std::size_t(categoryIds.size()))
            categoryCounts.resize(std::size_t(categoryIds.size()), 0);
    }
    for (const int id : item.proxyMarks.categoryIds)
        ++categoryCounts[std::size_t(id)];
}

bool TLTranslationComponentProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    // The item straight from its parent: no model index is made for each row filtered.
    const TLTranslationComponentItem* item = componentModel.getItem(sourceParent)->childItem(sourceRow);
    if (!item || item->isGroup())
        return false;
    const TLQuickAddFilters tt = flagsOf(*item);
    const bool isFormat = isFormatItem(*item);
    if (contextFilterEnabled && isFormat)
        return false;
    // Leaves out the embedded custom transformer whose display text equals the context name. This
    // test depends on the name alone, not on contextFilterEnabled, and the cast comes last so that
    // few items reach it.
    if (!contextName.isEmpty() && tt.testFlag(Transformer) && item->display() == contextName) {
        const auto* custom = dynamic_cast<const TLTranslationComponentCustomTransformerItem*>(item);
        if (custom && custom->isEmbedded())
            return false;
    }
    if (relevanceScores && item->proxyMarks.matchPass != matchPass)
        return false;

    // Placed after the context and phrase tests but before the chosen filters. Switching a type,
    // trust level or category on or off therefore does not change the counts; moved further down,
    // it would bring the counts of unchosen entries to zero.
    countRow(*item);

    const TLQuickAddFilters f = typeTrust;
    if (filterTypes()) {
        // With only Source chosen, a reader passes by the second part, while a plain transformer
        // or writer fails. An item that is neither a format nor flagged Transformer passes
        // whatever is chosen.
        const bool passes = (!isFormat && (!tt.testFlag(Transformer) || f.testFlag(Transformer)))
            || (f.testFlag(Source) && tt.testFlag(Source)) || (f.testFlag(Destination) && tt.testFlag(Destination));
        if (!passes)
            return false;
    }
    if (filterTrustLevels()) {
        // An item fails if it carries a level that is not chosen; one without any trust flag
        // passes.
        if ((tt.testFlag(Official) && !f.testFlag(Official)) || (tt.testFlag(Verified) && !f.testFlag(Verified))
            || (tt.testFlag(Community) && !f.testFlag(Community)))
            return false;
    }
    // One shared category is enough. An item without categories fails as soon as any category is
    // chosen.
    if (!categoryFilter.isEmpty())
        return item->categories.intersects(categoryFilter);
    return true;
}

bool TLTranslationComponentProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const TLTranslationComponentItem* l = componentModel.getItem(left);
    const TLTranslationComponentItem* r = componentModel.getItem(right);
    if (!l || !r)
        return false;
    if (componentModel.grouping != FlatGrouping)
        return lessThanStandardGrouping(*l, *r);
    return lessThanNoGrouping(*l, *r);
}

bool TLTranslationComponentProxyModel::lessThanStandardGrouping(const TLTranslationComponentItem& left,
                                                                const TLTranslationComponentItem& right) const
{
    const auto grouped = [](const TLTranslationComponentItem& item) {
        return item.isGroup() && item.groupType() >= 1 && item.groupType() <= 6;
    };
    // Two groups of types 1 to 6 keep the fixed order of their type numbers in either sort mode,
    // so type 2 stands before type 5 whatever their names. Other pairs follow the mode.
    if (grouped(left) && grouped(right))
        return left.groupType() < right.groupType();
    return mode == Popularity ? lessThanPopularity(left, right) : lessThanAlphabetical(left, right);
}

bool TLTranslationComponentProxyModel::lessThanNoGrouping(const TLTranslationComponentItem& left,
                                                          const TLTranslationComponentItem& right) const
{
    switch (mode) {
    case Popularity: return lessThanPopularity(left, right);
    case Relevance: return lessThanRelevance(left, right);
    default: return lessThanAlphabetical(left, right);
    }
}

// Two Pellox items compare by downloads, the larger number first: 500 stands before 120. Any other
// pair, mixed ones included, compares by rank, the smaller first: 3 stands before 8. Ties are
// settled alphabetically.
bool TLTranslationComponentProxyModel::lessThanPopularity(const TLTranslationComponentItem& left,
                                                          const TLTranslationComponentItem& right) const
{
    const int pellox = int(Verified) | int(Community);
    const bool leftPellox = (left.typeTrust().toInt() & pellox) != 0;
    const bool rightPellox = (right.typeTrust().toInt() & pellox) != 0;
    if (leftPellox && rightPellox) {
        if (left.downloadCount() != right.downloadCount())
            return left.downloadCount() > right.downloadCount();
    } else if (left.rank() != right.rank()) {
        return left.rank() < right.rank();
    }
    return lessThanAlphabetical(left, right);
}

bool TLTranslationComponentProxyModel::lessThanRelevance(const TLTranslationComponentItem& left,
                                                         const TLTranslationComponentItem& right) const
{
    // While a phrase is active the higher score comes first, and an item without a current mark
    // counts as 0. Without a phrase the index's weight factor decides; it is stored on the item
    // because a sort compares each item many times.
    if (relevanceScores) {
        const auto score = [this](const TLTranslationComponentItem& item) {
            return item.proxyMarks.matchPass == matchPass ? item.proxyMarks.score : 0.0;
        };
        return score(left) > score(right);
    }
    const auto weight = [this](const TLTranslationComponentItem& item) {
        if (item.proxyMarks.weight < 0)
            item.proxyMarks.weight = componentModel.searchIndex().weightFactor(item);
        return item.proxyMarks.weight;
    };
    return weight(left) > weight(right);
}

bool TLTranslationComponentProxyModel::lessThanAlphabetical(const TLTranslationComponentItem& left,
                                                            const TLTranslationComponentItem& right)
{
    // Compares the bare display text, without the Reader or Writer tag that the model's data()
    // adds.
    return ui::core::naturalStringCompare(left.display(), right.display());
}

#include "moc_tltranslationcomponentproxymodel.cpp"
