// Compares the reader or writer datasets of two main documents, matched by the datasets'
// comparison key (DatasetMgr::diffComparisonKey), not by persistent identifier. A pair is modified
// when the description of its keyword, its parameters, its enabled state or its place in the run
// order differ. The dataset parameter is compared by its comparison value.
#pragma once

#include "diffcontainers.h"
#include "parameters.h"

#include <optional>
#include <utility>

class DatasetMgr;

namespace ui::wksp::diff {

struct UniqueDatasetProperties
{
    QString key;
    bool operator==(const UniqueDatasetProperties& o) const { return key == o.key; }

    static QSet<UniqueDatasetProperties> getUniqueProperties(const QList<DatasetMgr*>& list);
    // The datasets of `list` whose key is in `keys`, by ordering text (ties by key, list order).
    static std::vector<std::reference_wrapper<const DatasetMgr>> getDatasets(const QList<DatasetMgr*>& list,
                                                                             const QSet<UniqueDatasetProperties>& keys);
};

inline size_t qHash(const UniqueDatasetProperties& key, size_t seed = 0) noexcept
{
    return ::qHash(key.key, seed);
}

struct ModifiedDatasetProperties
{
    struct Name
    {
        QString before;
        QString after;
    };
    std::optional<Name> name;
    std::optional<Parameters<ModifiedParameterProperties>> parameters;
    std::optional<std::pair<bool, bool>> enabled;
    std::optional<RunTimeOrder> runTimeOrder;

    bool hasChanges() const { return name || parameters || enabled || runTimeOrder; }
    int count(TypeMask mask) const
    {
        return (parameters ? parameters->count(mask) : 0) + (name ? 1 : 0) + (enabled ? 1 : 0) + (runTimeOrder ? 1 : 0);
    }
};

class Datasets
{
public:
    Datasets(const QList<DatasetMgr*>& before, const QList<DatasetMgr*>& after, bool readers);
    static Datasets compare(const QList<DatasetMgr*>& before, const QList<DatasetMgr*>& after, bool readers)
    {
        return Datasets(before, after, readers);
    }

    void compareProperties(const DatasetMgr& before, const DatasetMgr& after);

    int count(TypeMask mask) const { return countLists(mask, identical_, deleted_, added_, modified_.size()); }
    // The change of a dataset key in this set: Added, Deleted, Modified, or Identical for none.
    Type changeType(const QString& key) const;
    bool readers() const { return readers_; }

    const Identical<DatasetMgr>& identical() const { return identical_; }
    const Deleted<DatasetMgr>& deleted() const { return deleted_; }
    const Added<DatasetMgr>& added() const { return added_; }
    const Modified<DatasetMgr, ModifiedDatasetProperties>& modified() const { return modified_; }

private:
    RunTimeOrder orderOf(const DatasetMgr& before, const DatasetMgr& after) const;

    Identical<DatasetMgr> identical_;
    Deleted<DatasetMgr> deleted_;
    Added<DatasetMgr> added_;
    Modified<DatasetMgr, ModifiedDatasetProperties> modified_;
    bool readers_ = true;
    // Pairs whose place in the run order changed (see runTimeOrderMoved).
    QHash<const DatasetMgr*, bool> orderMoved_;
};

} // namespace ui::wksp::diff
