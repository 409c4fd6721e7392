/*
 * Moves a transformer to a newer configuration in two stages. The constructor swaps the
 * configuration, or takes note of a swap already made; record, run by the first do, then renames,
 * relinks, removes and adds ports to match. The earlier configuration in before_ ties the stages
 * together: record needs it for undo and for the renames the catalogue states. The composing
 * function at the end puts the upgrade between two container operations, whose mapping callback is
 * told of renamed ports.
 */
#include "operations/transformerupgradeoperation.h"

#include "catalogue/transformercfg.h"
#include "catalogue/transformermgr.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "operations/restoreexposedcontainerfeaturetypesoperation.h"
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
    // Preparation works on a second clone, so before_ keeps the configuration as it was and undo
    // does not bring back a prepared one.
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

// A null `previous` gives a step that records no configuration change: upgraded_ stays false, and
// ports are matched without the catalogue's renames.
TransformerUpgradeOperation::TransformerUpgradeOperation(TLTransformerNode* node, MappingCallback mapping,
                                                         const TransformerCfg* previous)
    : TLRecordedOperation(*node->document()->parent()), doc_(node->document()), nodeId_(node->id()),
      before_(previous ? previous->clone() : nullptr), mapping_(std::move(mapping)), upgraded_(previous != nullptr)
{ }

// Defined here because the header only declares TransformerCfg, and deleting before_ needs the
// complete type.
TransformerUpgradeOperation::~TransformerUpgradeOperation() = default;

void TransformerUpgradeOperation::renameTransformer(TLTransformerNode* node, const TransformerCfg* oldConfiguration)
{
    const QString oldType = oldConfiguration->getTypeName();
    const QString newType = node->transformerCfg()->getTypeName();
    if (oldType == newType)
        return;
    // Any ending after the prefix is kept, not just a number. From type Tester to type Filter,
    // tester_3 becomes Filter_3 and TESTER becomes Filter, while Roads matches neither form and
    // stays.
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
    TLDoc* doc = node->document();
    // Links into (out of) a feature type that goes are made again at each new feature type it maps to.
    auto relink = [doc, node](TLFeatureType* from, const QString& to, TLObjProps::PortType side) {
        // Links are copied, not moved: the old ones stay until their feature type is removed, so
        // several successors can each receive a set.
        TLFeatureType* target = node->featureType(to, side);
        if (!target)
            target = node->addFeatureType(to, side);
        if (!from->port() || !target->port())
            return;
        for (const TLFeatLink* link : from->port()->connectedFeatureLinks()) {
            TLFeatPort* other = side == TLObjProps::InputPort ? link->fromPort() : link->toPort();
            if (!other)
                continue;
            TLFeatLink* made = side == TLObjProps::InputPort ? doc->addFeatureLink(other->id(), target->port()->id())
                                                             : doc->addFeatureLink(target->port()->id(), other->id());
            if (made && !link->isEnabled())
                made->setEnabled(false);
        }
    };
    for (const bool input : {true, false}) {
        const TLObjProps::PortType side = input ? TLObjProps::InputPort : TLObjProps::OutputPort;
        const QStringList tags = input ? now->getInputTags() : now->getOutputTags();
        QMap<QString, QStringList> renamed =
            before_ ? now->renamedPorts(*before_, input) : QMap<QString, QStringList>();
        // Only renames the catalogue states are reported; the first new name of each.
        for (auto it = renamed.cbegin(); it != renamed.cend(); ++it)
            if (!it.value().isEmpty() && it.value().first() != it.key())
                (input ? renames.inputs : renames.outputs).insert(it.key(), it.value().first());
        // Without stated renames, an input's earlier names lead to its current name.
        if (input && renames.inputs.isEmpty()) {
            const QMultiHash<QString, QString> aliases = now->getInputTagAliases();
            for (auto it = aliases.cbegin(); it != aliases.cend(); ++it)
                renamed[it.value()].append(it.key());
        }
        // A side for which the new configuration lists no tags is left alone; its feature types
        // are not removed.
        if (tags.isEmpty())
            continue;
        for (TLFeatureType* featureType : node->featureTypes(side)) {
            const QString old = featureType->name();
            if (tags.contains(old))
                continue;
            // Successors found by name come first, in their given order and only if the new
            // configuration has them. Failing that, a tag that differs only in case will do, so
            // PASSED becomes Passed.
            QStringList candidates;
            for (const QString& name : renamed.value(old))
                if (tags.contains(name) && !candidates.contains(name))
                    candidates.append(name);
            if (candidates.isEmpty())
                for (const QString& tag : tags)
                    if (tag.compare(old, Qt::CaseInsensitive) == 0) {
                        candidates.append(tag);
                        break;
                    }
            if (candidates.isEmpty() && input && !node->dynamicInputParameter().isEmpty())
                continue; // inputs described by a parameter follow that parameter
            // An input that went without a successor hands its links to the first input.
            if (candidates.isEmpty() && input)
                candidates.append(tags.first());
            // Further successors are served first, while the old feature type still has its links.
            // If Output became Passed and Failed, Failed gets copies of the links and then Output
            // is renamed to Passed. If the node already has Passed, the links are copied to it and
            // Output is removed.
            for (qsizetype c = 1; c < candidates.size(); ++c)
                relink(featureType, candidates.at(c), side);
            if (!candidates.isEmpty() && !node->featureType(candidates.first(), side)) {
                featureType->setName(candidates.first()); // keeps its links
                continue;
            }
            if (!candidates.isEmpty())
                relink(featureType, candidates.first(), side);
            node->removeFeatureType(featureType); // with its links
        }
        // Follows the tag's position in the new configuration, so a missing one is added in its
        // place: of A, B and C, a missing B goes in at 1.
        int index = 0;
        for (const QString& tag : tags) {
            if (!node->featureType(tag, side))
                node->addFeatureType(tag, side, index);
            ++index;
        }
    }
    // Runs once for both sides, and only for stated renames; names matched by alias or by case are
    // not reported.
    if (mapping_ && (!renames.inputs.isEmpty() || !renames.outputs.isEmpty()))
        mapping_(node->id(), renames);
}

bool TransformerUpgradeOperation::record()
{
    // The document pointer is only compared here, and used once it is known to be in the list,
    // since the document may have gone between construction and the first do.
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
        // Each replay hands the node a fresh clone, so the two stored configurations last for any
        // number of undos and redos. The node is looked up by id each time, and if it is not found
        // nothing is done.
        auto put = [doc, id](const std::shared_ptr<const TransformerCfg>& cfg) {
            if (auto* t = dynamic_cast<TLTransformerNode*>(doc->nodeWithID(id)))
                t->setTransformerCfg(cfg->clone(), false, true);
        };
        superDoc().recordChange([put, older] { put(older); }, [put, newer] { put(newer); });
    }
    // A transformer replaced by another one becomes of that type, as the file and the catalogue name it:
    // a node left with the old type and the new version would not load again.
    if (before_ && node->transformerTypeName() == before_->getTypeName()
        && node->transformerCfg()->getTypeName() != before_->getTypeName())
        node->setTransformerTypeName(node->transformerCfg()->getTypeName());
    node->propagateTransformerCfgChanges();
    handleChangedPorts(node);
    return true;
}

TLSuperDocCompoundOperation* composeSingleTransformerUpgradeOperation(TLSuperDoc& superDoc, TLTransformerNode* node,
                                                                      const TransformerCfg* previous)
{
    // Has to come before the upgrade operation is built: without `previous` that constructor
    // changes the node at once, and the containers' operations are to be prepared from the state
    // before it.
    RestoreExposedContainerFeatureTypesOperation::Operations containers =
        RestoreExposedContainerFeatureTypesOperation::getOperations(superDoc, {node});
    auto* compound = new TLSuperDocCompoundOperation(superDoc);
    compound->addOperation(containers.beforeUpgrade.release());
    // The two constructors are not interchangeable: a null passed to the three-argument one would
    // record no new configuration instead of upgrading.
    if (previous)
        compound->addOperation(new TransformerUpgradeOperation(node, containers.mappingCallback, previous));
    else
        compound->addOperation(new TransformerUpgradeOperation(node, containers.mappingCallback));
    compound->addOperation(containers.afterUpgrade.release());
    return compound;
}
