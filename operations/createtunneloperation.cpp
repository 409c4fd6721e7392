/*
 * Builds the tunnel in two stages. A compound step, set up in the constructor, adds both junctions
 * and deletes the old link; the later parts need the junctions' ports, so doOperation() makes them
 * once the compound has run. Those steps and the attribute link ids are kept between runs for
 * redo. What the old link carried is read in the constructor, while it still exists.
 */
#include "operations/createtunneloperation.h"

#include "app/tltransformertypenames.h"
#include "wsmodel/tlnetworkselection.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "operations/addannotationoperation.h"
#include "operations/connecttransformeroperation.h"
#include "operations/objectdeleteoperation.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlnode.h"
#include "wsmodel/tltransformernode.h"

namespace {

// The name a port shows: its feature type's, else its own.
QString tunnelPortName(const TLFeatPort* port)
{
    // A missing port gives an empty name.
    if (!port)
        return QString();
    const TLFeatureType* featureType = port->featureType();
    return featureType && !featureType->name().isEmpty() ? featureType->name() : port->name();
}

TLTransformerNode* tunnelJunction(TLDoc* doc, const ConnectTransformerOperation* step)
{
    // Null before the step has run, or when its node is gone or is no transformer.
    return step ? dynamic_cast<TLTransformerNode*>(step->getAddedNode(doc)) : nullptr;
}

// The first link leaving a transformer's first output.
TLFeatLink* firstLinkOut(const TLTransformerNode* node)
{
    if (!node || node->outputs().isEmpty())
        return nullptr;
    const QList<TLFeatLink*> links = node->outputs().first()->connectedFeatureLinks(false);
    return links.isEmpty() ? nullptr : links.first();
}

} // namespace

CreateTunnelOperation::CreateTunnelOperation(TLDoc* doc, TLFeatLink* link) : TLDocOperation<TLDoc>(doc)
{
    // A link lacking either end leaves compound_ null, which is what do and undo test before
    // anything else.
    if (!link || !link->fromPort() || !link->toPort()) {
        setNoOp(true);
        return;
    }
    targetName_ = tunnelPortName(link->toPort());
    sourceName_ = tunnelPortName(link->fromPort());
    attributes_ = TLNetworkSelection::attributePairs(link);
    // Keeps full definitions, not just names, so that the second junction can be given any
    // attribute it lacks. Names the source type does not have are skipped.
    if (const TLFeatureType* source = link->fromPort()->featureType())
        for (const auto& pair : std::as_const(attributes_))
            if (const TLAttribute* attribute = source->attribute(pair.first))
                sourceAttributes_.append(attribute->attributeDef());
    // The compound holds all three steps; firstJunction_ and secondJunction_ only point into it
    // and are of use no longer than it lives.
    compound_ = std::make_unique<TLSuperDocCompoundOperation>(*doc->parent());
    firstJunction_ = new ConnectTransformerOperation(doc, kJunctionName, false, link->fromPort()->id(),
                                                     TransformerInsertOperation::ConnectPorts, kJunctionName, QPointF());
    secondJunction_ = new ConnectTransformerOperation(doc, kJunctionName, false, link->toPort()->id(),
                                                      TransformerInsertOperation::ConnectPorts, kJunctionName, QPointF());
    compound_->addOperation(firstJunction_);
    compound_->addOperation(secondJunction_);
    // Added after the junction steps.
    compound_->addOperation(new ObjectDeleteOperation(doc, QList<unsigned long long>{link->id()}, false));
}

// Defined here because the unique_ptr members need their complete types to be destroyed, and the
// header only declares some of them.
CreateTunnelOperation::~CreateTunnelOperation() = default;

unsigned long long CreateTunnelOperation::firstJunction() const
{
    return firstJunction_ ? firstJunction_->addedNodeId() : 0;
}

unsigned long long CreateTunnelOperation::secondJunction() const
{
    return secondJunction_ ? secondJunction_->addedNodeId() : 0;
}

void CreateTunnelOperation::doOperation(TLDoc* doc)
{
    if (!compound_)
        return;
    compound_->doOperation();
    TLTransformerNode* first = tunnelJunction(doc, firstJunction_);
    TLTransformerNode* second = tunnelJunction(doc, secondJunction_);
    // Stopping here leaves the compound's work in place. Undo copes, as it tests each later step
    // for null and then undoes the compound.
    if (!first || !second || first->outputs().isEmpty() || second->inputs().isEmpty())
        return;
    // Kept, so that a redo makes the tunnel link under its first id.
    if (!tunnelLink_)
        tunnelLink_ = std::make_unique<QuickConnectOperation>(doc, first->outputs().first(), second->inputs().first());
    tunnelLink_->doOperation();

    const auto label = [doc](std::unique_ptr<AddAnnotationOperation>& step, TLTransformerNode* junction,
                             const QString& name) {
        // The step comes in by reference and is created on the first do only; a redo runs the same
        // one again.
        if (!step) {
            step = std::make_unique<AddAnnotationOperation>(doc, false, junction->id());
            // The junctions stand where the link ran, often by its ends' nodes: their labels cover none.
            step->setClearOfOthers(true);
        }
        step->doOperation();
        if (TLNode* annotation = step->getAddedNode(doc)) {
            // Size policy and name are set outside the annotation's step, so each do sets them
            // again.
            annotation->setSizePolicy(TLObjProps::SizeToText);
            annotation->setName(name);
        }
    };
    // The names are crossed on purpose: each label tells where the tunnel leads. For a link from
    // Roads to Merged, the first junction reads Merged and the second Roads.
    label(firstAnnotation_, first, targetName_);
    label(secondAnnotation_, second, sourceName_);

    // The tunnel link is the one leaving the first junction, so this lookup works only after
    // tunnelLink_ has run.
    if (TLFeatLink* tunnel = firstLinkOut(first))
        tunnel->setHidden(true);
    // The link out of the second junction enters the former target port, so the attribute
    // connections belong there.
    if (!attributes_.isEmpty())
        if (TLFeatLink* onward = firstLinkOut(second)) {
            // The second junction passes on the attributes the connections start from.
            if (TLFeatureType* passed = onward->fromPort()->featureType())
                for (const zqw::AttributeDef& def : std::as_const(sourceAttributes_))
                    if (!passed->attribute(def.name))
                        passed->addAttribute(def);
            // The ids from earlier runs are handed in, and only entries beyond them are
            // remembered. With two ids known and three returned, just the one at index 2 is
            // appended.
            const QList<unsigned long long> made =
                QuickConnectOperation::linkAttributes(doc, onward, attributes_, attributeLinkIds_);
            for (qsizetype i = attributeLinkIds_.size(); i < made.size(); ++i)
                attributeLinkIds_.append(made.at(i));
        }
}

void CreateTunnelOperation::undoOperation(TLDoc* doc)
{
    if (!compound_)
        return;
    // Backwards: the labels and the tunnel link first, then the junctions and the replaced link.
    for (unsigned long long id : std::as_const(attributeLinkIds_))
        if (doc->linkWithID(id))
            doc->deleteObject(id);
    // Each later step may be missing when the do stopped early, hence the separate checks.
    if (secondAnnotation_)
        secondAnnotation_->undoOperation();
    if (firstAnnotation_)
        firstAnnotation_->undoOperation();
    if (tunnelLink_)
        tunnelLink_->undoOperation();
    compound_->undoOperation();
}

#include "moc_createtunneloperation.cpp"
