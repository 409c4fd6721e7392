// Adds chosen elements of a list attribute ("items{0}.name" of "items{}.name") to its feature type as
// attributes of their own, with the list attribute's type; names the feature type already has are left
// alone. Undo removes exactly what the last do added.
#pragma once

#include "wsmodel/tlobjectoperation.h"
#include "wsmodel/zqwattributedef.h"

#include <QList>
#include <QString>

class TLFeatureType;

class ExposeListElementOperation : public TLObjectOperation
{
public:
    ExposeListElementOperation(TLFeatureType* featureType, unsigned long long listAttributeId,
                               const QList<QString>& elements);

    bool affectsCacheState() const override { return true; }
    bool affectsNetworkAttributes() const override { return true; }
    void doOperation(TLObject* object) override;
    void undoOperation(TLObject* object) override;
    using TLObjectOperation::doOperation;
    using TLObjectOperation::undoOperation;

private:
    QList<QString> elements_;
    QList<QString> added_;
    zqw::AttributeDef definition_;
};
