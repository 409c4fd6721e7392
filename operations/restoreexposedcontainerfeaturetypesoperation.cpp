/*
 * Records the feature type settings of the collapsed containers around some transformers and puts
 * them back once those transformers have been upgraded. getOperations() makes two operations over
 * the same saved settings and one shared mapping: one restores on do, the other on undo. The
 * mapping starts empty and is filled through the callback, so renames must be reported before the
 * restore that should use them. Containers are kept by id and looked up at restore time.
 */
#include "operations/restoreexposedcontainerfeaturetypesoperation.h"

#include "wsmodel/tlcontainernode.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tltransformernode.h"

#include <QSet>

#include <algorithm>

namespace {

// The containers that hold the object, innermost first: a container held by more of the others lies
// deeper.
QList<TLContainerNode*> enclosingContainers(const TLObject* object, const QList<TLContainerNode*>& containers)
{
    // The containers holding the object, then those holding them, until no more are found.
    QList<TLContainerNode*> holding;
    // Each container found joins this list, so the search climbs outwards from the object. One
    // already found is skipped, so the loop ends after the first pass that adds nothing.
    QList<const TLObject*> held{object};
    for (bool grew = true; grew;) {
        grew = false;
        for (TLContainerNode* container : containers) {
            if (holding.contains(container))
                continue;
            const QList<TLObject*> contents = container->containedObjects();
            // The cast only matches the element type of the list; the pointer is compared, not
            // written through.
            if (std::any_of(held.cbegin(), held.cend(),
                            [&contents](const TLObject* o) { return contents.contains(const_cast<TLObject*>(o)); })) {
                holding.append(container);
                held.append(container);
                grew = true;
            }
        }
    }
    // Deeper: held by more of the others.
    auto depth = [&holding](TLContainerNode* container) {
        return std::count_if(holding.cbegin(), holding.cend(), [container](TLContainerNode* other) {
            return other != container && other->containedObjects().contains(static_cast<TLObject*>(container));
        });
    };
    // With A holding B and B holding the object, B has depth 1 and A depth 0, so B comes first.
    // Equal depths keep the order in which they were found.
    std::stable_sort(holding.begin(), holding.end(),
                     [&depth](TLContainerNode* a, TLContainerNode* b) { return depth(a) > depth(b); });
    return holding;
}

} // namespace

RestoreExposedContainerFeatureTypesOperation::RestoreExposedContainerFeatureTypesOperation(
    TLSuperDoc& doc, bool restoreOnDo, const SavedInfos& savedInfos, const ContainerDocs& containerDocs,
    std::shared_ptr<Mapping> mapping)
    : TLSuperDocOperation(doc), restoreOnDo_(restoreOnDo), savedInfos_(savedInfos), containerDocs_(containerDocs),
      mapping_(std::move(mapping))
{ }

RestoreExposedContainerFeatureTypesOperation::~RestoreExposedContainerFeatureTypesOperation() = default;

RestoreExposedContainerFeatureTypesOperation::Operations
RestoreExposedContainerFeatureTypesOperation::getOperations(TLSuperDoc& doc,
                                                            const std::vector<TLTransformerNode*>& transformers)
{
    auto mapping = std::make_shared<Mapping>();
    SavedInfos savedInfos;
    ContainerDocs containerDocs;
    QSet<const TLContainerNode*> seen;
    for (TLTransformerNode* transformer : transformers) {
        if (!transformer || !transformer->document() || !transformer->inCollapsedContainer())
            continue;
        SavedInfos own;
        for (TLContainerNode* container :
             enclosingContainers(transformer, transformer->document()->containerNodes())) {
            // A container around several of the transformers is recorded once, at the first of
            // them.
            if (!container->isCollapsed() || seen.contains(container))
                continue;
            TLContainerSavedFeatureTypeInfo info;
            info.setFromContainer(*container);
            if (!info.savedFeatureTypes().isEmpty())
                own.emplace(container->id(), info);
            seen.insert(container);
        }
        // Both maps receive the same ids, so restore() can find the document of each saved
        // container.
        for (auto& [id, info] : own) {
            savedInfos.emplace(id, info);
            containerDocs.emplace(id, transformer->document());
        }
    }
    Operations operations;
    // This one acts on do, when the upgrade has already run.
    operations.afterUpgrade =
        std::make_unique<RestoreExposedContainerFeatureTypesOperation>(doc, true, savedInfos, containerDocs, mapping);
    // This one acts on undo. Undone in reverse order, it comes after the upgrade has been taken
    // back, when the former feature types are there to receive their settings.
    operations.beforeUpgrade =
        std::make_unique<RestoreExposedContainerFeatureTypesOperation>(doc, false, savedInfos, containerDocs, mapping);
    // The callback holds the mapping by shared pointer, so it may outlive this call and still fill
    // the map both operations read. A second report for the same transformer replaces the first.
    operations.mappingCallback = [mapping](unsigned long long transformer, const FTMappingPair& renames) {
        mapping->insert(transformer, renames);
    };
    return operations;
}

void RestoreExposedContainerFeatureTypesOperation::restore(const Mapping& mapping, bool backToSavedNames) const
{
    for (const auto& [id, info] : savedInfos_) {
        const auto doc = containerDocs_.find(id);
        if (doc == containerDocs_.end() || !doc->second)
            continue;
        auto* container = dynamic_cast<TLContainerNode*>(doc->second->objectWithID(id));
        if (!container)
            continue; // gone since, or no container any more
        container->rebuildPortAliases();
        // The container's feature types carry the names of the transformers' feature types inside it:
        // the renames of those transformers apply to it.
        QHash<unsigned long long, FTMappingPair> byContainer;
        // The entry is created even when no transformer inside was renamed, so the container is
        // then applied with empty renames.
        FTMappingPair& renames = byContainer[container->id()];
        for (auto it = mapping.cbegin(); it != mapping.cend(); ++it) {
            const TLObject* transformer = doc->second->objectWithID(it.key());
            // Only transformers inside this container count: the renames of transformer 5 in
            // container 9 end up under key 9, and those of a transformer elsewhere are passed
            // over.
            if (!transformer || !container->containedObjects().contains(const_cast<TLObject*>(transformer)))
                continue;
            renames.inputs.insert(it.value().inputs);
            renames.outputs.insert(it.value().outputs);
        }
        info.applyToContainerNode(container, byContainer, backToSavedNames);
    }
}

void RestoreExposedContainerFeatureTypesOperation::doOperation()
{
    // The operation made for undo does nothing here, so running both restores once in each
    // direction.
    if (restoreOnDo_)
        restore(*mapping_);
}

void RestoreExposedContainerFeatureTypesOperation::undoOperation()
{
    // The saved settings as they were: container feature types renamed after the upgrade take their
    // saved names again.
    if (!restoreOnDo_)
        restore(*mapping_, true);
}

#include "moc_restoreexposedcontainerfeaturetypesoperation.cpp"
