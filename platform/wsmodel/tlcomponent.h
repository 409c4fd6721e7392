// A part of a top-level object (node or link): feature types, ports, attributes and breakpoints.
// Its id is its top-level object's id plus a component number, and it lives and dies with it.
#pragma once

#include "tlobject.h"

class TLComponent : public TLObject
{
public:
    // The node or link the component belongs to.
    using TLObject::topLevelObject;

protected:
    TLComponent(TLObjProps::ObjectType type, TLObject* parent, TLObjectID id) : TLObject(type, parent, id) { }
};
