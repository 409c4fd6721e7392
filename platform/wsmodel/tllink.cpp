#include "tllink.h"

#include "tldoc.h"
#include "tlmodelerror.h"
#include "tlobjpropssetter.h"
#include "tlport.h"

TLLink::TLLink(TLObjProps::ObjectType type, TLObjectID from, TLObjectID to, TLObjectID id)
    : TLObject(type, id), m_from(from), m_to(to)
{
    setSize(QSizeF(0, 0));
}

TLPort* TLLink::fromPortObject() const
{
    return document() ? dynamic_cast<TLPort*>(document()->objectWithID(m_from)) : nullptr;
}

TLPort* TLLink::toPortObject() const
{
    return document() ? dynamic_cast<TLPort*>(document()->objectWithID(m_to)) : nullptr;
}

TLPort* TLLink::otherEnd(const TLPort* port) const
{
    if (!port)
        return nullptr;
    if (port->id() == m_from)
        return toPortObject();
    if (port->id() == m_to)
        return fromPortObject();
    return nullptr;
}

void TLLink::setPoints(const QList<QPointF>& points)
{
    changeField(&TLLink::m_points, points, TLObjProps::LinkPointsModified);
}

QList<const TLObject*> TLLink::prerequisites() const
{
    QList<const TLObject*> result;
    if (const TLPort* from = fromPortObject())
        result.append(from->topLevelObject());
    if (const TLPort* to = toPortObject())
        result.append(to->topLevelObject());
    return result;
}

void TLLink::onAttached()
{
    TLPort* from = fromPortObject();
    TLPort* to = toPortObject();
    if (!from || !to)
        throw TLModelError(QStringLiteral("Link %1 joins ports that do not exist.").arg(id()));
    from->insertLink(id(), m_fromIndex);
    to->insertLink(id(), m_toIndex);
    from->notifyOfChange(TLObjProps::PropertiesModified);
    to->notifyOfChange(TLObjProps::PropertiesModified);
}

void TLLink::onDetaching()
{
    if (TLPort* from = fromPortObject()) {
        m_fromIndex = from->removeLink(id());
        from->notifyOfChange(TLObjProps::PropertiesModified);
    }
    if (TLPort* to = toPortObject()) {
        m_toIndex = to->removeLink(id());
        to->notifyOfChange(TLObjProps::PropertiesModified);
    }
}

void TLLink::fillInObjectInfo(TLObjPropsSetter* setter) const
{
    TLObject::fillInObjectInfo(setter);
    setter->setProperty(TLObjProps::FromPortProperty, m_from);
    setter->setProperty(TLObjProps::ToPortProperty, m_to);
    setter->setProperty(TLObjProps::LinkPointsProperty, QVariant::fromValue(m_points));
}
