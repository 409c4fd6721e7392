/*
 * Plans a set of quick connections when it is built, either from a selection's upstream and
 * downstream ports or from one given pair, then runs them on do and has each undo itself. Link
 * details are read from live links in the constructor, so the step must be built while the old
 * links still exist.
 */
#include "operations/smartdeleteoperation.h"

#include "wsmodel/tlnetworkselection.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tldocappnotifier.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlnetworknode.h"

SmartDeleteOperation::SmartDeleteOperation(TLDoc* doc, const TLNetworkSelection& selection)
    : TLDocOperation<TLDoc>(doc)
{
    // In the order of the ports' ids, so that the reconnections do not depend on hashing.
    const QList<TLFeatPort*> up = TLNetworkSelection::sortedById(selection.upstreamPorts);
    const QList<TLFeatPort*> down = TLNetworkSelection::sortedById(selection.downstreamPorts);
    // One port on at least one side is required: 1 upstream and 3 downstream give three
    // connections, 3 and 1 also give three, 2 and 2 give none.
    if (up.isEmpty() || down.isEmpty() || (up.size() >= 2 && down.size() >= 2)) {
        setNoOp(true);
        return;
    }
    for (TLFeatPort* p : up) {
        const QList<TLFeatLink*> links = p->connectedFeatureLinks(false);
        for (TLFeatPort* f : down) {
            QuickConnectOperation::LinkInfo info;
            TLNetworkNode* fNode = f->networkNode();
            for (int i = 0; i < links.size(); ++i) {
                TLFeatPort* to = links.at(i)->toPort();
                TLNetworkNode* toNode = to ? to->networkNode() : nullptr;
                // The first link whose target node lies upstream of the downstream port's node
                // lends its details. If none does, info keeps its defaults and the connection is
                // still planned.
                if (toNode && fNode && toNode->isUpstream(fNode)) {
                    info = QuickConnectOperation::captureLinkInfo(links.at(i));
                    info.linkIndex = i;
                    break;
                }
            }
            connections_.push_back(
                std::make_unique<QuickConnectOperation>(doc, p, f, info, selection.attributeConnections));
        }
    }
}

// Plans a single connection between the two ports, with no selection consulted and no link details
// handed over.
SmartDeleteOperation::SmartDeleteOperation(TLDoc* doc, TLFeatPort* a, TLFeatPort* b) : TLDocOperation<TLDoc>(doc)
{
    connections_.push_back(std::make_unique<QuickConnectOperation>(doc, a, b));
}

SmartDeleteOperation::~SmartDeleteOperation() = default;

void SmartDeleteOperation::doOperation(TLDoc* doc)
{
    for (auto& connection : connections_) {
        connection->doOperation();
        // A zero link id means there is no new link to report to the canvas selection.
        if (connection->linkId())
            if (TLDocAppNotifier* notifier = doc->appNotifier())
                notifier->updateCanvasSelection(connection->linkId(), TLObjProps::SmartDelete);
    }
}

void SmartDeleteOperation::undoOperation(TLDoc*)
{
    for (auto& connection : connections_)
        connection->undoOperation();
}

#include "moc_smartdeleteoperation.cpp"
