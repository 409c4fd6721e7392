// Edits one attribute of a feature type: its definition (name and types) and its value. Links of a
// connected attribute go (they named the old attribute); user parameters the new value no longer
// refers to go with the edit. Undo brings back definition, value, links and parameters.
#pragma once

#include "wsmodel/tlobjectoperation.h"
#include "wsmodel/zqwattributedef.h"

#include <memory>

class AttributeDisconnectOperation;
class DeleteUnreferencedUserParametersOperation;

class AttributeEditOperation : public TLObjectOperation
{
public:
    AttributeEditOperation(TLDoc* doc, unsigned long long attributeId, const zqw::AttributeDef& newDefinition,
                           const QString& newValue);
    ~AttributeEditOperation() override;

    bool affectsCacheState() const override { return true; }
    bool affectsNetworkAttributes() const override { return true; }
    void doOperation(TLObject* object) override;
    void undoOperation(TLObject* object) override;

    using TLObjectOperation::doOperation;
    using TLObjectOperation::undoOperation;

private:
    zqw::AttributeDef oldDefinition_;
    zqw::AttributeDef newDefinition_;
    QString oldValue_;
    QString newValue_;
    std::unique_ptr<AttributeDisconnectOperation> disconnect_;
    std::unique_ptr<DeleteUnreferencedUserParametersOperation> cleanup_;
};
