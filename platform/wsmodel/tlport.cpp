#include "tlport.h"

#include "tldoc.h"
#include "tllink.h"
#include "tlnode.h"
#include "tlobjpropssetter.h"

TLPort::TLPort(TLObjProps::ObjectType type, TLObject* parent, TLObjProps::PortType portType, TLObjectID id)
    : TLComponent(type, parent, id), m_portType(portType)
{
}

TLNode* TLPort::parentNode() const
{
    for (TLObject* o = parentObject(); o; o = o->parentObject())
        if (auto* n = dynamic_cast<TLNode*>(o))
            return n;
    return nullptr;
}

QList<TLLink*> TLPort::links() const
{
    QList<TLLink*> result;
    if (TLDoc* doc = document())
        for (TLObjectID id : m_links)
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
    const int from = int(m_links.indexOf(linkId));
    if (from < 0)
        return;
    index = std::clamp(index, 0, int(m_links.size()) - 1);
    if (index == from)
        return;
    m_links.move(from, index);
    if (isJournaling()) {
        TLDoc* doc = document();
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

void TLPort::insertLink(TLObjectID linkId, int index)
{
    if (m_links.contains(linkId))
        return;
    if (index < 0 || index > m_links.size())
        index = int(m_links.size());
    m_links.insert(index, linkId);
}

int TLPort::removeLink(TLObjectID linkId)
{
    const int index = int(m_links.indexOf(linkId));
    if (index >= 0)
        m_links.removeAt(index);
    return index;
}

void TLPort::fillInObjectInfo(TLObjPropsSetter* setter) const
{
    TLObject::fillInObjectInfo(setter);
    setter->setProperty(TLObjProps::PortTypeProperty, int(m_portType));
}
