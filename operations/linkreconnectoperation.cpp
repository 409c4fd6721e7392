#include "linkreconnectoperation.h"

#include "canvas/tlnetworkselection.h"
#include "objectdeleteoperation.h"
#include "quickconnectoperation.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tllink.h"
#include "wsmodel/tlnetworknode.h"
#include "wsmodel/tlport.h"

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
    if (auto* featLink = dynamic_cast<TLFeatLink*>(link))
        attributes_ = TLNetworkSelection::attributePairs(featLink);
    auto* from = dynamic_cast<TLFeatPort*>(sourceSide);
    auto* to = dynamic_cast<TLFeatPort*>(targetSide);
    const bool skipCycleCheck = (from && from->isLoopbackPort()) || (to && to->isLoopbackPort());
    TLNetworkNode* fromNode = from ? from->networkNode() : nullptr;
    TLNetworkNode* toNode = to ? to->networkNode() : nullptr;
    const bool cycle = !skipCycleCheck && fromNode && toNode && fromNode->isDownstream(toNode);
    if (cycle || !linkreconnectAllowConnection(sourceSide, targetSide))
        newPort_ = TLObject::INVALID_ID;
}

LinkReconnectOperation::~LinkReconnectOperation() = default;

void LinkReconnectOperation::doOperation(TLDoc* doc)
{
    auto* link = dynamic_cast<TLLink*>(doc->objectWithID(linkId_));
    auto* port = newPort_ == TLObject::INVALID_ID ? nullptr : dynamic_cast<TLPort*>(doc->objectWithID(newPort_));
    if (link && port) {
        if (port->linkIds().contains(linkId_)) {
            setNoOp(true);
            return;
        }
        if (link->reconnect(newPort_, !targetEnd_)) {
            if (auto* featLink = dynamic_cast<TLFeatLink*>(link); featLink && !attributes_.isEmpty())
                attributeLinkIds_ =
                    QuickConnectOperation::linkAttributes(doc, featLink, attributes_, attributeLinkIds_);
            return;
        }
    }
    if (!link)
        return;
    deletion_ = std::make_unique<ObjectDeleteOperation>(doc, QList<unsigned long long>{linkId_}, true, true);
    deletion_->doOperation();
}

void LinkReconnectOperation::undoOperation(TLDoc* doc)
{
    if (deletion_) {
        deletion_->undoOperation();
        return;
    }
    for (unsigned long long id : std::as_const(attributeLinkIds_))
        if (doc->objectWithID(id))
            doc->deleteObject(id);
    if (auto* link = dynamic_cast<TLLink*>(doc->objectWithID(linkId_)))
        link->reconnect(oldPort_, !targetEnd_);
}
