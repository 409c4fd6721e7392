/*
 * Takes a snapshot of feature type names and sides, checks it against link order and later puts it
 * back on a container. The snapshot holds copies, not pointers, so it outlives the feature types
 * it was taken from. Inputs must come before outputs in it, as setFromContainer arranges, because
 * the order check splits the list by a count.
 */
#include "tlcontainersavedfeaturetypeinfo.h"

#include "tlfeatlink.h"
#include "tlfeatport.h"
#include "tlfeaturetype.h"

void TLContainerSavedFeatureTypeInfo::setSavedFeatureTypes(const QList<TLFeatureType*>& featureTypes)
{
    saved_.clear();
    for (const TLFeatureType* ft : featureTypes)
        if (ft)
            saved_.append({ft->name(), ft->inputOutput()});
}

void TLContainerSavedFeatureTypeInfo::setFromContainer(const TLContainerNode& container)
{
    setSavedFeatureTypes(container.featureTypes(TLObjProps::InputPort)
                         + container.featureTypes(TLObjProps::OutputPort));
}

void TLContainerSavedFeatureTypeInfo::determineWhetherFeatureTypesAreInDefaultOrder(
    const TLContainerNode::ExternalLinks& links, int inputCount)
{
    // The names of the feature types at the container's ports, in the order the links reach them.
    auto linkOrder = [](const QList<TLFeatLink*>& list, bool toEnd) {
        QStringList names;
        for (const TLFeatLink* link : list) {
            const TLFeatPort* port = toEnd ? link->toPort() : link->fromPort();
            const TLFeatureType* ft = port ? port->featureType() : nullptr;
            // A feature type reached by several links counts once, at its first link.
            if (ft && !names.contains(ft->name()))
                names.append(ft->name());
        }
        return names;
    };
    auto savedOrder = [this](int from, int to) {
        QStringList names;
        for (int i = from; i < to && i < saved_.size(); ++i)
            names.append(saved_[i].name);
        return names;
    };
    // The count is clamped to the list's length, so one that is too large leaves no outputs.
    const int split = qBound(0, inputCount, int(saved_.size()));
    const QStringList ins = savedOrder(0, split);
    const QStringList outs = savedOrder(split, int(saved_.size()));
    // Only the feature types with links count; those without keep their place.
    auto sameOrder = [](const QStringList& saved, const QStringList& linked) {
        // Both lists are cut to the names they share. Saved A, B, C with links reaching C, then A
        // gives A, C against C, A, so the order is not the default; B plays no part.
        QStringList kept;
        for (const QString& name : saved)
            if (linked.contains(name))
                kept.append(name);
        QStringList expected;
        for (const QString& name : linked)
            if (saved.contains(name))
                expected.append(name);
        return kept == expected;
    };
    inputsInDefaultOrder_ = sameOrder(ins, linkOrder(links.entering, true));
    outputsInDefaultOrder_ = sameOrder(outs, linkOrder(links.leaving, false));
}

void TLContainerSavedFeatureTypeInfo::applyToContainerNode(
    TLContainerNode* container, const QHash<unsigned long long, FTMappingPair>& mapping, bool backToSavedNames) const
{
    if (!container)
        return;
    // An id without an entry gives empty maps, and each name then stands for itself.
    const FTMappingPair renames = mapping.value(container->id());
    for (TLObjProps::PortType side : {TLObjProps::InputPort, TLObjProps::OutputPort}) {
        const QMap<QString, QString>& map = side == TLObjProps::InputPort ? renames.inputs : renames.outputs;
        int index = 0;
        for (const SavedFeatureType& s : saved_) {
            if (s.side != side)
                continue;
            // With A renamed to X, wanted is X and other is A; backToSavedNames swaps the two.
            const QString renamed = map.value(s.name, s.name);
            const QString wanted = backToSavedNames ? s.name : renamed;
            const QString other = backToSavedNames ? renamed : s.name;
            TLFeatureType* ft = container->featureType(wanted, side);
            if (!ft && other != wanted) {
                // The container's feature type still carries the name from before (after) the rename.
                ft = container->featureType(other, side);
                if (ft)
                    ft->setName(wanted);
            }
            if (!ft)
                continue;
            // The index grows only for feature types that were found, so missing ones leave no
            // gap.
            container->moveFeatureTypeTo(ft, index);
            ++index;
        }
    }
}
