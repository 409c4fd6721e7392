/*
 * Applies and reverts the common settings of a feature type's node, then those of its reader or
 * writer side. The derived classes run the base part first, add their own settings as the bits in
 * `changed` allow, and end by passing the node to the main document's record manager. The record
 * holds both old and new values, so do and undo can alternate any number of times. Only the node's
 * size is read from the node itself, when do is about to change it.
 */
#include "operations/feattypeeditpropsgeneraloperation.h"

#include "parameters/tlzyvschema.h"
#include "prompter/featuretypepropsinfo.h"
#include "widgets/tlsettingsmgr.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"

namespace {

// Both sides call this last, in do and in undo, so that the manager sees the node with its
// keyword, name and side settings in place. A schema without a main document has no manager to
// tell and is passed over.
void updateRecordNode(TLZYVSchema& schema)
{
    if (TLMainDoc* main = schema.mainDoc())
        main->recordNodeMgr()->updateNode(schema.node());
}

} // namespace

FeatTypeEditPropsGeneralOperation::FeatTypeEditPropsGeneralOperation(FeatureTypeGeneralInfo* info) : info_(info)
{
    // An empty record stands in for a null one, so info() can dereference without a check. It is
    // neither a source nor a dest record, so the side-specific parts do nothing with it.
    if (!info_)
        info_ = std::make_unique<FeatureTypeGeneralInfo>();
}

FeatTypeEditPropsGeneralOperation::~FeatTypeEditPropsGeneralOperation() = default;

void FeatTypeEditPropsGeneralOperation::doOperation(TLZYVSchema& schema)
{
    // An empty new keyword or name means "leave as it is". The qualifier has no such rule: it is
    // set on every run, so an empty one clears it.
    if (!info_->newKeyword.isEmpty())
        schema.setKeyword(info_->newKeyword);
    TLRecordNode* node = schema.node();
    // Taken before the qualifier and name are set, because the test below needs the old text to
    // see whether the shown name changed.
    const QString nameText = node->nameWithQualifier();
    schema.setNameQualifier(info_->newNameQualifier);
    if (!info_->newName.isEmpty())
        schema.setName(info_->newName);
    // The node is resized only when its full text differs. A new keyword alone, for example,
    // leaves both the size and savedSize_ as they were.
    if (TLSettingsMgr::defaultNodeSizeToTextSize() && node->nameWithQualifier() != nameText) {
        savedSize_ = node->storedSize();
        node->setSize(QSizeF(-1, -1));
    }
}

void FeatTypeEditPropsGeneralOperation::undoOperation(TLZYVSchema& schema)
{
    if (!info_->oldKeyword.isEmpty())
        schema.setKeyword(info_->oldKeyword);
    if (!info_->oldName.isEmpty())
        schema.setName(info_->oldName);
    // A negative width or height means no size was saved. This also covers a node whose stored
    // size was already (-1, -1): do left that value in place, so there is nothing to put back.
    if (savedSize_.width() >= 0 && savedSize_.height() >= 0)
        schema.node()->setSize(savedSize_);
    schema.setNameQualifier(info_->oldNameQualifier);
}

FeatTypeEditPropsGeneralSourceOperation::FeatTypeEditPropsGeneralSourceOperation(FeatureTypeGeneralInfo* info)
    : FeatTypeEditPropsGeneralOperation(info)
{ }

const FeatureTypeGeneralSourceInfo* FeatTypeEditPropsGeneralSourceOperation::source() const
{
    // The cast is on the address, so a record of another type gives null; a reference cast would
    // throw.
    return dynamic_cast<const FeatureTypeGeneralSourceInfo*>(&info());
}

void FeatTypeEditPropsGeneralSourceOperation::doOperation(TLZYVSchema& schema)
{
    FeatTypeEditPropsGeneralOperation::doOperation(schema);
    // Without the MergeChanged bit the merge settings are not touched in either direction, so the
    // record's merge values need not be filled in.
    if (const FeatureTypeGeneralSourceInfo* s = source(); s && (s->changed & FeatureTypeGeneralInfo::MergeChanged)) {
        schema.setMerge(s->newMerge);
        schema.setMergeFilter(s->newMergeFilter, s->newMergeFilterType, s->newMergeFilterCaseSensitive);
    }
    updateRecordNode(schema);
}

void FeatTypeEditPropsGeneralSourceOperation::undoOperation(TLZYVSchema& schema)
{
    FeatTypeEditPropsGeneralOperation::undoOperation(schema);
    if (const FeatureTypeGeneralSourceInfo* s = source(); s && (s->changed & FeatureTypeGeneralInfo::MergeChanged)) {
        schema.setMerge(s->oldMerge);
        schema.setMergeFilter(s->oldMergeFilter, s->oldMergeFilterType, s->oldMergeFilterCaseSensitive);
    }
    updateRecordNode(schema);
}

FeatTypeEditPropsGeneralDestOperation::FeatTypeEditPropsGeneralDestOperation(FeatureTypeGeneralInfo* info)
    : FeatTypeEditPropsGeneralOperation(info)
{ }

const FeatureTypeGeneralDestInfo* FeatTypeEditPropsGeneralDestOperation::dest() const
{
    return dynamic_cast<const FeatureTypeGeneralDestInfo*>(&info());
}

// One body serves both directions: newValues picks the side of each old/new pair. The same bits
// are tested both times, so undo reaches the settings that do could have changed and no others.
void FeatTypeEditPropsGeneralDestOperation::apply(TLZYVSchema& schema, bool newValues) const
{
    const FeatureTypeGeneralDestInfo* d = dest();
    if (!d)
        return;
    const quint32 changed = d->changed;
    if (changed & FeatureTypeGeneralInfo::FeatureTypeNameChanged)
        schema.setFeatureTypeName(newValues ? d->newFeatureTypeName : d->oldFeatureTypeName);
    // A geometry definition that is in use decides the geometry itself.
    if ((changed & FeatureTypeGeneralInfo::GeometryTypeChanged) && !schema.usesGeometryDefinition().has_value())
        schema.setGeometryType(newValues ? d->newGeometryType : d->oldGeometryType);
    if (changed & FeatureTypeGeneralInfo::DynamicSchemaChanged)
        schema.setDynamicSchema(newValues ? d->newDynamicSchema : d->oldDynamicSchema);
    if (changed & FeatureTypeGeneralInfo::SchemaSourcesChanged)
        schema.setSchemaSources(newValues ? d->newSchemaSources : d->oldSchemaSources);
    if (changed & FeatureTypeGeneralInfo::AttributesToRemoveChanged) {
        // The schema keeps its list only for its own life; the feature type keeps it in its
        // dynamic-schema settings, so that the edit is not lost with the schema.
        const QList<QString>& names = newValues ? d->newAttributesToRemove : d->oldAttributesToRemove;
        schema.setAttributesToRemove(names);
        // The current definition is read, changed in this one list and written back, so that its
        // other settings survive.
        DynamicSchemaInfo kept = schema.getDynamicSchemaDefinition();
        kept.setAttributesToRemove(names);
        schema.setDynamicSchemaDefinition(kept);
    }
    // Has to stay after the block above: with both bits set, the full definition is the one
    // written last, and its own list of attributes to remove counts.
    if (changed & FeatureTypeGeneralInfo::DynamicSchemaDefinitionChanged)
        schema.setDynamicSchemaDefinition(newValues ? d->newDynamicSchemaDefinition : d->oldDynamicSchemaDefinition);
}

void FeatTypeEditPropsGeneralDestOperation::doOperation(TLZYVSchema& schema)
{
    FeatTypeEditPropsGeneralOperation::doOperation(schema);
    apply(schema, true);
    updateRecordNode(schema);
}

void FeatTypeEditPropsGeneralDestOperation::undoOperation(TLZYVSchema& schema)
{
    FeatTypeEditPropsGeneralOperation::undoOperation(schema);
    apply(schema, false);
    updateRecordNode(schema);
}
