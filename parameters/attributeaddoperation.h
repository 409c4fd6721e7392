// Adds one attribute to a feature type, as the user asked in the attribute form: the feature type's
// name rule decides the final name, the new attribute is marked as the user's and the feature type
// is unfolded so that it shows. The first do scrolls the canvas to it; undo removes exactly it and
// folds the feature type back as it was.
#pragma once

#include "wsmodel/tldocoperation.h"

class TLAttribute;

class AttributeAddOperation : public TLDocOperation<TLDoc>
{
public:
    explicit AttributeAddOperation(TLDoc* doc);
    ~AttributeAddOperation() override;

    void setFeatureTypeId(unsigned long long id) { featureTypeId_ = id; }
    void setName(const QString& name) { name_ = name; }
    void setValue(const QString& value) { value_ = value; }
    void setType(const QString& type) { type_ = type; }

    bool affectsCacheState() const override { return true; }
    bool affectsNetworkAttributes() const override { return true; }
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;

    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;

    unsigned long long getAddedAttrID() const { return addedId_; }
    // The added attribute, null when it is gone or the id now names something else.
    TLAttribute* getAddedAttr(TLDoc* doc) const;

private:
    unsigned long long addedId_;
    unsigned long long featureTypeId_ = 0;
    bool savedCollapsed_ = true;
    QString name_;
    QString value_;
    QString type_;
};
