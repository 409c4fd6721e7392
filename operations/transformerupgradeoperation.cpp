#include "operations/transformerupgradeoperation.h"

#include "catalogue/transformercfg.h"
#include "catalogue/transformermgr.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "log/zyvnotbuilt.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlmodelerror.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/transformernodemgr.h"

TransformerUpgradeOperation::TransformerUpgradeOperation(TLTransformerNode* node, MappingCallback mapping)
    : TLRecordedOperation(*node->document()->parent()), doc_(node->document()), nodeId_(node->id()),
      before_(node->transformerCfg()->clone()), mapping_(std::move(mapping))
{
    node->setOldTransformerCfg(node->transformerCfg());
    std::unique_ptr<TransformerCfg> prepared = node->transformerCfg()->clone();
    prepared->prepareForUpgrade();
    std::unique_ptr<TransformerCfg> newer =
        TransformerMgr::instance().getTransformerCopy(prepared->upgradeTransformerName(), ITransformerMgr::NEWEST_VERSION);
    if (!newer)
        return; // nothing newer: the first do only finishes the ports against the same configuration
    newer->setLastEditBuild(prepared->lastEditBuild());
    node->setTransformerCfg(std::move(newer), false, false);
    node->transformerCfg()->takeOverSettings(*prepared);
    // Inputs that became optional follow whether they are connected.
    const QStringList optionalBefore = prepared->getOptionalInputTags();
    const QStringList optionalNow = node->transformerCfg()->getOptionalInputTags();
    for (TLFeatureType* input : node->featureTypes(TLObjProps::InputPort))
        if (!optionalBefore.contains(input->name()) && optionalNow.contains(input->name()) && input->port())
            node->updatePortConnectedParameter(input->port(), false);
    renameTransformer(node, prepared.get());
    upgraded_ = true;
}

TransformerUpgradeOperation::TransformerUpgradeOperation(TLTransformerNode* node, MappingCallback mapping,
                                                         const TransformerCfg* previous)
    : TLRecordedOperation(*node->document()->parent()), doc_(node->document()), nodeId_(node->id()),
      before_(previous ? previous->clone() : nullptr), mapping_(std::move(mapping)), upgraded_(previous != nullptr)
{ }

TransformerUpgradeOperation::~TransformerUpgradeOperation() = default;

void TransformerUpgradeOperation::renameTransformer(TLTransformerNode* node, const TransformerCfg* oldConfiguration)
{
    const QString oldType = oldConfiguration->getTypeName();
    const QString newType = node->transformerCfg()->getTypeName();
    if (oldType == newType)
        return;
    const QString id = oldConfiguration->getIdentifier();
    QString renamed;
    const QString prefix = oldType.toLower() + QLatin1Char('_');
    if (id.compare(oldType, Qt::CaseInsensitive) == 0)
        renamed = newType;
    else if (id.toLower().startsWith(prefix))
        renamed = newType + QLatin1Char('_') + id.mid(prefix.size());
    if (renamed.isEmpty())
        return;
    if (TLDoc* doc = node->document())
        renamed = doc->transformerNodeMgr()->uniqueName(renamed);
    node->transformerCfg()->setIdentifier(renamed);
}

void TransformerUpgradeOperation::handleChangedPorts(TLTransformerNode* node)
{
    TLUpgradeFeatureTypeMapping renames;
    const TransformerCfg* now = node->transformerCfg();
    for (const bool input : {true, false}) {
        const TLObjProps::PortType side = input ? TLObjProps::InputPort : TLObjProps::OutputPort;
        const QStringList tags = input ? now->getInputTags() : now->getOutputTags();
        const QMap<QString, QStringList> renamed =
            before_ ? now->renamedPorts(*before_, input) : QMap<QString, QStringList>();
        for (TLFeatureType* featureType : node->featureTypes(side)) {
            if (tags.contains(featureType->name()) || tags.isEmpty())
                continue;
            const QString target = renamed.value(featureType->name()).value(0);
            if (!target.isEmpty() && tags.contains(target) && !node->featureType(target, side)) {
                (input ? renames.inputs : renames.outputs).insert(featureType->name(), target);
                featureType->setName(target); // keeps its links
            } else if (!node->dynamicInputParameter().isEmpty() && input) {
                continue; // inputs described by a parameter follow that parameter
            } else {
                node->removeFeatureType(featureType); // with its links
            }
        }
        int index = 0;
        for (const QString& tag : tags) {
            if (!node->featureType(tag, side))
                node->addFeatureType(tag, side, index);
            ++index;
        }
    }
    if (mapping_ && (!renames.inputs.isEmpty() || !renames.outputs.isEmpty()))
        mapping_(node->id(), renames);
}

bool TransformerUpgradeOperation::record()
{
    const QList<TLDoc*> documents = superDoc().documents();
    if (!documents.contains(doc_))
        throw TLModelError(QStringLiteral("The transformer's document no longer exists."));
    auto* node = doc_->requireObject<TLTransformerNode>(nodeId_);
    if (upgraded_ && before_) {
        // The configuration changed before the step ran: record it so that the step counts and replays it.
        std::shared_ptr<const TransformerCfg> older(before_->clone());
        std::shared_ptr<const TransformerCfg> newer(node->transformerCfg()->clone());
        TLDoc* doc = doc_;
        const TLObjectID id = nodeId_;
        auto put = [doc, id](const std::shared_ptr<const TransformerCfg>& cfg) {
            if (auto* t = dynamic_cast<TLTransformerNode*>(doc->nodeWithID(id)))
                t->setTransformerCfg(cfg->clone(), false, true);
        };
        superDoc().recordChange([put, older] { put(older); }, [put, newer] { put(newer); });
    }
    node->propagateTransformerCfgChanges();
    handleChangedPorts(node);
    return true;
}

TLSuperDocCompoundOperation* composeSingleTransformerUpgradeOperation(TLSuperDoc& superDoc, TLTransformerNode* node,
                                                                      const TransformerCfg* previous)
{
    // A transformer inside a custom transformer may change what the containers around it expose; the
    // steps that restore that are not built yet.
    if (dynamic_cast<TLSubDoc*>(node->document()))
        ZYV_NOT_BUILT("restoring the feature types containers expose around an upgraded transformer");
    auto* compound = new TLSuperDocCompoundOperation(superDoc);
    if (previous)
        compound->addOperation(new TransformerUpgradeOperation(node, {}, previous));
    else
        compound->addOperation(new TransformerUpgradeOperation(node, {}));
    return compound;
}
