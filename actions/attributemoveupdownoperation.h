// Moves one attribute of a feature type a place up or down; undo makes the opposite move. The step
// is held by the feature type's identifier and finds the attribute again by its own.
#pragma once

#include "wsmodel/tlobjectoperation.h"

class AttributeMoveUpDownOperation : public TLObjectOperation
{
public:
    AttributeMoveUpDownOperation(TLDoc* doc, unsigned long long featureTypeId, unsigned long long attributeId,
                                 bool up);

    bool affectsCacheState() const override { return true; }
    bool affectsNetworkAttributes() const override { return true; }
    void doOperation(TLObject* object) override;
    void undoOperation(TLObject* object) override;

    using TLObjectOperation::doOperation;
    using TLObjectOperation::undoOperation;

private:
    void move(TLObject* object, bool up) const;

    unsigned long long attributeId_;
    bool up_;
};
