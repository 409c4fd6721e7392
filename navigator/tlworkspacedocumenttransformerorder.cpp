#include "tlworkspacedocumenttransformerorder.h"

#include "uicore/naturalsort.h"
#include "uicore/naturalsortkey.h"
#include "wsmodel/tltransformernode.h"

#include <QHash>

#include <algorithm>
#include <iterator>

QList<TLTransformerNode*> TLWorkspaceDocumentTransformerOrder::sorted(const QList<TLTransformerNode*>& nodes)
{
    // The nodes not yet found in the order, by id.
    QHash<unsigned long long, TLTransformerNode*> pending;
    pending.reserve(nodes.size());
    for (TLTransformerNode* node : nodes)
        pending.insert(node->id(), node);

    // An entry stays when its id still names the same node under the same name (the node pointer is
    // compared before it is followed: an entry of a deleted node is never read through).
    auto kept = std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        const auto it = pending.constFind(entry.id);
        if (it == pending.cend() || it.value() != entry.node || entry.node->name() != entry.name)
            return true;
        pending.erase(it);
        return false;
    });
    entries_.erase(kept, entries_.end());

    lastKeysBuilt_ = int(pending.size());
    if (!pending.isEmpty()) {
        // The newcomers sorted through keys (each name read once), then merged with the entries kept,
        // which compare by name directly: a merge compares each entry once at most.
        struct Keyed
        {
            ui::core::NaturalSortKey key;
            Entry entry;
        };
        std::vector<Keyed> keyed;
        keyed.reserve(size_t(pending.size()));
        for (auto it = pending.cbegin(); it != pending.cend(); ++it) {
            const QString name = it.value()->name();
            keyed.push_back(Keyed{ui::core::NaturalSortKey(name), Entry{name, it.key(), it.value()}});
        }
        std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
            const int c = a.key.compare(b.key);
            return c != 0 ? c < 0 : a.entry.id < b.entry.id;
        });
        std::vector<Entry> fresh;
        fresh.reserve(keyed.size());
        for (Keyed& k : keyed)
            fresh.push_back(std::move(k.entry));
        if (entries_.empty()) {
            entries_ = std::move(fresh);
        } else {
            std::vector<Entry> merged;
            merged.reserve(entries_.size() + fresh.size());
            std::merge(std::make_move_iterator(entries_.begin()), std::make_move_iterator(entries_.end()),
                       std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()),
                       std::back_inserter(merged), [](const Entry& a, const Entry& b) {
                           const int c = ui::core::naturalCompare(a.name, b.name);
                           return c != 0 ? c < 0 : a.id < b.id;
                       });
            entries_ = std::move(merged);
        }
    }

    QList<TLTransformerNode*> result;
    result.reserve(qsizetype(entries_.size()));
    for (const Entry& entry : entries_)
        result.append(entry.node);
    return result;
}
