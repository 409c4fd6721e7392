// The general part of a feature-type property edit: keyword, name and name qualifier, then by side
// the merge settings of a reader's feature type or the feature-type name, geometry type and
// dynamic-schema settings of a writer's. A part of FeatTypeEditPropsOperation, not a step of its own.
#pragma once

#include <QSizeF>

#include <memory>

class FeatureTypeGeneralInfo;
class FeatureTypeGeneralSourceInfo;
class FeatureTypeGeneralDestInfo;
class TLZYVSchema;

class FeatTypeEditPropsGeneralOperation
{
public:
    // Takes the record over.
    explicit FeatTypeEditPropsGeneralOperation(FeatureTypeGeneralInfo* info);
    virtual ~FeatTypeEditPropsGeneralOperation();

    virtual void doOperation(TLZYVSchema& schema);
    virtual void undoOperation(TLZYVSchema& schema);

    // The node's size before the last do resized it to its new name; (-1, -1) when it did not.
    QSizeF savedSize() const { return savedSize_; }

protected:
    const FeatureTypeGeneralInfo& info() const { return *info_; }

private:
    QSizeF savedSize_{-1, -1};
    std::unique_ptr<FeatureTypeGeneralInfo> info_;
};

class FeatTypeEditPropsGeneralSourceOperation : public FeatTypeEditPropsGeneralOperation
{
public:
    explicit FeatTypeEditPropsGeneralSourceOperation(FeatureTypeGeneralInfo* info);
    void doOperation(TLZYVSchema& schema) override;
    void undoOperation(TLZYVSchema& schema) override;

private:
    // Null when the record is not a source record (then only the common part applies).
    const FeatureTypeGeneralSourceInfo* source() const;
};

class FeatTypeEditPropsGeneralDestOperation : public FeatTypeEditPropsGeneralOperation
{
public:
    explicit FeatTypeEditPropsGeneralDestOperation(FeatureTypeGeneralInfo* info);
    void doOperation(TLZYVSchema& schema) override;
    void undoOperation(TLZYVSchema& schema) override;

private:
    const FeatureTypeGeneralDestInfo* dest() const;
    void apply(TLZYVSchema& schema, bool newValues) const;
};
