/*
 * Sorts the transformers of two lists into identical, modified, deleted and added, all within the
 * constructor. Transformers go in stages: first the properties that need no run order, then the
 * ordersReady callback, then the run-order positions, and last the filing of each pair, because
 * whether a pair moved is decided over all pairs together. Junction pairs are filed one by one on
 * their enabled state. The public compare methods append a single pair to the same lists.
 */
#include "transformers.h"

#include "catalogue/transformercfg.h"
#include "params/modelform.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tltransformernode.h"

namespace ui::wksp::diff {

namespace {

// The version of a transformer's configuration and its parameter form, as the comparison reads
// them: the form is the configuration's (definitions and values), kept by the node.
int tcVersion(const TLTransformerNode& node)
{
    return node.transformerCfg()->getVersion();
}

const ui::param::model::Form& tcForm(const TLTransformerNode& node)
{
    return node.diffForm();
}

// The run order of a pair, -1 on a side without a document.
RunTimeOrder tcOrder(const TLTransformerNode& before, const TLTransformerNode& after)
{
    // One missing document gives -1 on both sides, so a real position is never set against a
    // placeholder.
    if (!before.document() || !after.document())
        return RunTimeOrder{-1, -1};
    return RunTimeOrder{before.document()->transformerRunTimeOrder(before.persistentID().toString()),
                        after.document()->transformerRunTimeOrder(after.persistentID().toString())};
}

// Everything a transformer pair is compared on except its run order.
ModifiedTransformerProperties tcPropertiesBesideOrder(const TLTransformerNode& before, const TLTransformerNode& after)
{
    ModifiedTransformerProperties p;
    const int vb = tcVersion(before), va = tcVersion(after);
    if (vb != va)
        p.version = std::make_pair(vb, va);
    if (!ownersHoldSameParameters(before, after)) {
        auto parameters = Parameters<ModifiedParameterProperties>::compare(tcForm(before), tcForm(after), false, false,
                                                                           QString(), QString(), {}, {});
        // A result without changes is dropped: hasChanges only asks whether the optional is set,
        // so storing it would turn an unchanged pair into a modified one.
        if (parameters.changeCount() > 0)
            p.parameters = std::move(parameters);
    }
    if (before.isEnabled() != after.isEnabled())
        p.enabled = std::make_pair(before.isEnabled(), after.isEnabled());
    return p;
}

} // namespace

template <class P>
TransformersT<P>::TransformersT(const QList<TLTransformerNode*>& before, const QList<TLTransformerNode*>& after,
                                const std::function<void()>& ordersReady)
{
    const KeyedMatch<TLTransformerNode> match(before, after, persistentKeyText<TLTransformerNode>,
                                              [](const TLTransformerNode& t) { return t.name(); });
    if constexpr (std::is_same_v<P, ModifiedTransformerProperties>) {
        // What needs no run order is compared first, so that orders made in the background have
        // the longest time to be ready.
        std::vector<ModifiedTransformerProperties> properties;
        // properties, orders and moved run parallel to match.pairs(): index i means the same pair
        // in each, so no pair may be skipped while filling them.
        properties.reserve(match.pairs().size());
        for (const auto& [b, a] : match.pairs())
            properties.push_back(tcPropertiesBesideOrder(*b, *a));
        if (ordersReady)
            ordersReady();
        std::vector<RunTimeOrder> orders;
        orders.reserve(match.pairs().size());
        for (const auto& [b, a] : match.pairs())
            orders.push_back(tcOrder(*b, *a));
        const std::vector<bool> moved = runTimeOrderMoved(orders);
        // Unmoved pairs are stored too, as false, so that compareTransformerProperties can tell a
        // pair judged unmoved from one without an entry.
        for (std::size_t i = 0; i < moved.size(); ++i)
            orderMoved_.insert(match.pairs()[i].first, moved[i]);
        for (std::size_t i = 0; i < match.pairs().size(); ++i) {
            const auto& [b, a] = match.pairs()[i];
            ModifiedTransformerProperties& p = properties[i];
            // A pair lacking a document took part as {-1, -1} to keep the indexes aligned, but it
            // must not report a run order.
            if (b->document() && a->document() && moved[i])
                p.runTimeOrder = orders[i];
            if (p.hasChanges())
                modified_.append({std::cref(*b), std::cref(*a), std::move(p)});
            else
                identical_.append({std::cref(*b), std::cref(*a)});
        }
    } else {
        // Junctions read no run order, yet a given callback still runs once, as it does for
        // transformers.
        if (ordersReady)
            ordersReady();
        for (const auto& [b, a] : match.pairs())
            compareJunctionProperties(*b, *a);
    }
    match.appendDeleted(deleted_);
    match.appendAdded(added_);
}

template <class P>
void TransformersT<P>::compareTransformerProperties(const TLTransformerNode& before, const TLTransformerNode& after)
{
    if constexpr (std::is_same_v<P, ModifiedTransformerProperties>) {
        ModifiedTransformerProperties p = tcPropertiesBesideOrder(before, after);
        if (before.document() && after.document()) {
            const RunTimeOrder order = tcOrder(before, after);
            auto it = orderMoved_.constFind(&before);
            // The stored verdict wins over the raw positions: with positions 3 and 4 and a stored
            // false nothing is reported, while a pair without an entry reports {3, 4}.
            if (it != orderMoved_.constEnd() ? it.value() : order.before != order.after)
                p.runTimeOrder = order;
        }
        if (p.hasChanges())
            modified_.append({std::cref(before), std::cref(after), std::move(p)});
        else
            identical_.append({std::cref(before), std::cref(after)});
    }
}

template <class P>
void TransformersT<P>::compareJunctionProperties(const TLTransformerNode& before, const TLTransformerNode& after)
{
    if constexpr (std::is_same_v<P, ModifiedJunctionProperties>) {
        if (before.isEnabled() == after.isEnabled()) {
            identical_.append({std::cref(before), std::cref(after)});
        } else {
            ModifiedJunctionProperties p;
            p.enabled = std::make_pair(before.isEnabled(), after.isEnabled());
            modified_.append({std::cref(before), std::cref(after), p});
        }
    }
}

// The template bodies live in this source file, so a further property type needs its own
// instantiation here or its users fail to link.
template class TransformersT<ModifiedTransformerProperties>;
template class TransformersT<ModifiedJunctionProperties>;

} // namespace ui::wksp::diff
