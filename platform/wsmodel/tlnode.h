// Base of the top-level objects drawn as boxes on the canvas: transformers, feature types,
// containers, annotations and custom-transformer input and output nodes.
#pragma once

#include "tlobject.h"

class TLNode : public TLObject
{
public:
    // Kinds of edit that a node offers.
    enum Operation : int { Rename = 0x1, Resize = 0x2, Edit = 0x4, Enable = 0x8, Delete = 0x10 };

    void setZPosition(double z) { setZValue(z); }
    QColor colour() const;
    void setColour(const QColor& colour);

    void fillInObjectInfo(TLObjPropsSetter* setter) const override;

protected:
    TLNode(TLObjProps::ObjectType type, TLObjectID id);
};
