/*
 * Applies an edit of a record node's attributes and schema properties, described by two info
 * records that the operation owns, and takes it back. The constructor turns removals and
 * visibility changes into two compound steps. Do takes a snapshot of the attribute definitions,
 * makes the direct changes, sets the new order, and then runs the delete and expose steps. Undo
 * puts the old properties, types and values back, drops the added attributes, undoes both compound
 * steps, and finally compares the result with the snapshot to restore the order.
 */
#include "operations/feattypeeditpropsattrsoperation.h"

#include "catalogue/zyvdatatypemgr.h"
#include "document/attributedeleteoperation.h"
#include "document/attributedisconnectoperation.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "operations/attributehideexposeoperation.h"
#include "parameters/tlzyvschema.h"
#include "prompter/featuretypepropsinfo.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"

#include <QSet>

namespace {

// The name comes from the attribute itself rather than from its definition. Snapshot and later
// comparison both use this function, so they are in the same form and differ only when the
// attributes do.
QList<zqw::AttributeDef> attributeDefinitionsInOrder(const TLFeatureType* featureType)
{
    QList<zqw::AttributeDef> definitions;
    for (const TLAttribute* attribute : featureType->attributes()) {
        zqw::AttributeDef definition = attribute->attributeDef();
        definition.name = attribute->name();
        definitions.append(definition);
    }
    return definitions;
}

} // namespace

// Takes ownership of both records. The user record may be null, in which case only the format
// attributes are edited. The attributes to remove or expose are looked up here, so the feature
// type must already hold them when the operation is built.
FeatTypeEditPropsAttrsOperation::FeatTypeEditPropsAttrsOperation(TLZYVSchema* schema,
                                                                 FeatureTypeUserAttrInfo* userAttrInfo,
                                                                 FeatureTypeFormatAttrInfo* formatAttrInfo)
    : userAttrInfo_(userAttrInfo), formatAttrInfo_(formatAttrInfo)
{
    // An empty record replaces a null one, so the rest of the class can use it without a check.
    if (!formatAttrInfo_)
        formatAttrInfo_ = new FeatureTypeFormatAttrInfo;
    TLRecordNode* node = schema->node();
    TLSuperDoc& superDoc = *node->document()->parent();
    deleteSteps_ = std::make_unique<TLSuperDocCompoundOperation>(superDoc);
    exposeSteps_ = std::make_unique<TLSuperDocCompoundOperation>(superDoc);
    TLFeatureType* featureType = node->recordFeatureType();
    QList<unsigned long long> ids;
    if (userAttrInfo_) {
        if (userAttrInfo_->rebuildFromOrder) {
            // Names and types alternate: id of type int and label of type text give id, int,
            // label, text. A name without a record is left out. This has to run before the loops
            // below, because determineAttrs is given the same user record that they read.
            QList<QString> pairs;
            for (const QString& name : std::as_const(userAttrInfo_->attrOrder))
                if (const FeatureTypeAttrInfo* record = userAttrInfo_->attrInfos.value(name))
                    pairs << name << record->type;
            schema->determineAttrs(pairs, userAttrInfo_, nullptr);
        }
        // Names the feature type does not have are skipped, so no delete step is made for them.
        for (const QString& name : std::as_const(userAttrInfo_->attrsToRemove))
            if (TLAttribute* attribute = featureType->attribute(name))
                ids.append(attribute->id());
        for (const FeatureTypeUserAttrExposedInfo* exposed : std::as_const(userAttrInfo_->exposedChanges)) {
            TLAttribute* attribute = exposed ? featureType->attribute(exposed->name) : nullptr;
            if (attribute)
                exposeSteps_->addOperation(new AttributeHideExposeOperation(
                    attribute, exposed->exposed, new AttributeDisconnectOperation(attribute)));
        }
    }
    for (const QString& name : std::as_const(formatAttrInfo_->attrsToRemove))
        if (TLAttribute* attribute = featureType->attribute(name))
            ids.append(attribute->id());
    // Steps are queued from the last id to the first. With user removals 4 and 7 and format
    // removal 9, the order is 9, 7, 4.
    for (qsizetype i = ids.size() - 1; i >= 0; --i)
        deleteSteps_->addOperation(new AttributeDeleteOperation(featureType, ids.at(i)));
}

FeatTypeEditPropsAttrsOperation::~FeatTypeEditPropsAttrsOperation()
{
    // The entries of these lists belong to the operation as well, so they are freed before the
    // record that holds them.
    if (userAttrInfo_) {
        qDeleteAll(userAttrInfo_->attrsToAdd);
        qDeleteAll(userAttrInfo_->attrsToChange);
        qDeleteAll(userAttrInfo_->exposedChanges);
        delete userAttrInfo_;
    }
    qDeleteAll(formatAttrInfo_->attrsToAdd);
    delete formatAttrInfo_;
}

int FeatTypeEditPropsAttrsOperation::deleteStepCount() const
{
    return deleteSteps_->operationCount();
}

int FeatTypeEditPropsAttrsOperation::exposeStepCount() const
{
    return exposeSteps_->operationCount();
}

void FeatTypeEditPropsAttrsOperation::doOperation(TLZYVSchema& schema)
{
    TLRecordNode* node = schema.node();
    TLFeatureType* featureType = node->recordFeatureType();
    // Taken before the first change and renewed on each do, so undo returns to the state just
    // before the latest run.
    savedDefinitions_ = attributeDefinitionsInOrder(featureType);
    for (const FeatureTypeAttrToAddInfo* add : std::as_const(formatAttrInfo_->attrsToAdd))
        schema.addAttr(add->name, add->type, add->formatAttribute, -1);
    if (FeatureTypeUserAttrInfo* user = userAttrInfo_) {
        // These three properties are written only when old and new differ; undo makes the same
        // comparison, so an untouched property is not written in either direction.
        if (user->newUsesGeometryDefinition != user->oldUsesGeometryDefinition)
            schema.setUsesGeometryDefinition(user->newUsesGeometryDefinition);
        if (user->newGeometries != user->oldGeometries)
            schema.setGeometries(user->newGeometries);
        if (user->newDeprecatedDefParameters != user->oldDeprecatedDefParameters)
            schema.setDeprecatedDefParameters(user->newDeprecatedDefParameters);
        node->setAttributeDefinition(int(user->newAttributeDefinition));
        node->setReadSelectedAttributes(user->newReadSelectedAttributes);
        for (const FeatureTypeAttrToAddInfo* add : std::as_const(user->attrsToAdd)) {
            schema.addAttr(add->name, add->type, add->formatAttribute, -1);
            // An attribute added without a value gets no setAttributeValue call.
            if (!add->value.isEmpty())
                schema.setAttributeValue(add->name, add->value);
        }
        for (const FeatureTypeAttrToChangeInfo* change : std::as_const(user->attrsToChange)) {
            schema.setAttrType(change->name, change->newType);
            // The type is set in any case, but the value only when it changed. An empty new value
            // means that the attribute loses its value, which takes a separate call.
            if (change->newValue != change->oldValue) {
                if (!change->newValue.isEmpty())
                    schema.setAttributeValue(change->name, change->newValue);
                else
                    schema.clearAttributeValue(change->name);
            }
        }
        // The new order, spelt in the format's types. Attributes the order does not name stay (at the
        // end): removals are the delete steps' work, which can put them back with their links.
        const std::unique_ptr<ZYVDataTypeMgr> types = ZYVDataTypeMgr::create(node->format(), node->isSourceNode());
        // Falls back to the node's own format name when no type manager could be created.
        const QString formatName = types ? types->format() : node->format();
        QList<zqw::AttributeDef> ordered;
        QSet<QString> named;
        for (const QString& name : std::as_const(user->attrOrder)) {
            // Repeated names and names without an attribute are dropped. With attributes id, name
            // and extra, the order "name, id, name, gone" yields name, id, and then extra from the
            // loop below.
            if (named.contains(name) || !featureType->attribute(name))
                continue;
            named.insert(name);
            const FeatureTypeAttrInfo* record = user->attrInfos.value(name);
            // A name without a record keeps the type the schema gives it now, so reordering alone
            // does not change it.
            const QString type = record ? record->type : schema.getAttrType(name);
            ordered.append({name, type, formatName, type});
        }
        // If no name in the order matched, the list is left as it is instead of being rewritten
        // from the leftovers alone.
        if (!ordered.isEmpty()) {
            for (const TLAttribute* attribute : featureType->attributes())
                if (!named.contains(attribute->name())) {
                    zqw::AttributeDef kept = attribute->attributeDef();
                    kept.name = attribute->name();
                    ordered.append(kept);
                }
            featureType->updateAttributes(ordered);
        }
    }
    // Runs after the reordering, while the attributes to be removed are still in the list. An
    // empty compound step is not run, here or in undo.
    if (deleteSteps_->operationCount() > 0)
        deleteSteps_->doOperation();
    if (exposeSteps_->operationCount() > 0)
        exposeSteps_->doOperation();
}

// Needs a do before it, since the snapshot and the state of the compound steps come from there.
// The direct changes are reverted first, and the definitions are compared last, when additions are
// gone and deletions are back.
void FeatTypeEditPropsAttrsOperation::undoOperation(TLZYVSchema& schema)
{
    TLRecordNode* node = schema.node();
    if (FeatureTypeUserAttrInfo* user = userAttrInfo_) {
        if (user->newUsesGeometryDefinition != user->oldUsesGeometryDefinition)
            schema.setUsesGeometryDefinition(user->oldUsesGeometryDefinition);
        if (user->newGeometries != user->oldGeometries)
            node->setGeometries(user->oldGeometries);
        if (user->newDeprecatedDefParameters != user->oldDeprecatedDefParameters)
            schema.setDeprecatedDefParameters(user->oldDeprecatedDefParameters);
        // Written without a comparison, as in do; when old and new are equal this sets the same
        // value again.
        node->setAttributeDefinition(int(user->oldAttributeDefinition));
        node->setReadSelectedAttributes(user->oldReadSelectedAttributes);
        for (const FeatureTypeAttrToAddInfo* add : std::as_const(user->attrsToAdd))
            schema.deleteAttr(add->name);
        for (const FeatureTypeAttrToChangeInfo* change : std::as_const(user->attrsToChange)) {
            // The old type goes back before the old value, the same order as in do.
            schema.setAttrType(change->name, change->oldType);
            // As do: a value that did not change is left alone (clearing would also show the port).
            if (change->newValue == change->oldValue)
                continue;
            if (!change->oldValue.isEmpty())
                schema.setAttributeValue(change->name, change->oldValue);
            else
                schema.clearAttributeValue(change->name);
        }
    }
    for (const FeatureTypeAttrToAddInfo* add : std::as_const(formatAttrInfo_->attrsToAdd))
        schema.deleteAttr(add->name);
    // Has to come before the comparison at the end, which expects the deleted attributes to be
    // present again.
    if (deleteSteps_->operationCount() > 0)
        deleteSteps_->undoOperation();
    if (exposeSteps_->operationCount() > 0)
        exposeSteps_->undoOperation();
    // The order and the definitions as they were (the same attributes are back by now).
    TLFeatureType* featureType = node->recordFeatureType();
    // If the snapshot is id, name, size and a restored name now stands last, the lists differ and
    // the snapshot is written back. Equal lists are left alone, and so is the feature type when
    // the snapshot is empty, because there is then no order to restore.
    if (!savedDefinitions_.isEmpty() && attributeDefinitionsInOrder(featureType) != savedDefinitions_)
        featureType->updateAttributes(savedDefinitions_);
}
