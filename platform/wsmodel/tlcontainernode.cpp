/*
 * Keeps a box's contents as a set of object ids and looks the objects up in the document when
 * asked, so ids of deleted objects are merely skipped until refreshContents drops them. Additions
 * and removals are made on a copy of the set and handed to changeField in one step. The box also
 * swaps between two sizes on collapsing and carries ports that stand for ports inside it. The link
 * and enabled queries go through the virtual containedObjects, so they follow a subclass that
 * finds its contents differently.
 */
#include "tlcontainernode.h"

#include "tlcontainerport.h"
#include "tldoc.h"
#include "tlfeatlink.h"
#include "tlfeatport.h"
#include "tlobjpropssetter.h"

#include <algorithm>
#include <memory>

TLContainerNode::TLContainerNode(TLObjProps::ObjectType type, const QString& name, TLObjectID id)
    : TLNetworkNode(type, id)
{
    TLObject::setName(name);
    setSizePolicy(TLObjProps::Resizable);
}

TLContainerPort* TLContainerNode::addContainerPort(TLFeatPort* inner, TLObjectID id)
{
    if (!inner)
        return nullptr;
    return addContainerPort(inner->id(), inner->portType(), inner->name(), id);
}

TLContainerPort* TLContainerNode::addContainerPort(TLObjectID innerPortId, TLObjProps::PortType side,
                                                   const QString& name, TLObjectID id)
{
    auto port = std::make_unique<TLContainerPort>(this, side, innerPortId, id);
    port->setName(name);
    // The cast relies on addComponent handing back the port it was just given.
    return static_cast<TLContainerPort*>(addComponent(std::move(port)));
}

QList<TLContainerPort*> TLContainerNode::containerPorts() const
{
    return componentsOfType<TLContainerPort>();
}

QList<TLObject*> TLContainerNode::containedObjects() const
{
    QList<TLObjectID> ids(contents_.cbegin(), contents_.cend());
    // QSet has no fixed order; sorting makes the result the same on each call.
    std::sort(ids.begin(), ids.end());
    QList<TLObject*> result;
    if (TLDoc* doc = document())
        for (TLObjectID id : ids)
            if (TLObject* o = doc->objectWithID(id))
                result.append(o);
    return result;
}

void TLContainerNode::addToContents(const QList<TLObjectID>& ids)
{
    QSet<TLObjectID> next = contents_;
    // The container's own id is skipped, so that it does not hold itself.
    for (TLObjectID id : ids)
        if (id != this->id())
            next.insert(id);
    changeField(&TLContainerNode::contents_, next, TLObjProps::PropertiesModified);
}

void TLContainerNode::removeFromContents(const QList<TLObjectID>& ids)
{
    QSet<TLObjectID> next = contents_;
    for (TLObjectID id : ids)
        next.remove(id);
    changeField(&TLContainerNode::contents_, next, TLObjProps::PropertiesModified);
}

void TLContainerNode::clearContents()
{
    changeField(&TLContainerNode::contents_, QSet<TLObjectID>(), TLObjProps::PropertiesModified);
}

bool TLContainerNode::containsEnabledObject() const
{
    for (TLObject* o : containedObjects())
        if (o->isEnabled())
            return true;
    return false;
}

TLContainerNode::ExternalLinks TLContainerNode::incomingOutgoingLinks() const
{
    ExternalLinks result;
    QSet<TLObjectID> inside;
    for (TLObject* o : containedObjects())
        inside.insert(o->id());
    TLDoc* doc = document();
    if (!doc)
        return result;
    for (TLFeatLink* link : doc->featureLinks()) {
        const TLFeatPort* from = link->fromPort();
        const TLFeatPort* to = link->toPort();
        // Compares the owning nodes, not the ports. With nodes 5 and 7 inside, a link from 3 to 5
        // enters, one from 7 to 9 leaves, and one from 5 to 7 is in neither list. A missing end
        // counts as outside.
        const bool fromInside = from && inside.contains(from->topLevelObject()->id());
        const bool toInside = to && inside.contains(to->topLevelObject()->id());
        if (!fromInside && toInside)
            result.entering.append(link);
        else if (fromInside && !toInside)
            result.leaving.append(link);
    }
    return result;
}

void TLContainerNode::setCollapsed(bool collapsed)
{
    if (collapsed == collapsed_)
        return;
    // The shown size must be read before anything changes. A box of 600 x 400 collapsed for the
    // first time finds no other size and takes 200 x 60, keeping 600 x 400 aside; expanding swaps
    // the two back. A box expanded with no other size known keeps the one shown.
    const QSizeF shown = size();
    QSizeF next = otherSize_;
    if (!next.isValid())
        next = collapsed ? kDefaultCollapsedSize : shown;
    changeField(&TLContainerNode::collapsed_, collapsed, TLObjProps::PropertiesModified | TLObjProps::SizeModified);
    changeField(&TLContainerNode::otherSize_, shown, TLObjProps::PropertiesModified);
    setSize(next);
}

void TLContainerNode::setOtherStateSize(const QSizeF& size)
{
    changeField(&TLContainerNode::otherSize_, size, TLObjProps::PropertiesModified);
}

void TLContainerNode::refreshContents()
{
    TLDoc* doc = document();
    if (!doc)
        return;
    // Gathered first, because removeFromContents replaces the set that the loop runs over.
    QList<TLObjectID> gone;
    for (TLObjectID id : contents_)
        if (!doc->objectWithID(id))
            gone.append(id);
    if (!gone.isEmpty())
        removeFromContents(gone);
}

QString TLContainerNode::infoText() const
{
    return QStringLiteral("%1 (%2 objects)").arg(name()).arg(containedObjects().size());
}

void TLContainerNode::fillInContainerProperties(TLObjPropsSetter* setter) const
{
    TLNetworkNode::fillInObjectInfo(setter);
    setter->setProperty(TLObjProps::CollapsedProperty, collapsed_);
}

void TLContainerNode::fillInObjectInfo(TLObjPropsSetter* setter) const
{
    fillInContainerProperties(setter);
    QList<TLObjectID> ids;
    for (TLObject* o : containedObjects())
        ids.append(o->id());
    setter->setProperty(TLObjProps::LoopContentsProperty, QVariant::fromValue(ids));
}

void TLContainerNode::rebuildPortAliases()
{
    // The names are compared first, so that ports already in step cause no rename; a port whose
    // inner port is gone keeps its name.
    for (TLContainerPort* port : containerPorts())
        if (const TLFeatPort* inner = port->innerPort(); inner && inner->name() != port->name())
            port->setName(inner->name());
}
