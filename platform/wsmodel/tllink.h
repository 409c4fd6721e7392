// Base of links: a directed connection from an output port to an input port, with bend points.
// A link registers itself with both ports while it is in a document, at the place in each
// port's order it had, so that a removed and restored link is exactly where it was.
#pragma once

#include "tlobject.h"

class TLPort;

class TLLink : public TLObject
{
public:
    TLObjectID fromPortId() const { return from_; }
    TLObjectID toPortId() const { return to_; }
    TLPort* fromPortObject() const;
    TLPort* toPortObject() const;
    // The port at the other end from `port`.
    TLPort* otherEnd(const TLPort* port) const;

    // Moves one end of the link to another port of its document (recorded, reported): the source end
    // (`fromEnd`) to an output or loop-back port, the target end to an input port of the same kind
    // as the one it leaves. False, changing nothing, when the port does not accept that end.
    bool reconnect(TLObjectID port, bool fromEnd);

    const QList<QPointF>& points() const { return points_; }
    void setPoints(const QList<QPointF>& points);

    QList<const TLObject*> prerequisites() const override;
    void fillInObjectInfo(TLObjPropsSetter* setter) const override;

protected:
    TLLink(TLObjProps::ObjectType type, TLObjectID from, TLObjectID to, TLObjectID id);
    void onAttached() override;
    void onDetaching() override;

private:
    void setEnd(TLObjectID port, bool fromEnd);

    TLObjectID from_;
    TLObjectID to_;
    int fromIndex_ = -1;
    int toIndex_ = -1;
    QList<QPointF> points_;
};
