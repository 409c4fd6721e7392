/*
 * Keeps a link's two ends as port ids and looks the ports up in the document when they are needed.
 * Attaching enters the link in both ports' lists and detaching takes it out, remembering the place
 * it had in each for the next attach. Moving an end goes through reconnect, which checks and
 * records the change, and setEnd, which carries it out and is also what undo and redo call.
 */
#include "tllink.h"

#include "tldoc.h"
#include "tlmodelerror.h"
#include "tlobjpropssetter.h"
#include "tlfeatport.h"
#include "tlport.h"

TLLink::TLLink(TLObjProps::ObjectType type, TLObjectID from, TLObjectID to, TLObjectID id)
    : TLObject(type, id),
      from_(from),
      to_(to)
{
    setSize(QSizeF(0, 0));
}

TLPort* TLLink::fromPortObject() const
{
    // Null while the link is in no document, and also when the id names something other than a
    // port.
    return document() ? dynamic_cast<TLPort*>(document()->objectWithID(from_)) : nullptr;
}

TLPort* TLLink::toPortObject() const
{
    return document() ? dynamic_cast<TLPort*>(document()->objectWithID(to_)) : nullptr;
}

TLPort* TLLink::otherEnd(const TLPort* port) const
{
    if (!port)
        return nullptr;
    if (port->id() == from_)
        return toPortObject();
    if (port->id() == to_)
        return fromPortObject();
    return nullptr;
}

bool TLLink::reconnect(TLObjectID port, bool fromEnd)
{
    TLDoc* doc = document();
    auto* target = doc ? dynamic_cast<TLPort*>(doc->objectWithID(port)) : nullptr;
    TLPort* current = fromEnd ? fromPortObject() : toPortObject();
    // The port must be of the same object type as the one it replaces, so an end that currently
    // resolves to no port cannot be moved.
    if (!target || !current || target->objectType() != current->objectType())
        return false;
    const TLObjectID old = fromEnd ? from_ : to_;
    // Moving an end to the port it is already on succeeds without a record or a notification.
    if (old == port)
        return true;
    const auto* fp = dynamic_cast<const TLFeatPort*>(target);
    // A loop-back port is an input port, yet features also leave through it, so it is accepted as
    // a source.
    const bool sourceSide = target->isOutput() || (fp && fp->isLoopbackPort());
    if (fromEnd ? !sourceSide : !target->isInput())
        return false;
    setEnd(port, fromEnd);
    if (isJournaling()) {
        // The closures keep the id and look the link up again, so they do nothing if it is not in
        // the document when they run.
        const TLObjectID oid = id();
        recordChange(
            [doc, oid, old, fromEnd] {
                if (auto* l = dynamic_cast<TLLink*>(doc->objectWithID(oid)))
                    l->setEnd(old, fromEnd);
            },
            [doc, oid, port, fromEnd] {
                if (auto* l = dynamic_cast<TLLink*>(doc->objectWithID(oid)))
                    l->setEnd(port, fromEnd);
            });
    }
    return true;
}

void TLLink::setEnd(TLObjectID port, bool fromEnd)
{
    // The old port has to be looked up and left before the id is overwritten, since the id is the
    // only way to find it.
    if (TLPort* current = fromEnd ? fromPortObject() : toPortObject()) {
        current->removeLink(id());
        current->notifyOfChange(TLObjProps::PropertiesModified);
    }
    (fromEnd ? from_ : to_) = port;
    (fromEnd ? fromIndex_ : toIndex_) = -1;
    if (TLPort* next = fromEnd ? fromPortObject() : toPortObject()) {
        next->insertLink(id(), -1);
        next->notifyOfChange(TLObjProps::PropertiesModified);
    }
    notifyOfChange(TLObjProps::PropertiesModified);
}

void TLLink::setPoints(const QList<QPointF>& points)
{
    changeField(&TLLink::points_, points, TLObjProps::LinkPointsModified);
}

QList<const TLObject*> TLLink::prerequisites() const
{
    // A link between two ports of the same top-level object lists that object twice.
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
    // Both ends are checked before either port is touched, so a failed attach leaves no port with
    // a half-registered link.
    if (!from || !to)
        throw TLModelError(QStringLiteral("Link %1 joins ports that do not exist.").arg(id()));
    from->insertLink(id(), fromIndex_);
    to->insertLink(id(), toIndex_);
    from->notifyOfChange(TLObjProps::PropertiesModified);
    to->notifyOfChange(TLObjProps::PropertiesModified);
}

void TLLink::onDetaching()
{
    if (TLPort* from = fromPortObject()) {
        // The place given back here is the one onAttached passes to insertLink when the link
        // returns.
        fromIndex_ = from->removeLink(id());
        from->notifyOfChange(TLObjProps::PropertiesModified);
    }
    if (TLPort* to = toPortObject()) {
        toIndex_ = to->removeLink(id());
        to->notifyOfChange(TLObjProps::PropertiesModified);
    }
}

void TLLink::fillInObjectInfo(TLObjPropsSetter* setter) const
{
    TLObject::fillInObjectInfo(setter);
    setter->setProperty(TLObjProps::FromPortProperty, from_);
    setter->setProperty(TLObjProps::ToPortProperty, to_);
    setter->setProperty(TLObjProps::LinkPointsProperty, QVariant::fromValue(points_));
}
