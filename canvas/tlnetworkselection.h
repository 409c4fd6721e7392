// What a set of selected objects means for the graph around it: which outside ports feed it and
// which it feeds, which of its own ports those links use, the attribute connections that cross its
// border, the kinds of object it holds, and the objects that removing it takes along (its links).
// Deletion and smart delete read it to reconnect what lay upstream to what lay downstream.
#pragma once

#include "wsmodel/tlobjprops.h"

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

    // (from attribute, to attribute) names of the attribute links a feature link carries.
    static QSet<std::pair<QString, QString>> attributePairs(const TLFeatLink* link);

    // Ports outside the selection whose links enter it, in the order met (no duplicates).
    const QList<TLFeatPort*>& outsideUpstreamPorts() const { return upstream_; }
    // Ports outside the selection that its links enter, in the order met (no duplicates).
    const QList<TLFeatPort*>& outsideDownstreamPorts() const { return downstream_; }
    // Ports inside the selection that links from outside enter, and that links to outside leave.
    const QSet<TLFeatPort*>& insideInputPorts() const { return insideInputs_; }
    const QSet<TLFeatPort*>& insideOutputPorts() const { return insideOutputs_; }
    // (from attribute, to attribute) names of the attribute links carried by links that cross the border.
    const QSet<std::pair<QString, QString>>& attributeConnections() const { return attributes_; }
    // The object types of the selection, or-ed.
    unsigned typeFlags() const { return typeFlags_; }
    // The objects with every feature link at a port of a selected network node.
    const QSet<TLObject*>& objectSet() const { return objectSet_; }

private:
    QList<TLFeatPort*> upstream_;
    QList<TLFeatPort*> downstream_;
    QSet<TLFeatPort*> insideInputs_;
    QSet<TLFeatPort*> insideOutputs_;
    QSet<std::pair<QString, QString>> attributes_;
    unsigned typeFlags_ = 0;
    QSet<TLObject*> objectSet_;
};
