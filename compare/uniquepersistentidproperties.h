// The key record of the comparison kinds matched by persistent identifier (transformers,
// junctions, feature-type nodes, feature types, links, loops, input and output nodes): equality of
// both parts, a hash of the identifier's text form, the key set of a list and the members of a
// list whose key is in a set, sorted by name (ties by key, then list order).
#pragma once

#include "wsmodel/tlobjprops.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>

#include <algorithm>
#include <functional>
#include <vector>

namespace ui::wksp::diff {

template <class T>
struct UniquePersistentIdProperties
{
    TLObjProps::PersistentID persistentId;

    static UniquePersistentIdProperties of(const T& member) { return {member.persistentID()}; }
    // The key's text form: the identifier followed by its number ("%0%1").
    QString text() const { return persistentId.uuid + QString::number(persistentId.number); }
    bool operator==(const UniquePersistentIdProperties& o) const { return persistentId == o.persistentId; }

    static QSet<UniquePersistentIdProperties> getUniqueProperties(const QList<T*>& list)
    {
        QSet<UniquePersistentIdProperties> keys;
        keys.reserve(list.size());
        for (const T* t : list)
            if (t)
                keys.insert(of(*t));
        return keys;
    }

    // The members of `list` whose key is in `keys`, by name, then key, then list order.
    static std::vector<std::reference_wrapper<const T>> collect(const QList<T*>& list,
                                                                const QSet<UniquePersistentIdProperties>& keys)
    {
        std::vector<std::reference_wrapper<const T>> out;
        for (const T* t : list)
            if (t && keys.contains(of(*t)))
                out.push_back(std::cref(*t));
        std::stable_sort(out.begin(), out.end(), [](const T& a, const T& b) {
            const QString na = a.name(), nb = b.name();
            if (na != nb)
                return na < nb;
            return a.persistentID().toString() < b.persistentID().toString();
        });
        return out;
    }
};

template <class T>
inline size_t qHash(const UniquePersistentIdProperties<T>& key, size_t seed = 0) noexcept
{
    return ::qHash(key.text(), seed);
}

// The key text by which KeyedMatch pairs members of a kind matched by persistent identifier.
template <class T>
QString persistentKeyText(const T& member)
{
    return member.persistentID().toString();
}

} // namespace ui::wksp::diff
