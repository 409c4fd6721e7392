// The attribute part of a feature-type property edit: format attributes added, user attributes
// added, changed, removed, reordered, exposed or hidden, with the geometry and attribute-definition
// settings that come with them. Removals and exposure changes are steps of their own (kept in two
// compound steps), so that their undo restores links and values. A part of FeatTypeEditPropsOperation.
#pragma once

#include "wsmodel/zqwattributedef.h"

#include <QList>

#include <memory>

class FeatureTypeFormatAttrInfo;
class FeatureTypeUserAttrInfo;
class TLSuperDocCompoundOperation;
class TLZYVSchema;

class FeatTypeEditPropsAttrsOperation
{
public:
    // Takes both records over (userAttrInfo may be null). With the user record's rebuildFromOrder set,
    // its add, change and remove lists are worked out here from its order and attribute records.
    FeatTypeEditPropsAttrsOperation(TLZYVSchema* schema, FeatureTypeUserAttrInfo* userAttrInfo,
                                    FeatureTypeFormatAttrInfo* formatAttrInfo);
    virtual ~FeatTypeEditPropsAttrsOperation();
    FeatTypeEditPropsAttrsOperation(const FeatTypeEditPropsAttrsOperation&) = delete;
    FeatTypeEditPropsAttrsOperation& operator=(const FeatTypeEditPropsAttrsOperation&) = delete;

    virtual void doOperation(TLZYVSchema& schema);
    virtual void undoOperation(TLZYVSchema& schema);

    int deleteStepCount() const;
    int exposeStepCount() const;

private:
    FeatureTypeUserAttrInfo* userAttrInfo_ = nullptr;
    FeatureTypeFormatAttrInfo* formatAttrInfo_ = nullptr;
    std::unique_ptr<TLSuperDocCompoundOperation> deleteSteps_;
    std::unique_ptr<TLSuperDocCompoundOperation> exposeSteps_;
    // The attributes' definitions in their order before the last do: undo puts order and
    // definitions back exactly (the rebuild of the list changes both).
    QList<zqw::AttributeDef> savedDefinitions_;
};
