// Shows or hides (exposes or not) one attribute of a feature type. Hiding first removes the
// attribute's links; undo shows it again and restores them.
#pragma once

#include "wsmodel/tlobjectoperation.h"

#include <memory>

class AttributeDisconnectOperation;
class TLAttribute;

class AttributeHideExposeOperation : public TLObjectOperation
{
public:
    // `disconnect` (taken over, may be null) removes the attribute's links before the change.
    AttributeHideExposeOperation(TLAttribute* attribute, bool exposed, AttributeDisconnectOperation* disconnect);
    ~AttributeHideExposeOperation() override;

    bool affectsCacheState() const override { return true; }
    bool affectsNetworkAttributes() const override { return true; }
    void doOperation(TLObject* object) override;
    void undoOperation(TLObject* object) override;

    using TLObjectOperation::doOperation;
    using TLObjectOperation::undoOperation;

private:
    bool exposed_ = false;
    std::unique_ptr<AttributeDisconnectOperation> disconnect_;
};
