// Replaces a transformer's configuration by a newer one as one undoable step and keeps its links and
// name in order: ports the new version renamed keep their links under the new name, ports it added
// appear, ports it dropped go with their links, and a name that followed the old type follows the new
// one. Built without a configuration it upgrades the node at once (fetching the newest version of the
// upgrade target); built with the configuration from before, it records an upgrade the caller already
// made. The first do finishes the ports; what it changes is recorded, so undo and redo replay it
// exactly.
#pragma once

#include "operations/tlrecordedoperation.h"
#include "wsmodel/tlcontainersavedfeaturetypeinfo.h"
#include "wsmodel/tltransformernode.h"

#include <QMap>
#include <QString>

#include <functional>
#include <memory>

class TLSuperDocCompoundOperation;
class TransformerCfg;

// Feature types renamed by an upgrade: input renames, then output renames, old name to new.
using TLUpgradeFeatureTypeMapping = TLContainerSavedFeatureTypeInfo::FTMappingPair;

class TransformerUpgradeOperation : public TLRecordedOperation
{
public:
    using MappingCallback = std::function<void(unsigned long long, const TLUpgradeFeatureTypeMapping&)>;

    // Upgrades the node now.
    TransformerUpgradeOperation(TLTransformerNode* node, MappingCallback mapping);
    // Records the upgrade of a node whose configuration the caller already replaced.
    TransformerUpgradeOperation(TLTransformerNode* node, MappingCallback mapping, const TransformerCfg* previous);
    ~TransformerUpgradeOperation() override;

    bool affectsCacheState() const override { return true; }

    // Whether the constructor found a newer version to upgrade to (or was given the configuration before).
    bool upgraded() const { return upgraded_; }
    const TransformerCfg* previousConfiguration() const { return before_.get(); }

    // The instance name after a type change: the new type for a name that was the old type (any case),
    // the new type with the same "_n" ending for a numbered default name, else unchanged; made unique.
    static void renameTransformer(TLTransformerNode* node, const TransformerCfg* oldConfiguration);

protected:
    bool record() override;

private:
    void handleChangedPorts(TLTransformerNode* node);

    TLDoc* doc_ = nullptr;
    TLObjectID nodeId_ = 0;
    std::unique_ptr<TransformerCfg> before_;
    MappingCallback mapping_;
    bool upgraded_ = false;
};

// One transformer's upgrade as a step of its own: the step that restores what containers around it
// expose, the upgrade (first form without `previous`, second with it) and the restore after it.
TLSuperDocCompoundOperation* composeSingleTransformerUpgradeOperation(TLSuperDoc& superDoc, TLTransformerNode* node,
                                                                      const TransformerCfg* previous);
