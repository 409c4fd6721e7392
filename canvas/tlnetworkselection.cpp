/*
 * Sorts the links around a selection by which of their ends lie inside it. The constructor does
 * all the work in two passes: it first gathers the links of selected network nodes and those
 * selected themselves, then files each link's ports under upstream, downstream or inside. The
 * accessors only return what was gathered, so a later change to the graph needs a new object.
 */
#include "canvas/tlnetworkselection.h"

#include "wsmodel/tlattport.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlattributelink.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlnetworknode.h"
#include "wsmodel/tlnode.h"
#include "wsmodel/tlobject.h"

#include <algorithm>

TLNetworkSelection::TLNetworkSelection(const QSet<TLObject*>& objects) : objectSet_(objects)
{
    // Links are walked in a fixed order (by id) so that the port lists do not depend on hashing.
    QList<TLFeatLink*> links;
    QSet<TLFeatLink*> seen;
    // A link between two selected nodes is met from both ends, and may be selected as well, but is
    // kept once.
    auto consider = [&](TLFeatLink* link) {
        if (link && !seen.contains(link)) {
            seen.insert(link);
            links.append(link);
        }
    };
    QList<TLObject*> ordered(objects.cbegin(), objects.cend());
    std::sort(ordered.begin(), ordered.end(), [](const TLObject* a, const TLObject* b) { return a->id() < b->id(); });
    for (TLObject* object : ordered) {
        if (!object)
            continue;
        // Only the selected objects count here; links pulled in through a node's ports do not add
        // their type.
        typeFlags_ |= unsigned(object->objectType());
        if (auto* node = dynamic_cast<TLNetworkNode*>(object)) {
            const QList<TLFeatPort*> ports = node->inputs() + node->outputs();
            for (TLFeatPort* port : ports)
                for (TLFeatLink* link : port->connectedFeatureLinks(false)) {
                    consider(link);
                    objectSet_.insert(link);
                }
        } else if (auto* link = dynamic_cast<TLFeatLink*>(object)) {
            consider(link);
        }
    }
    std::sort(links.begin(), links.end(), [](const TLFeatLink* a, const TLFeatLink* b) { return a->id() < b->id(); });

    auto inside = [&](const TLFeatPort* port) {
        // This tests the original selection, not objectSet_, which has grown by the pulled-in
        // links.
        return port && objects.contains(static_cast<TLObject*>(port->parentNode()));
    };
    for (TLFeatLink* link : links) {
        TLFeatPort* from = link->fromPort();
        TLFeatPort* to = link->toPort();
        // A link missing either end is not classified, though it may still be in objectSet_.
        if (!from || !to)
            continue;
        const bool fromInside = inside(from);
        const bool toInside = inside(to);
        bool crosses = false;
        // Both outside tests can hold for one link: selected alone, it adds its source to upstream
        // and its target to downstream, with no inside port. A link with both ends inside adds
        // nothing.
        if (!fromInside) {
            crosses = true;
            if (!upstream_.contains(from))
                upstream_.append(from);
            if (toInside)
                insideInputs_.insert(to);
        }
        if (!toInside) {
            crosses = true;
            if (!downstream_.contains(to))
                downstream_.append(to);
            if (fromInside)
                insideOutputs_.insert(from);
        }
        if (crosses)
            attributes_.unite(attributePairs(link));
    }
}

QSet<std::pair<QString, QString>> TLNetworkSelection::attributePairs(const TLFeatLink* link)
{
    // Pairs are held by name, so equal pairs from several links merge into one.
    QSet<std::pair<QString, QString>> pairs;
    for (TLAttributeLink* attrLink : link->attributeConnections()) {
        TLAttPort* a = attrLink->fromPort();
        TLAttPort* b = attrLink->toPort();
        if (a && b && a->attribute() && b->attribute())
            pairs.insert({a->attribute()->name(), b->attribute()->name()});
    }
    return pairs;
}
