/*
 * Moves one end of a link to another port, or deletes the link when that connection is refused or
 * fails. The constructor settles which end moves, remembers the old port and tests the new
 * connection; do then acts on that result. Entering a transformer that takes dynamic connections
 * may first grow a new input through a nested step. Undo reads deletion_ and dynamicStep_ to learn
 * which of these happened.
 */
#include "linkreconnectoperation.h"

#include "wsmodel/tlnetworkselection.h"
#include "objectdeleteoperation.h"
#include "quickconnectoperation.h"
#include "transformerdynamicportconnectionopertion.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tllink.h"
#include "wsmodel/tlnetworknode.h"
#include "wsmodel/tlport.h"
#include "wsmodel/tltransformernode.h"

#include <QCoreApplication>

namespace {
// Whether a link from `source` to `target` may exist: the same kind of port on two different nodes.
bool linkreconnectAllowConnection(const TLPort* source, const TLPort* target)
{
    return source && target && source->objectType() == target->objectType()
        && source->parentNode() != target->parentNode();
}
} // namespace

LinkReconnectOperation::LinkReconnectOperation(TLDoc* doc, unsigned long long linkId, unsigned long long portId)
    : TLDocOperation<TLDoc>(doc),
      linkId_(linkId),
      oldPort_(TLObject::INVALID_ID),
      newPort_(portId)
{
    auto* link = dynamic_cast<TLLink*>(doc->objectWithID(linkId));
    auto* port = dynamic_cast<TLPort*>(doc->objectWithID(portId));
    if (!link || !port)
        return;
    TLPort* sourceSide = nullptr;
    TLPort* targetSide = nullptr;
    auto* fp = dynamic_cast<TLFeatPort*>(port);
    // The port decides which end moves: an input takes the target end, anything else the source
    // end. A loopback port counts as a source although it may be an input.
    targetEnd_ = port->isInput() && !(fp && fp->isLoopbackPort());
    if (targetEnd_) {
        oldPort_ = link->toPortId();
        sourceSide = link->fromPortObject();
        targetSide = port;
    } else {
        oldPort_ = link->fromPortId();
        sourceSide = port;
        targetSide = link->toPortObject();
    }
    if (oldPort_ == newPort_) {
        setNoOp(true);
        return;
    }
    // Read while the link still has its old ends; do uses the pairs to connect the attributes
    // again at the new port.
    if (auto* featLink = dynamic_cast<TLFeatLink*>(link))
        attributes_ = TLNetworkSelection::attributePairs(featLink);
    auto* from = dynamic_cast<TLFeatPort*>(sourceSide);
    auto* to = dynamic_cast<TLFeatPort*>(targetSide);
    // A link at a loopback port closes a loop on purpose, so the cycle test would wrongly refuse
    // it. Ports that are not feature ports give null nodes below and skip the test as well.
    const bool skipCycleCheck = (from && from->isLoopbackPort()) || (to && to->isLoopbackPort());
    TLNetworkNode* fromNode = from ? from->networkNode() : nullptr;
    TLNetworkNode* toNode = to ? to->networkNode() : nullptr;
    const bool cycle = !skipCycleCheck && fromNode && toNode && fromNode->isDownstream(toNode);
    // The invalid id records the refusal: do finds no port for it and goes on to delete the link.
    if (cycle || !linkreconnectAllowConnection(sourceSide, targetSide))
        newPort_ = TLObject::INVALID_ID;
}

LinkReconnectOperation::~LinkReconnectOperation() = default;

void LinkReconnectOperation::doOperation(TLDoc* doc)
{
    // Undo chooses its branch by deletion_, so a deletion from an earlier run must not remain.
    deletion_.reset();
    // A redo grows the dynamic input again (the undo took it away), under its former ids.
    if (dynamicStep_)
        if (auto* transformer = dynamic_cast<TLTransformerNode*>(doc->objectWithID(dynamicTransformer_)))
            dynamicStep_->doOperation(transformer);
    auto* link = dynamic_cast<TLLink*>(doc->objectWithID(linkId_));
    auto* port = newPort_ == TLObject::INVALID_ID ? nullptr : dynamic_cast<TLPort*>(doc->objectWithID(newPort_));
    if (link && port) {
        if (port->linkIds().contains(linkId_)) {
            setNoOp(true);
            return;
        }
        // Must come before the reconnect, since it may replace `port` with the input it has just
        // grown.
        growDynamicInput(doc, link, port);
        // The second argument is true when the source end moves. A false result falls through to
        // the deletion below, just as a missing port does.
        if (link->reconnect(port->id(), !targetEnd_)) {
            if (auto* featLink = dynamic_cast<TLFeatLink*>(link); featLink && !attributes_.isEmpty())
                attributeLinkIds_ =
                    QuickConnectOperation::linkAttributes(doc, featLink, attributes_, attributeLinkIds_);
            return;
        }
    }
    if (!link)
        return;
    deletion_ = std::make_unique<ObjectDeleteOperation>(doc, QList<unsigned long long>{linkId_}, true);
    deletion_->doOperation();
}

// Decides once, on the first do that gets here, whether the link needs a new dynamic input. When
// one is grown, both `port` and newPort_ are switched to it, so a redo looks up the grown port by
// id after the nested step has been run again.
void LinkReconnectOperation::growDynamicInput(TLDoc* doc, TLLink* link, TLPort*& port)
{
    if (dynamicDecided_)
        return;
    // Set ahead of the tests, so that a decision against growing also holds for later runs.
    dynamicDecided_ = true;
    // Only a moved target end enters an input; the source side is the link's own source.
    auto* from = targetEnd_ ? dynamic_cast<TLFeatPort*>(link->fromPortObject()) : nullptr;
    auto* to = dynamic_cast<TLFeatPort*>(port);
    TLFeatureType* targetType = to ? to->featureType() : nullptr;
    if (!from || !targetType || !targetType->takesDynamicConnections())
        return;
    auto* transformer = dynamic_cast<TLTransformerNode*>(targetType->parentObject());
    if (!transformer)
        return;
    TLFeatureType* sourceType = from->featureType();
    auto step =
        std::make_unique<TransformerDynamicPortConnectionOpertion>(transformer, sourceType ? sourceType->id() : 0);
    step->setDescription(
        QCoreApplication::translate("LinkReconnectOperation", "Create Dynamic Port Connection"));
    step->doOperation(transformer);
    // Leaving here drops the step and keeps dynamicStep_ null, so undo and parts() take no account
    // of it.
    if (step->isNoOp())
        return; // it grew nothing: the link enters the port it was given
    // The transformer is kept by id and looked up on every run, as the object may have been
    // re-created in between.
    dynamicTransformer_ = transformer->id();
    dynamicStep_ = std::move(step);
    auto* made = dynamic_cast<TLFeatureType*>(doc->objectWithID(dynamicStep_->newFeatureTypeId()));
    if (made && made->port()) {
        port = made->port();
        newPort_ = port->id();
    }
}

void LinkReconnectOperation::undoOperation(TLDoc* doc)
{
    if (deletion_) {
        deletion_->undoOperation();
    } else {
        // Attribute links go first, while the link is still at the new port. One that has already
        // disappeared is skipped.
        for (unsigned long long id : std::as_const(attributeLinkIds_))
            if (doc->objectWithID(id))
                doc->deleteObject(id);
        if (auto* link = dynamic_cast<TLLink*>(doc->objectWithID(linkId_)))
            link->reconnect(oldPort_, !targetEnd_);
    }
    // Taken away last, after the link has left the grown input. This applies to the deletion
    // branch too, because the input may have been grown before the reconnect failed.
    if (dynamicStep_)
        if (auto* transformer = dynamic_cast<TLTransformerNode*>(doc->objectWithID(dynamicTransformer_)))
            dynamicStep_->undoOperation(transformer);
}

// The pointer is lent, not handed over: the step stays owned by this operation. The list is empty
// unless an input was grown.
std::vector<TLSuperDocOperation*> LinkReconnectOperation::parts() const
{
    if (dynamicStep_)
        return {dynamicStep_.get()};
    return {};
}
