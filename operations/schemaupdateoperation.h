// One feature type brought to the schema its dataset now holds: its own (non-format, non-list)
// attributes become the read ones, with their types, and its non-GUI definition line the read one.
// Both schemas are kept, so that undo and redo need no new read. Geometry, name and other properties
// stay as they are.
#pragma once

#include "document/zyvfeatureschema.h"
#include "engine/schemaresult.h"
#include "wsmodel/nodeoperation.h"
#include "wsmodel/tlrecordnode.h"

class SchemaUpdateOperation : public NodeOperation<TLRecordNode>
{
public:
    SchemaUpdateOperation(TLRecordNode* node, const ui::cmd::SchemaResult& result);
    ~SchemaUpdateOperation() override;

    // Brings the node's own attributes and non-GUI definition line to `schema`.
    static void setSchema(TLRecordNode* node, ZYVFeatureSchema& schema);

    bool affectsCacheState() const override { return true; }
    bool affectsNetworkAttributes() const override { return true; }
    bool affectsObjectIndex() const override { return true; }
    void doOperation(TLRecordNode* node) override;
    void undoOperation(TLRecordNode* node) override;

    using NodeOperation<TLRecordNode>::doOperation;
    using NodeOperation<TLRecordNode>::undoOperation;

    const ZYVFeatureSchema& oldSchema() const { return old_; }
    const ZYVFeatureSchema& newSchema() const { return new_; }

private:
    ZYVFeatureSchema old_;
    ZYVFeatureSchema new_;
};
