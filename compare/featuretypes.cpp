/*
 * Matches the output and the input feature types of two network nodes separately, gathering the
 * results of both passes in the same lists; a feature type that went from output to input is
 * therefore one deletion and one addition.
 */
#include "featuretypes.h"

#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlnetworknode.h"

namespace ui::wksp::diff {

FeatureTypes::FeatureTypes(const TLNetworkNode& before, const TLNetworkNode& after) : before_(&before), after_(&after)
{
    compareLists(before.featureTypes(TLObjProps::OutputPort), after.featureTypes(TLObjProps::OutputPort));
    compareLists(before.featureTypes(TLObjProps::InputPort), after.featureTypes(TLObjProps::InputPort));
}

void FeatureTypes::compareLists(const QList<TLFeatureType*>& before, const QList<TLFeatureType*>& after)
{
    // KeyedMatch sorts by name within one pass, so the lists are ordered within outputs and within
    // inputs, not overall.
    const KeyedMatch<TLFeatureType> match(before, after, persistentKeyText<TLFeatureType>,
                                          [](const TLFeatureType& f) { return f.name(); });
    for (const auto& [b, a] : match.pairs()) {
        Attributes attributes(*b, *a);
        if (attributes.count(kAllChanges) > 0) {
            ModifiedFeatureTypeProperties p;
            p.attributes = std::move(attributes);
            modified_.append({std::cref(*b), std::cref(*a), std::move(p)});
        }
    }
    match.appendDeleted(deleted_);
    match.appendAdded(added_);
}

} // namespace ui::wksp::diff
