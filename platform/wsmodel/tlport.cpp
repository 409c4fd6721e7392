/*
 * Keeps a port's links as an ordered list of ids and turns them into objects through the document
 * on demand. Reordering is journaled and announced here, while the private insertLink and
 * removeLink, open to TLLink, change only the list.
 */
#include "tlport.h"

#include "tldoc.h"
#include "tllink.h"
#include "tlnode.h"
#include "tlobjpropssetter.h"

TLPort::TLPort(TLObjProps::ObjectType type, TLObject* parent, TLObjProps::PortType portType, TLObjectID id)
    : TLComponent(type, parent, id),
      portType_(portType)
{ }

TLNode* TLPort::parentNode() const
{
    for (TLObject* o = parentObject(); o; o = o->parentObject()) {
        if (o->objectType() & TLObjProps::FeatureTypeObject)
            continue; // a feature type (the usual parent of a port) is never a node: no cast needed
        if (auto* n = dynamic_cast<TLNode*>(o))
            return n;
    }
    return nullptr;
}

// Ids the document cannot resolve are skipped, so positions here can differ from those in
// linkIds().
QList<TLLink*> TLPort::links() const
{
    QList<TLLink*> result;
    if (TLDoc* doc = document())
        for (TLObjectID id : links_)
            if (TLLink* l = doc->linkWithID(id))
                result.append(l);
    return result;
}

QList<TLPort*> TLPort::connectedPortObjects() const
{
    QList<TLPort*> result;
    for (TLLink* l : links())
        if (TLPort* p = l->otherEnd(this))
            result.append(p);
    return result;
}

void TLPort::setLinkIndex(TLObjectID linkId, int index)
{
    const int from = int(links_.indexOf(linkId));
    if (from < 0)
        return;
    // Bounds the target to existing places: with three links, 7 becomes 2 and -1 becomes 0. The
    // list is not empty here because the link was found in it.
    index = std::clamp(index, 0, int(links_.size()) - 1);
    if (index == from)
        return;
    links_.move(from, index);
    if (isJournaling()) {
        TLDoc* doc = document();
        // The undo and redo steps hold ids and look the port up when they run, doing nothing if it
        // is gone. Moving from 0 to 2 turns A B C into B C A, and moving back to 0 restores it.
        const TLObjectID self = id();
        recordChange(
            [doc, self, linkId, from] {
                if (auto* p = dynamic_cast<TLPort*>(lookup(doc, self)))
                    p->setLinkIndex(linkId, from);
            },
            [doc, self, linkId, index] {
                if (auto* p = dynamic_cast<TLPort*>(lookup(doc, self)))
                    p->setLinkIndex(linkId, index);
            });
    }
    notifyOfChange(TLObjProps::PropertiesModified);
}

// A link already present keeps its place. An index outside the list appends.
void TLPort::insertLink(TLObjectID linkId, int index)
{
    if (links_.contains(linkId))
        return;
    if (index < 0 || index > links_.size())
        index = int(links_.size());
    links_.insert(index, linkId);
}

// Returns the place the link had, which insertLink can take to put it back, or -1 if it was not
// there.
int TLPort::removeLink(TLObjectID linkId)
{
    const int index = int(links_.indexOf(linkId));
    if (index >= 0)
        links_.removeAt(index);
    return index;
}

void TLPort::fillInObjectInfo(TLObjPropsSetter* setter) const
{
    TLObject::fillInObjectInfo(setter);
    setter->setProperty(TLObjProps::PortTypeProperty, int(portType_));
}
