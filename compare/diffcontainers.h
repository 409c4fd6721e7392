// The shared vocabulary of the workspace comparison: the change-type bits, the lists every
// comparison set is made of, the run-time order pair, and pairing of two member lists by key.
// Members are referenced, never copied: they belong to the two compared documents, which outlive
// every comparison built from them.
#pragma once

#include "toolkit/enumbitmask.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

class TLNetworkNode;

namespace ui::wksp::diff {

enum class Type : unsigned char { Deleted = 1, Modified = 2, Added = 4, Identical = 8 };
using TypeMask = vxk::EnumBitMask<Type>;

// Deleted, modified and added: every change, never the identical members.
inline constexpr TypeMask kAllChanges{Type::Deleted, Type::Modified, Type::Added};

// One member present on one side only.
template <class T>
struct AddDeleteChange
{
    std::reference_wrapper<const T> member;
    const T& get() const { return member.get(); }
};

template <class T>
using Added = QList<AddDeleteChange<T>>;
template <class T>
using Deleted = QList<AddDeleteChange<T>>;

template <class T>
struct IdenticalPair
{
    std::reference_wrapper<const T> before;
    std::reference_wrapper<const T> after;
};
template <class T>
using Identical = QList<IdenticalPair<T>>;

// A member present on both sides whose compared properties differ, with the record of the
// differences.
template <class T, class P>
struct ModifyChange
{
    std::reference_wrapper<const T> before;
    std::reference_wrapper<const T> after;
    P properties;
};
template <class T, class P>
using Modified = QList<ModifyChange<T, P>>;

// The positions of one member in the run order of its own document, before then after.
struct RunTimeOrder
{
    int before = -1;
    int after = -1;
    bool operator==(const RunTimeOrder&) const = default;
};

// Which members changed their place in the run order. `orders` holds, per matched pair, its
// position in the run order of each side. Positions shift for every member that follows an
// added or deleted one, so a pair counts as moved only when it leaves the longest sequence of
// pairs whose relative order both sides share; a pair with an unknown position (-1) on either
// side counts as moved when the two positions differ.
inline std::vector<bool> runTimeOrderMoved(const std::vector<RunTimeOrder>& orders)
{
    const std::size_t n = orders.size();
    std::vector<bool> moved(n, false);
    std::vector<std::size_t> known;
    for (std::size_t i = 0; i < n; ++i) {
        if (orders[i].before < 0 || orders[i].after < 0)
            moved[i] = orders[i].before != orders[i].after;
        else
            known.push_back(i);
    }
    std::stable_sort(known.begin(), known.end(),
                     [&](std::size_t x, std::size_t y) { return orders[x].before < orders[y].before; });
    // Longest strictly increasing run of after-positions (patience sorting with back links).
    std::vector<std::size_t> tails; // index into `known` of the last element of each length
    std::vector<std::ptrdiff_t> previous(known.size(), -1);
    for (std::size_t k = 0; k < known.size(); ++k) {
        const int value = orders[known[k]].after;
        auto it = std::lower_bound(tails.begin(), tails.end(), value,
                                   [&](std::size_t t, int v) { return orders[known[t]].after < v; });
        if (it != tails.begin())
            previous[k] = std::ptrdiff_t(*(it - 1));
        if (it == tails.end())
            tails.push_back(k);
        else
            *it = k;
    }
    std::vector<bool> kept(known.size(), false);
    for (std::ptrdiff_t k = tails.empty() ? -1 : std::ptrdiff_t(tails.back()); k >= 0; k = previous[std::size_t(k)])
        kept[std::size_t(k)] = true;
    for (std::size_t k = 0; k < known.size(); ++k)
        if (!kept[k])
            moved[known[k]] = true;
    return moved;
}

template <class A, class B>
inline int countLists(TypeMask mask, const A& identical, const B& deleted, const B& added, qsizetype modified)
{
    int n = 0;
    if (mask.test(Type::Identical))
        n += int(identical.size());
    if (mask.test(Type::Deleted))
        n += int(deleted.size());
    if (mask.test(Type::Added))
        n += int(added.size());
    if (mask.test(Type::Modified))
        n += int(modified);
    return n;
}

// The members of a list that are canvas nodes, in list order.
template <class T>
QList<TLNetworkNode*> nodesOf(const QList<AddDeleteChange<T>>& list)
{
    QList<TLNetworkNode*> out;
    out.reserve(list.size());
    for (const auto& c : list)
        out.append(const_cast<T*>(&c.get()));
    return out;
}
template <class T, class P>
QList<TLNetworkNode*> nodesOf(const Modified<T, P>& list, bool before)
{
    QList<TLNetworkNode*> out;
    out.reserve(list.size());
    for (const auto& c : list)
        out.append(const_cast<T*>(before ? &c.before.get() : &c.after.get()));
    return out;
}

// QString::compare's order (UTF-16 code units, then length), inline: the pairing sorts tens of
// thousands of names and keys, most of which differ in their first few characters.
inline int compareTexts(const QString& a, const QString& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    const QChar* x = a.constData();
    const QChar* y = b.constData();
    for (qsizetype i = 0; i < n; ++i)
        if (x[i] != y[i])
            return x[i].unicode() < y[i].unicode() ? -1 : 1;
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Pairs the members of two lists by key.
//
// Members are matched by key, never by position: a renamed member, or two members of one name,
// keep their own partners. The pairs come in the order of the before side's members sorted by
// `order` text (ties broken by key, then by list order); deleted members in the same order on
// the before side, added ones on the after side. When one side holds several members of a key
// (two readers of one dataset), they pair in list order and the surplus counts as deleted or
// added.
template <class T>
class KeyedMatch
{
public:
    using KeyFn = std::function<QString(const T&)>;

    KeyedMatch(const QList<T*>& before, const QList<T*>& after, const KeyFn& key, const KeyFn& order)
    {
        struct Entry
        {
            T* member;
            QString key;
            QString order;
            qsizetype index;
        };
        // Each text is compared once per step of the sort (three-way), not twice, and the sort
        // moves positions rather than entries.
        const auto less = [](const Entry& a, const Entry& b) {
            if (const int c = compareTexts(a.order, b.order))
                return c < 0;
            if (const int c = compareTexts(a.key, b.key))
                return c < 0;
            return a.index < b.index;
        };
        auto entries = [&](const QList<T*>& list, bool sorted) {
            std::vector<Entry> made;
            made.reserve(size_t(list.size()));
            for (qsizetype i = 0; i < list.size(); ++i)
                if (list[i])
                    made.push_back(Entry{list[i], key(*list[i]), order(*list[i]), i});
            if (!sorted)
                return made;
            std::vector<std::uint32_t> rank(made.size());
            for (std::size_t i = 0; i < made.size(); ++i)
                rank[i] = std::uint32_t(i);
            std::sort(rank.begin(), rank.end(),
                      [&made, &less](std::uint32_t x, std::uint32_t y) { return less(made[x], made[y]); });
            std::vector<Entry> out;
            out.reserve(made.size());
            for (std::uint32_t r : rank)
                out.push_back(std::move(made[r]));
            return out;
        };
        // Pairs come in the before side's sorted order; the after side is needed in sorted order
        // only for its unpaired (added) members, so only those are sorted.
        const std::vector<Entry> b = entries(before, true);
        const std::vector<Entry> a = entries(after, false);

        // The positions in `a` of the after members of each key, in list order.
        QHash<QString, std::vector<std::size_t>> afterByKey;
        afterByKey.reserve(qsizetype(a.size()));
        for (std::size_t i = 0; i < a.size(); ++i)
            afterByKey[a[i].key].push_back(i);
        for (auto it = afterByKey.begin(); it != afterByKey.end(); ++it)
            if (it->size() > 1)
                std::sort(it->begin(), it->end(),
                          [&a](std::size_t x, std::size_t y) { return a[x].index < a[y].index; });

        // Before members of one key pair in list order too: walk them in that order to assign
        // partners, then report the pairs in sorted order.
        std::vector<std::size_t> byIndex(b.size());
        for (std::size_t i = 0; i < b.size(); ++i)
            byIndex[i] = i;
        std::sort(byIndex.begin(), byIndex.end(),
                  [&b](std::size_t x, std::size_t y) { return b[x].index < b[y].index; });
        constexpr std::size_t kNone = std::size_t(-1);
        std::vector<std::size_t> partner(b.size(), kNone);
        std::vector<bool> pairedAfter(a.size(), false);
        QHash<QString, std::size_t> used;
        for (std::size_t i : byIndex) {
            auto it = afterByKey.constFind(b[i].key);
            if (it == afterByKey.constEnd())
                continue;
            std::size_t n = 0;
            if (it->size() > 1)
                n = used[b[i].key]++;
            else if (pairedAfter[it->front()])
                continue;
            if (n < it->size()) {
                partner[i] = (*it)[n];
                pairedAfter[(*it)[n]] = true;
            }
        }
        pairs_.reserve(b.size());
        for (std::size_t i = 0; i < b.size(); ++i) {
            if (partner[i] != kNone)
                pairs_.push_back({b[i].member, a[partner[i]].member});
            else
                deleted_.push_back(b[i].member);
        }
        std::vector<std::size_t> unpaired;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!pairedAfter[i])
                unpaired.push_back(i);
        std::sort(unpaired.begin(), unpaired.end(),
                  [&a, &less](std::size_t x, std::size_t y) { return less(a[x], a[y]); });
        for (std::size_t i : unpaired)
            added_.push_back(a[i].member);
    }

    const std::vector<std::pair<T*, T*>>& pairs() const { return pairs_; }
    const std::vector<T*>& deleted() const { return deleted_; }
    const std::vector<T*>& added() const { return added_; }

    template <class L>
    void appendDeleted(L& list) const
    {
        for (T* t : deleted_)
            list.append({std::cref(*t)});
    }
    template <class L>
    void appendAdded(L& list) const
    {
        for (T* t : added_)
            list.append({std::cref(*t)});
    }

private:
    std::vector<std::pair<T*, T*>> pairs_;
    std::vector<T*> deleted_;
    std::vector<T*> added_;
};

} // namespace ui::wksp::diff
