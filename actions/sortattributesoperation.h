// Puts the movable attributes of a feature type in natural name order: from the first attribute that
// may move down to the last later one that may not move up (or the end). Undo gives back the order
// saved on the last do.
#pragma once

#include "wsmodel/tlobjectoperation.h"
#include "wsmodel/zqwattributedef.h"

#include <QList>

#include <utility>

class TLFeatureType;

class SortAttributesOperation : public TLObjectOperation
{
public:
    SortAttributesOperation(TLDoc* doc, unsigned long long featureTypeId);

    // The range of `featureType`'s attributes the sort reorders, [first, end); empty when nothing
    // may move down.
    static std::pair<int, int> sortRange(const TLFeatureType* featureType);

    bool affectsCacheState() const override { return true; }
    bool affectsNetworkAttributes() const override { return true; }
    void doOperation(TLObject* object) override;
    void undoOperation(TLObject* object) override;

    using TLObjectOperation::doOperation;
    using TLObjectOperation::undoOperation;

private:
    QList<zqw::AttributeDef> before_;
};
