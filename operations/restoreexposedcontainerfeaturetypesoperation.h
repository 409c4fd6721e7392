// Keeps the feature types that collapsed containers show for the transformers inside them in step with
// an upgrade. A pair of steps goes around the upgrade: before it, a step that on undo puts back the
// containers' feature-type order as it was; after it, a step that on do (and redo) puts it back with
// the names the upgrade renamed translated. The upgrade reports its renames through the callback.
#pragma once

#include "wsmodel/tlcontainersavedfeaturetypeinfo.h"
#include "wsmodel/tlsuperdocoperation.h"

#include <QHash>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class TLDoc;
class TLTransformerNode;

class RestoreExposedContainerFeatureTypesOperation : public TLSuperDocOperation
{
    Q_OBJECT
public:
    using FTMappingPair = TLContainerSavedFeatureTypeInfo::FTMappingPair;
    // Transformer id to the renames its upgrade made.
    using Mapping = QHash<unsigned long long, FTMappingPair>;
    using SavedInfos = std::unordered_map<unsigned long long, TLContainerSavedFeatureTypeInfo>;
    using ContainerDocs = std::unordered_map<unsigned long long, TLDoc*>;

    // The two steps and the callback that collects the renames; whatever is still held is deleted with it.
    struct Operations
    {
        std::unique_ptr<RestoreExposedContainerFeatureTypesOperation> afterUpgrade;
        std::unique_ptr<RestoreExposedContainerFeatureTypesOperation> beforeUpgrade;
        std::function<void(unsigned long long, const FTMappingPair&)> mappingCallback;
    };

    RestoreExposedContainerFeatureTypesOperation(TLSuperDoc& doc, bool restoreOnDo, const SavedInfos& savedInfos,
                                                 const ContainerDocs& containerDocs, std::shared_ptr<Mapping> mapping);
    ~RestoreExposedContainerFeatureTypesOperation() override;

    // Snapshots the collapsed containers around the transformers (each container once, innermost first
    // for each transformer; containers showing no feature types are left out).
    static Operations getOperations(TLSuperDoc& doc, const std::vector<TLTransformerNode*>& transformers);

    void doOperation() override;
    void undoOperation() override;

    bool restoresOnDo() const { return restoreOnDo_; }
    const SavedInfos& savedInfos() const { return savedInfos_; }

private:
    // backToSavedNames: container feature types renamed after the upgrade take their saved names again.
    void restore(const Mapping& mapping, bool backToSavedNames = false) const;

    bool restoreOnDo_ = false;
    SavedInfos savedInfos_;
    ContainerDocs containerDocs_;
    std::shared_ptr<Mapping> mapping_;
};
