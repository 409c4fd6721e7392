// Base of the top-level objects drawn as boxes on the canvas: transformers, feature types,
// containers, annotations and custom-transformer input and output nodes.
#pragma once

#include "tlobject.h"

class TLNode : public TLObject
{
public:
    // Operations on nodes that a node may refuse (isOperationAllowed); EnableOnlySelected enables the
    // chosen feature types and disables all others.
    enum Operation : int {
        Cut = 0,
        Copy = 1,
        Delete = 3,
        Disable = 4,
        Duplicate = 5,
        EditAttributes = 7,
        EnableOnlySelected = 8,
    };
    // The node's own permission of an operation; every node allows everything unless it says otherwise.
    virtual bool isOperationAllowed(Operation operation) const
    {
        Q_UNUSED(operation)
        return true;
    }

    void setZPosition(double z) { setZValue(z); }
    // What the model does after the node's name or description was changed (and after that was
    // undone): nothing in the model keeps the name elsewhere beyond what setName updates, so the
    // node's properties are reported as modified and its views show the new text.
    virtual void postRenameUpdate();
    QColor colour() const;
    void setColour(const QColor& colour);

    void fillInObjectInfo(TLObjPropsSetter* setter) const override;

protected:
    TLNode(TLObjProps::ObjectType type, TLObjectID id);
};
