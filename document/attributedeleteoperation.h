// Removes one attribute from a feature type; undo puts it back exactly as it was: at its place, with
// its name, definition, value, exposed and enabled state, source, port and links, and where the canvas
// showed it. User parameters the
// removal leaves without references go with it and come back with the undo.
#pragma once

#include "wsmodel/tlattribute.h"
#include "wsmodel/tlobjectoperation.h"
#include "wsmodel/zqwattributedef.h"

#include <memory>

class AttributeDisconnectOperation;
class DeleteUnreferencedUserParametersOperation;
class TLFeatureType;

class AttributeDeleteOperation : public TLObjectOperation
{
public:
    AttributeDeleteOperation(TLFeatureType* featureType, unsigned long long attributeId);
    ~AttributeDeleteOperation() override;

    unsigned long long attributeId() const { return attributeId_; }
    int position() const { return position_; }

    bool affectsCacheState() const override { return true; }
    bool affectsNetworkAttributes() const override { return true; }
    void doOperation(TLObject* featureType) override;
    void undoOperation(TLObject* featureType) override;

    using TLObjectOperation::doOperation;
    using TLObjectOperation::undoOperation;

private:
    TLAttribute* capturedAttribute(TLDoc* doc) const;

    unsigned long long attributeId_ = 0;
    int position_ = -1;
    QString name_;
    zqw::AttributeDef definition_;
    QString value_;
    bool enabled_ = true;
    bool exposed_ = false;
    bool creationFlag_ = false;
    TLAttribute::SourceType sourceType_ = TLAttribute::SourceUnknown;
    // Where the canvas placed it, and what else it showed.
    QPointF location_;
    QSizeF size_;
    double zValue_ = 0;
    TLObjProps::SizePolicy sizePolicy_ = TLObjProps::FixedSize;
    QString description_;
    QHash<TLObjProps::Property, QVariant> storedProperties_;
    bool portShown_ = false;
    unsigned long long portId_ = 0;
    std::unique_ptr<AttributeDisconnectOperation> disconnect_;
    std::unique_ptr<DeleteUnreferencedUserParametersOperation> cleanup_;
};
