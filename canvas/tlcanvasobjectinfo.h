// The display record a canvas item reads: the model fills it through TLObjPropsSetter and the item
// and every reader of the canvas selection read it through TLObjProps. It owns all its values.
// Clearing resets only the identity and geometry, and assigning from another record copies only
// those, so that a record can be refilled without losing what the item keeps in it.
#pragma once

#include "wsmodel/tlobjpropsrecord.h"

class TLCanvasObjectInfo : public TLObjPropsRecord
{
public:
    TLCanvasObjectInfo() = default;
    using TLObjPropsRecord::operator=;
};
