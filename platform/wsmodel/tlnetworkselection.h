// What a set of selected objects means for the feature network around it: the feature links that cross
// its border and in which direction, the ports inside and outside that those links touch, the attribute
// connections riding on them, the kinds of object it holds, and the objects with the links that
// removing it takes along. Deletion and smart delete read it to reconnect what lay upstream to what lay
// downstream. A plain value: it holds the model's objects without owning them and must not outlive the
// state it was built from.
#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include <utility>

class TLObject;
class TLFeatPort;
class TLFeatLink;

class TLNetworkSelection
{
public:
    explicit TLNetworkSelection(const QSet<TLObject*>& objects);
    ~TLNetworkSelection();

    // (from attribute, to attribute) names of the attribute links a feature link carries.
    static QSet<std::pair<QString, QString>> attributePairs(const TLFeatLink* link);
    // Ports in the order of their ids (for walks that must not depend on hashing).
    static QList<TLFeatPort*> sortedById(const QSet<TLFeatPort*>& ports);

    // The object types of the given objects, or-ed.
    int types = 0;
    QSet<TLObject*> selection;
    // The given objects and every feature link at an input or output port of a given node.
    QSet<TLObject*> objectsWithLinks;
    // Ports of given nodes at which a link from outside ends, and from which a link to outside starts.
    QSet<TLFeatPort*> entryPorts;
    QSet<TLFeatPort*> exitPorts;
    // Ports of other nodes at which a link from inside ends, and from which a link into it starts.
    QSet<TLFeatPort*> downstreamPorts;
    QSet<TLFeatPort*> upstreamPorts;
    // Border links whose source node, or whose target node, is not among the given objects.
    QSet<TLFeatLink*> incomingLinks;
    QSet<TLFeatLink*> outgoingLinks;
    // The attribute connections of all border links.
    QSet<std::pair<QString, QString>> attributeConnections;
};
