/*
 * Captures two schemas when the step is built: the attributes and definition line the node has
 * now, and those converted from a read result. Do and undo pass one or the other to the same
 * static writer, which goes through a TLZYVSchema adapter on the node.
 */
#include "operations/schemaupdateoperation.h"

#include "catalogue/zyvdatatypemgr.h"
#include "document/tlreadschema.h"
#include "parameters/tlzyvschema.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlfeaturetype.h"

#include <memory>

SchemaUpdateOperation::SchemaUpdateOperation(TLRecordNode* node, const ui::cmd::SchemaResult& result)
    : NodeOperation<TLRecordNode>(node ? node->document() : nullptr, node)
{
    // For a null node the base gets a null document and both schemas stay empty.
    if (!node)
        return;
    if (const TLFeatureType* type = node->recordFeatureType())
        for (const TLAttribute* attribute : type->attributes()) {
            // What is skipped here never enters the old schema, so undo does not pass it to the
            // adapter.
            if (attribute->creationFlag() || attribute->sourceType() == TLAttribute::SourceFormat
                || attribute->isListAttribute())
                continue;
            old_.add(attribute->name(), attribute->attributeDef().type);
        }
    old_.setNonGuiDefline(node->nonGUIDeflineParm());
    std::unique_ptr<ZYVDataTypeMgr> types = ZYVDataTypeMgr::create(node->format(), node->isSourceNode());
    // When the node's own format yields no type manager, the result's format supplies one.
    if (!types)
        types = ZYVDataTypeMgr::create(result.format, true);
    GetZYVFeatureSchema(result, types.get(), new_, {}, nullptr);
}

SchemaUpdateOperation::~SchemaUpdateOperation() = default;

void SchemaUpdateOperation::setSchema(TLRecordNode* node, ZYVFeatureSchema& schema)
{
    TLZYVSchema adapter(node);
    QList<QString> pairs;
    // The list is flat, a name followed by its type: two attributes give four entries, with the
    // second name at index 2.
    for (int i = 0; i < schema.count(); ++i)
        pairs << schema.getName(i) << schema.getType(i);
    adapter.setAttrs(pairs);
    adapter.setNonGuiDeflineParm(schema.getNonGuiDefline());
}

void SchemaUpdateOperation::doOperation(TLRecordNode* node)
{
    setSchema(node, new_);
}

void SchemaUpdateOperation::undoOperation(TLRecordNode* node)
{
    setSchema(node, old_);
}
