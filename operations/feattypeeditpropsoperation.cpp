/*
 * Splits the dialog's record into part steps and runs them as one. Each run builds a schema on the
 * node and hands the same one to every part. Do ends with the removal of unreferenced user
 * parameters, and undo begins by bringing them back. The constant indicator is worked out anew
 * after the general part in both directions.
 */
#include "operations/feattypeeditpropsoperation.h"

#include "operations/deleteunreferenceduserparametersoperation.h"
#include "operations/feattypeeditpropsattrsoperation.h"
#include "operations/feattypeeditpropsgeneraloperation.h"
#include "operations/feattypeeditpropsparmsoperation.h"
#include "parameters/tlzyvschema.h"
#include "prompter/featuretypepropsinfo.h"
#include "wsmodel/tlmaindoc.h"

FeatTypeEditPropsOperation::FeatTypeEditPropsOperation(TLRecordNode* node, TLMainDoc* doc, FeatureTypePropsInfo* info)
    : NodeOperation<TLRecordNode>(doc, node)
{
    deleteUnreferencedParameters_ = std::make_unique<DeleteUnreferencedUserParametersOperation>(doc);
    FeatureTypeGeneralInfo* general = info->generalInfo;
    // The general step now owns this record and deletes it, so a pointer left in `info` would
    // outlive its target in the caller's hands.
    info->generalInfo = nullptr;
    if (node->isSourceNode())
        generalStep_ = std::make_unique<FeatTypeEditPropsGeneralSourceOperation>(general);
    else
        generalStep_ = std::make_unique<FeatTypeEditPropsGeneralDestOperation>(general);
    TLZYVSchema own(node);
    // A schema that is null or of another type is replaced by one built on the node, so the
    // attribute step gets a usable schema either way.
    auto* schema = dynamic_cast<TLZYVSchema*>(info->schema);
    attrsStep_ = std::make_unique<FeatTypeEditPropsAttrsOperation>(schema ? schema : &own, info->userAttrInfo,
                                                                    info->formatAttrInfo);
    info->userAttrInfo = nullptr;
    info->formatAttrInfo = nullptr;
    if (info->parmsInfo) {
        parmsStep_ = std::make_unique<FeatTypeEditPropsParmsOperation>(info->parmsInfo);
        info->parmsInfo = nullptr;
    }
}

FeatTypeEditPropsOperation::~FeatTypeEditPropsOperation() = default;

// Nothing is saved for undo here, since the indicator follows from the node's current keyword. It
// must therefore run after the general part, which may change that keyword. A node outside a main
// document loses the indicator.
void FeatTypeEditPropsOperation::updateConstantIndicator(TLRecordNode* node) const
{
    const auto* main = dynamic_cast<const TLMainDoc*>(node->document());
    const QString keyword = node->keyword();
    if (main && main->supportsStaticFeatureTypeWriting(keyword, main->writerGenDirectives(keyword)))
        node->setConstantFeatureTypeIndicator();
    else
        node->removeConstantFeatureTypeIndicator();
}

void FeatTypeEditPropsOperation::doOperation(TLRecordNode* node)
{
    TLZYVSchema schema(node);
    generalStep_->doOperation(schema);
    updateConstantIndicator(node);
    if (parmsStep_)
        parmsStep_->doOperation(schema);
    attrsStep_->doOperation(schema);
    // Comes after all the parts, because each of them may drop the last reference to a user
    // parameter.
    deleteUnreferencedParameters_->doOperation();
    node->notifyOfChange(TLObjProps::ToolbarModified);
    node->notifyOfChange(TLObjProps::PropertiesModified);
}

void FeatTypeEditPropsOperation::undoOperation(TLRecordNode* node)
{
    TLZYVSchema schema(node);
    // Comes first, so that old values which refer to a removed user parameter find it present when
    // they are set again.
    deleteUnreferencedParameters_->undoOperation();
    generalStep_->undoOperation(schema);
    updateConstantIndicator(node);
    if (parmsStep_)
        parmsStep_->undoOperation(schema);
    attrsStep_->undoOperation(schema);
    node->notifyOfChange(TLObjProps::ToolbarModified);
    node->notifyOfChange(TLObjProps::PropertiesModified);
}
