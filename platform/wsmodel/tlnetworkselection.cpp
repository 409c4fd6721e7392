/*
 * Works out everything in the constructor, in three steps. It gathers the links at the selected
 * nodes together with links selected themselves, then sorts each by which of its ends belongs to a
 * selected node, and last collects the attribute names joined across the border. The results are
 * public sets that are not updated when the model changes afterwards.
 */
#include "tlnetworkselection.h"

#include "tlattport.h"
#include "tlattribute.h"
#include "tlattributelink.h"
#include "tlfeatlink.h"
#include "tlfeatport.h"
#include "tlnetworknode.h"
#include "tlobject.h"

#include <algorithm>

namespace {

// Bookmarks, loops, input and output nodes, feature types and transformers.
constexpr unsigned kSelectionNetworkNodes = 0x73;

} // namespace

TLNetworkSelection::TLNetworkSelection(const QSet<TLObject*>& objects) : selection(objects), objectsWithLinks(objects)
{
    QSet<TLFeatLink*> links;
    for (TLObject* object : objects) {
        if (!object)
            continue;
        const unsigned type = unsigned(object->objectType());
        types |= int(type);
        // Accepts a type only if all its bits lie in the mask: 0x10 & ~0x73 is 0 and passes, 0x04
        // & ~0x73 is 4 and does not. Zero would pass the mask too, so it is excluded separately.
        if (type != 0 && !(type & ~kSelectionNetworkNodes)) {
            if (auto* node = dynamic_cast<TLNetworkNode*>(object))
                for (const QList<TLFeatPort*>& ports : {node->inputs(), node->outputs()})
                    for (TLFeatPort* port : ports)
                        for (TLFeatLink* link : port->connectedFeatureLinks(false)) {
                            objectsWithLinks.insert(link);
                            // A link between two selected nodes is met from both ends; the set
                            // keeps it once.
                            links.insert(link);
                        }
        } else if (type == TLObjProps::FeatureLink) {
            if (auto* link = dynamic_cast<TLFeatLink*>(object))
                links.insert(link);
        }
    }

    // A port is inside when its parent node was itself among the given objects.
    const auto inside = [this](const TLFeatPort* port) {
        return selection.contains(static_cast<TLObject*>(port->parentNode()));
    };
    for (TLFeatLink* link : std::as_const(links)) {
        TLFeatPort* from = link->fromPort();
        TLFeatPort* to = link->toPort();
        // A link with a missing end cannot be placed on either side of the border, but it stays in
        // objectsWithLinks.
        if (!from || !to)
            continue;
        const bool fromInside = inside(from);
        const bool toInside = inside(to);
        // The two tests are independent. A link with both ends inside enters no border set; a link
        // selected without its nodes has both ends outside, so it counts as incoming and outgoing
        // and adds no entry or exit port.
        if (!fromInside) {
            incomingLinks.insert(link);
            upstreamPorts.insert(from);
            if (toInside)
                entryPorts.insert(to);
        }
        if (!toInside) {
            outgoingLinks.insert(link);
            downstreamPorts.insert(to);
            if (fromInside)
                exitPorts.insert(from);
        }
    }
    for (const QSet<TLFeatLink*>& border : {incomingLinks, outgoingLinks})
        for (const TLFeatLink* link : border)
            attributeConnections.unite(attributePairs(link));
}

TLNetworkSelection::~TLNetworkSelection() = default;

// Attribute links that lack a port or an attribute at either end are skipped. Pairs are compared
// by name, so equal pairs from different links merge into one.
QSet<std::pair<QString, QString>> TLNetworkSelection::attributePairs(const TLFeatLink* link)
{
    QSet<std::pair<QString, QString>> pairs;
    for (TLAttributeLink* attrLink : link->attributeConnections()) {
        TLAttPort* a = attrLink->fromPort();
        TLAttPort* b = attrLink->toPort();
        if (a && b && a->attribute() && b->attribute())
            pairs.insert({a->attribute()->name(), b->attribute()->name()});
    }
    return pairs;
}

QList<TLFeatPort*> TLNetworkSelection::sortedById(const QSet<TLFeatPort*>& ports)
{
    QList<TLFeatPort*> sorted(ports.cbegin(), ports.cend());
    std::sort(sorted.begin(), sorted.end(), [](const TLFeatPort* a, const TLFeatPort* b) { return a->id() < b->id(); });
    return sorted;
}
