/*
 * Sorts two dataset lists into identical, deleted, added and modified entries. The constructor
 * pairs datasets by comparison key, works out for the whole set which pairs changed their place in
 * the run order, and then compares each pair's properties, a step that reads that result. Surplus
 * datasets of one key end up as deleted or added. UniqueDatasetProperties separately turns a list
 * into a key set and picks the datasets of a key set back out.
 */
#include "datasets.h"

#include "params/modelform.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/tlmaindoc.h"

#include <algorithm>

namespace ui::wksp::diff {

QSet<UniqueDatasetProperties> UniqueDatasetProperties::getUniqueProperties(const QList<DatasetMgr*>& list)
{
    QSet<UniqueDatasetProperties> keys;
    for (const DatasetMgr* d : list)
        if (d)
            keys.insert({d->diffComparisonKey()});
    return keys;
}

// Null entries are skipped, and datasets sharing a key all stay, so the result can be longer than
// the key set.
std::vector<std::reference_wrapper<const DatasetMgr>>
UniqueDatasetProperties::getDatasets(const QList<DatasetMgr*>& list, const QSet<UniqueDatasetProperties>& keys)
{
    std::vector<std::reference_wrapper<const DatasetMgr>> out;
    for (const DatasetMgr* d : list)
        if (d && keys.contains({d->diffComparisonKey()}))
            out.push_back(std::cref(*d));
    std::stable_sort(out.begin(), out.end(), [](const DatasetMgr& a, const DatasetMgr& b) {
        if (a.diffOrderText() != b.diffOrderText())
            return a.diffOrderText() < b.diffOrderText();
        return a.diffComparisonKey() < b.diffComparisonKey();
    });
    return out;
}

Datasets::Datasets(const QList<DatasetMgr*>& before, const QList<DatasetMgr*>& after, bool readers) : readers_(readers)
{
    const KeyedMatch<DatasetMgr> match(
        before, after, [](const DatasetMgr& d) { return d.diffComparisonKey(); },
        [](const DatasetMgr& d) { return d.diffOrderText(); });
    // Positions are collected for all pairs first because a move shows only against the others:
    // with before positions 0, 1, 2 and after positions 1, 2, 3 no pair has moved, though each
    // number differs.
    std::vector<RunTimeOrder> orders;
    for (const auto& [b, a] : match.pairs())
        orders.push_back(orderOf(*b, *a));
    const std::vector<bool> moved = runTimeOrderMoved(orders);
    for (std::size_t i = 0; i < moved.size(); ++i)
        orderMoved_.insert(match.pairs()[i].first, moved[i]);
    for (const auto& [b, a] : match.pairs())
        compareProperties(*b, *a);
    match.appendDeleted(deleted_);
    match.appendAdded(added_);
}

void Datasets::compareProperties(const DatasetMgr& before, const DatasetMgr& after)
{
    ModifiedDatasetProperties p;
    const TLMainDoc* bd = before.mainDocument();
    const TLMainDoc* ad = after.mainDocument();
    const QString nb = bd ? bd->keywordDescription(before.keyword(), true, -1) : before.keyword();
    const QString na = ad ? ad->keywordDescription(after.keyword(), true, -1) : after.keyword();
    if (nb != na)
        p.name = ModifiedDatasetProperties::Name{nb, na};

    auto valueMap = [](const DatasetMgr& d) {
        ParameterMap map;
        const QString value = d.diffDatasetValue();
        if (!value.isEmpty())
            map.insert(d.getDatasetParameterName(), value);
        return map;
    };
    // A dataset's parameters carry its keyword ("<KEYWORD>_DATASET"): they match without it, so
    // that a dataset whose keyword differs between the workspaces still pairs its parameters.
    auto matching = [](const DatasetMgr& d) {
        // With the prefix "R1_", "R1_DATASET" maps to "DATASET"; names lacking the prefix are left
        // out.
        ParameterMap map;
        const QString prefix = d.getKeywordPrefix();
        for (const QString& name : d.parameterNames())
            if (name.startsWith(prefix))
                map.insert(name, name.mid(prefix.size()));
        return map;
    };
    if (!ownersHoldSameParameters(before, after)) {
        Parameters<ModifiedParameterProperties> parameters(before.diffForm(), after.diffForm(), false, false, QString(),
                                                           QString(), matching(before), matching(after),
                                                           valueMap(before), valueMap(after));
        // hasChanges() tests only whether the optional is set, so storing a comparison without
        // changes would list the pair as modified.
        if (parameters.changeCount() > 0)
            p.parameters = std::move(parameters);
    }
    if (before.isEnabled() != after.isEnabled())
        p.enabled = std::make_pair(before.isEnabled(), after.isEnabled());
    if (bd && ad) {
        const RunTimeOrder order = orderOf(before, after);
        auto it = orderMoved_.constFind(&before);
        // A pair the constructor did not record falls back to comparing the bare positions.
        if (it != orderMoved_.constEnd() ? it.value() : order.before != order.after)
            p.runTimeOrder = order;
    }
    if (p.hasChanges())
        modified_.append({std::cref(before), std::cref(after), std::move(p)});
    else
        identical_.append({std::cref(before), std::cref(after)});
}

// Without both main documents the two positions are an equal -1, which does not count as a move.
// Reads readers_, so that must be set before the constructor's body runs.
RunTimeOrder Datasets::orderOf(const DatasetMgr& before, const DatasetMgr& after) const
{
    const TLMainDoc* bd = before.mainDocument();
    const TLMainDoc* ad = after.mainDocument();
    if (!bd || !ad)
        return RunTimeOrder{-1, -1};
    return readers_ ? RunTimeOrder{bd->readerRunTimeOrder(before.keyword()), ad->readerRunTimeOrder(after.keyword())}
                    : RunTimeOrder{bd->writerRunTimeOrder(before.keyword()), ad->writerRunTimeOrder(after.keyword())};
}

// Added is tested before Modified, so a key with one changed pair and one surplus after-side
// dataset reports Added. Pairs made by the constructor share their key, so checking the after side
// is enough.
Type Datasets::changeType(const QString& key) const
{
    for (const auto& c : added_)
        if (c.get().diffComparisonKey() == key)
            return Type::Added;
    for (const auto& c : deleted_)
        if (c.get().diffComparisonKey() == key)
            return Type::Deleted;
    for (const auto& c : modified_)
        if (c.after.get().diffComparisonKey() == key)
            return Type::Modified;
    return Type::Identical;
}

} // namespace ui::wksp::diff
