// The one undoable step that applies what the feature-type properties dialog changed on one feature
// type (a reader's or writer's record node): general properties, definition-line parameters and
// attributes, then the removal of user parameters the edit left without references.
#pragma once

#include "wsmodel/nodeoperation.h"
#include "wsmodel/tlrecordnode.h"

#include <memory>

class DeleteUnreferencedUserParametersOperation;
class FeatTypeEditPropsAttrsOperation;
class FeatTypeEditPropsGeneralOperation;
class FeatTypeEditPropsParmsOperation;
class FeatureTypePropsInfo;
class TLMainDoc;

class FeatTypeEditPropsOperation : public NodeOperation<TLRecordNode>
{
public:
    // The records `info` points to pass to the step (their pointers in `info` are cleared); the
    // caller keeps `info` itself and its created parameters.
    FeatTypeEditPropsOperation(TLRecordNode* node, TLMainDoc* doc, FeatureTypePropsInfo* info);
    ~FeatTypeEditPropsOperation() override;

    bool affectsCacheState() const override { return true; }
    bool affectsNetworkAttributes() const override { return true; }
    bool affectsObjectIndex() const override { return true; }
    void doOperation(TLRecordNode* node) override;
    void undoOperation(TLRecordNode* node) override;

    using NodeOperation<TLRecordNode>::doOperation;
    using NodeOperation<TLRecordNode>::undoOperation;

    const FeatTypeEditPropsAttrsOperation* attributeStep() const { return attrsStep_.get(); }
    bool hasParameterStep() const { return parmsStep_ != nullptr; }

private:
    void updateConstantIndicator(TLRecordNode* node) const;

    std::unique_ptr<FeatTypeEditPropsGeneralOperation> generalStep_;
    std::unique_ptr<FeatTypeEditPropsParmsOperation> parmsStep_;
    std::unique_ptr<FeatTypeEditPropsAttrsOperation> attrsStep_;
    std::unique_ptr<DeleteUnreferencedUserParametersOperation> deleteUnreferencedParameters_;
};
