/*
 * Remembers the port by id and its present link order at construction. Do and undo share one
 * helper, which looks the port up again on each run, so no port pointer has to outlive a deletion.
 */
#include "operations/setlinkorderoperation.h"

#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"

SetLinkOrderOperation::SetLinkOrderOperation(TLDoc* doc, const unsigned long long& portId,
                                             const QList<unsigned long long>& linkIds)
    : TLDocOperation<TLDoc>(doc),
      portId_(portId),
      order_(linkIds)
{
    // If the id names no feature port, the previous order stays empty.
    if (const auto* port = dynamic_cast<const TLFeatPort*>(doc->objectWithID(portId)))
        for (const TLFeatLink* link : port->connectedFeatureLinks(false))
            previous_.append(link->id());
}

void SetLinkOrderOperation::apply(TLDoc* doc, const QList<unsigned long long>& order)
{
    auto* port = dynamic_cast<TLFeatPort*>(doc->objectWithID(portId_));
    if (!port) {
        setNoOp(true);
        return;
    }
    // The index is the position in the list: for links 5, 6, 7 with 6 gone, 5 gets 0 and 7 gets 2.
    for (int i = 0; i < order.size(); ++i)
        if (doc->linkWithID(order.at(i)))
            port->setLinkIndex(order.at(i), i);
}

void SetLinkOrderOperation::doOperation(TLDoc* doc)
{
    apply(doc, order_);
}

void SetLinkOrderOperation::undoOperation(TLDoc* doc)
{
    apply(doc, previous_);
}
