/*
 * Plans the whole insertion in the constructor and queues it as extra steps, so doOperation()
 * itself only hands out the pop-up actions. The targets are first reduced to two lists, the ports
 * that will feed the node and the ports it will feed, together with the old links to replace and
 * their attribute pairs. Ports that would close a circle are then dropped, and what remains
 * becomes connections, a loop membership and a deletion. The pop-up actions belong to the
 * operation until the first do passes them on.
 */
#include "operations/autoinsertoperation.h"

#include "canvas/tldisconnectpopupaction.h"
#include "canvas/tldoccanvasnotifier.h"
#include "canvas/tlgraphicpopmoreaction.h"
#include "canvas/tlreconnectpopupaction.h"
#include "wsmodel/tlnetworkselection.h"
#include "operations/loopcontentsaddoperation.h"
#include "operations/objectdeleteoperation.h"
#include "widgets/tlsettingsmgr.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tlnetworknode.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

using AttributeTable = QHash<TLFeatPort*, QuickConnectOperation::AttributePairs>;

// Besides being of a fitting kind, the object must be its own top-level object, which keeps out
// parts nested in another node.
bool autoInsertTakesNode(const TLObject* object)
{
    return object && (unsigned(object->objectType()) & (TLObjProps::NetworkNodes | TLObjProps::Container))
           && object == object->topLevelObject();
}

} // namespace

QList<TLFeatPort*> AutoInsertOperation::portSelection(const QList<TLFeatPort*>& ports)
{
    if (ports.size() <= 1)
        return ports;
    // The first port decides which setting applies, so the list must hold ports of one direction.
    // With no port or a single one there is nothing to choose and the setting is not read.
    const int mode = ports.first()->isInput() ? TLSettingsMgr::getInputPortSelection()
                                              : TLSettingsMgr::getOutputPortSelection();
    switch (mode) {
    case 0: return {ports.first()};
    // The first free port wins: of three ports with the first connected, the second is taken. If
    // all are connected, it is the last.
    case 1:
        for (TLFeatPort* port : ports)
            if (!port->isConnected())
                return {port};
        return {ports.last()};
    case 2: return ports;
    // An unknown setting selects no port, so no connection is made on that side.
    default: return {};
    }
}

AutoInsertOperation::AutoInsertOperation(TLDoc* doc, unsigned long long nodeId, QList<unsigned long long> targets)
    : TLDocOperation<TLDoc>(doc)
{
    auto* node = dynamic_cast<TLNetworkNode*>(doc->nodeWithID(nodeId));
    if (!node || !autoInsertTakesNode(node)) {
        setNoOp(true);
        return;
    }
    QList<TLFeatPort*> up;
    QList<TLFeatPort*> down;
    QList<unsigned long long> linksToDelete;
    AttributeTable sourceTable;
    AttributeTable destinationTable;
    QuickConnectOperation::LinkInfo info;
    // A node among the targets, and the outputs (other than rejected-feature ones) of the node that
    // then feeds the other.
    bool nodeTarget = false;
    int outputCount = 0;
    auto countOutputs = [](const TLNetworkNode* n) {
        const QList<TLFeatureType*> outputs = n->featureTypes(TLObjProps::OutputPort);
        return int(std::count_if(outputs.cbegin(), outputs.cend(),
                                 [](const TLFeatureType* ft) { return !ft->isRejectedFeaturesOutput(); }));
    };

    // Notes a link for replacement once, even if both it and one of its ports are among the
    // targets. Both ends must be set, as they serve as keys.
    auto takeLink = [&](TLFeatLink* link) {
        if (!linksToDelete.contains(link->id()))
            linksToDelete.append(link->id());
        // Later links overwrite info, so the connections queued below share what was captured from
        // the last one.
        info = QuickConnectOperation::captureLinkInfo(link);
        const auto pairs = TLNetworkSelection::attributePairs(link);
        // The pairs are filed under both ends, because the new connections look them up from one
        // end each. For links from A to B and from A to C, the entry of A holds the pairs of both.
        sourceTable[link->fromPort()].unite(pairs);
        destinationTable[link->toPort()].unite(pairs);
    };

    for (unsigned long long id : targets) {
        TLObject* object = doc->objectWithID(id);
        if (!object || object == node)
            continue;
        if (auto* link = dynamic_cast<TLFeatLink*>(object)) {
            if (!link->fromPort() || !link->toPort())
                continue;
            takeLink(link);
            up.append(link->fromPort());
            down.append(link->toPort());
        } else if (auto* port = dynamic_cast<TLFeatPort*>(object)) {
            // A port stands for its links. An output port with three links puts itself into up and
            // the three ports at the other ends into down, and the three links are noted for
            // replacement.
            for (TLFeatLink* link : port->connectedFeatureLinks(false))
                takeLink(link);
            if (port->isOutput()) {
                up.append(port);
                down.append(port->connectedPorts());
            } else {
                down.append(port);
                up.append(port->connectedPorts());
            }
        } else if (auto* target = dynamic_cast<TLNetworkNode*>(object); target && autoInsertTakesNode(target)) {
            nodeTarget = true;
            // The target feeding the node is tried first; the opposite direction is used when
            // either side lacks the ports for that. No existing link is noted for replacement in
            // this case.
            if (!node->inputs().isEmpty() && !target->outputs().isEmpty()) {
                up.append(portSelection(target->outputs()));
                outputCount = countOutputs(target);
            } else if (!node->outputs().isEmpty() && !target->inputs().isEmpty()) {
                down.append(portSelection(target->inputs()));
                outputCount = countOutputs(node);
            }
        }
    }

    // A node inserted into a loop's chain joins the loop.
    unsigned long long loopId = 0;
    // The first loopback port found decides. This runs before the circle guards, so a port they
    // drop can still name the loop.
    for (TLFeatPort* port : up + down)
        if (port->isLoopbackPort()) {
            if (auto* loop = dynamic_cast<TLLoopNode*>(port->parentNode()))
                loopId = loop->id();
            break;
        }

    // Never through the node in a circle: nothing downstream of it feeds it, nothing upstream is fed.
    up.erase(std::remove_if(up.begin(), up.end(),
                            [&](TLFeatPort* p) {
                                // If the node already feeds n, taking n's output as a source would
                                // close a circle.
                                TLNetworkNode* n = p->networkNode();
                                return !n || n == node || n->isDownstream(node);
                            }),
             up.end());
    down.erase(std::remove_if(down.begin(), down.end(),
                              [&](TLFeatPort* p) {
                                  TLNetworkNode* n = p->networkNode();
                                  return !n || n == node || n->isUpstream(node);
                              }),
               down.end());
    // A link is replaced only when both its ends are still to be joined to the node: removing one whose
    // end the guard left out would cut the graph without rejoining it.
    linksToDelete.erase(std::remove_if(linksToDelete.begin(), linksToDelete.end(),
                                       [&](unsigned long long id) {
                                           // The ids come from links found in this document above,
                                           // so the lookup is used without a null check. Example:
                                           // for a link from A to B where B already feeds the
                                           // node, B is dropped from down; the link stays and A is
                                           // still connected to the node.
                                           auto* link = static_cast<TLFeatLink*>(doc->linkWithID(id));
                                           return !up.contains(link->fromPort()) || !down.contains(link->toPort());
                                       }),
                        linksToDelete.end());
    if (up.isEmpty() && down.isEmpty()) {
        setNoOp(true);
        return;
    }
    // Without ports on both sides the node cannot take the old links' place: they stay.
    if (node->inputs().isEmpty() || node->outputs().isEmpty())
        linksToDelete.clear();

    // The disconnect action is offered for any insertion that gets this far, while the two
    // reconnect actions depend on the number of ports.
    popupActions_.append(new TLDisconnectPopupAction(this, nullptr));
    if (QZYVAction* action = makeReconnectAction(node->inputs(), up, sourceTable))
        popupActions_.append(action);
    if (QZYVAction* action = makeReconnectAction(node->outputs(), down, destinationTable))
        popupActions_.append(action);
    // The steps are queued in this order: loop membership, new connections, removal of the
    // replaced links.
    if (loopId)
        addExtraOperation(std::make_unique<LoopContentsAddOperation>(doc, loopId, node->id()));
    QSet<TLFeatPort*> loopbackUsed;
    // A loopback port accepts one connection in this step. If two inputs of the node are selected,
    // a loopback source joins the first and is refused for the second.
    auto loopbackAllowed = [&](TLFeatPort* p) {
        if (!p->isLoopbackPort())
            return true;
        if (loopbackUsed.contains(p))
            return false;
        loopbackUsed.insert(p);
        return true;
    };
    // Several outputs feeding a node: its dynamic input would grow one input for each, so it stays out.
    auto dynamicSkipped = [&](const TLFeatPort* input) {
        // Rejected-feature outputs were left out of the count, so a node with one ordinary output
        // and one of those does not trigger this.
        return nodeTarget && outputCount > 1 && input->featureType()
               && input->featureType()->takesDynamicConnections();
    };
    // The order of the two tests matters: loopbackAllowed() marks the port as used, so it must not
    // run for a pair that dynamicSkipped() turns down. One selected input with two ports in up
    // gives two connections.
    for (TLFeatPort* p : portSelection(node->inputs()))
        for (TLFeatPort* u : up)
            if (!dynamicSkipped(p) && loopbackAllowed(u))
                addExtraOperation(std::make_unique<QuickConnectOperation>(doc, u, p, info, sourceTable.value(u)));
    // On this side the outer ports are the sources, and the attribute pairs come from the
    // destination's table.
    for (TLFeatPort* o : portSelection(node->outputs()))
        for (TLFeatPort* d : down)
            if (!dynamicSkipped(d) && loopbackAllowed(d))
                addExtraOperation(
                    std::make_unique<QuickConnectOperation>(doc, o, d, info, destinationTable.value(d)));
    if (!linksToDelete.isEmpty())
        addExtraOperation(std::make_unique<ObjectDeleteOperation>(doc, linksToDelete, false));
}

QZYVAction* AutoInsertOperation::makeReconnectAction(const QList<TLFeatPort*>& nodePorts,
                                                     const QList<TLFeatPort*>& otherPorts,
                                                     const QHash<TLFeatPort*, QuickConnectOperation::AttributePairs>& table)
{
    // With a single port there is no other port to switch to, so no action is made. The check also
    // guards the call of first() below.
    if (nodePorts.size() <= 1 || otherPorts.isEmpty())
        return nullptr;
    const bool inputs = nodePorts.first()->isInput();
    auto* more = inputs ? new TLGraphicPopMoreAction(QStringLiteral(":/images/reconnect_input.png"),
                                                     TLGraphicPopMoreAction::tr("Change input port connection"))
                        : new TLGraphicPopMoreAction(QStringLiteral(":/images/reconnect_output.png"),
                                                     TLGraphicPopMoreAction::tr("Change output port connection"));
    // The submenu gets one entry for each port of the node, and the entries share the same
    // opposite ports and attribute pairs.
    for (TLFeatPort* port : nodePorts)
        more->addAction(new TLReconnectPopupAction(port, otherPorts, table));
    return more;
}

AutoInsertOperation::~AutoInsertOperation()
{
    // This matters for an operation that is discarded before it ran or that became a no-op; after
    // a first do that passed the actions on, the list is empty.
    qDeleteAll(popupActions_);
}

void AutoInsertOperation::doOperation(TLDoc* doc)
{
    done_ = true;
    // The connections are the extra steps, which the framework runs after this. The pop-up actions are
    // offered once, after the first do; a document on no canvas has nobody to show them, so they go.
    if (isNoOp() || popupActions_.isEmpty())
        return;
    TLDocAppNotifier* notifier = doc->appNotifier();
    for (QZYVAction* action : std::as_const(popupActions_)) {
        action->updateState();
        if (notifier && qobject_cast<TLDocCanvasNotifier*>(notifier)) {
            // The notifier becomes the parent and with it the owner, so the action outlives this
            // operation.
            action->setParent(notifier);
            notifier->addPopupAction(action);
        } else {
            delete action;
        }
    }
    // Clearing keeps the destructor from deleting actions that now belong to the notifier or are
    // already gone, and it makes a redo skip the offer.
    popupActions_.clear();
}

void AutoInsertOperation::undoOperation(TLDoc*)
{
    done_ = false;
    // The extra steps are undone by the framework.
}

#include "moc_autoinsertoperation.cpp"
