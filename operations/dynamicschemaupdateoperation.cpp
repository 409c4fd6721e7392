/*
 * Takes reader keywords out of the schema sources of dynamic writer feature types and puts them
 * back on undo. The constructor chooses the feature types and makes the first removal; do and undo
 * then walk the stored ids through updateNode. What a removal took waits in removed_ for the next
 * restore.
 */
#include "operations/dynamicschemaupdateoperation.h"

#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"

DynamicSchemaUpdateOperation::DynamicSchemaUpdateOperation(TLMainDoc* doc, const QList<QString>& keywords)
    : TLLocalDocOperation<TLMainDoc>(doc),
      keywords_(keywords)
{
    for (TLRecordNode* featureType : doc->recordNodeMgr()->getList()) {
        // Tested before updateNode runs, since that call can switch the dynamic schema off.
        if (featureType->isSourceNode() || !featureType->dynamicSchemaEnabled())
            continue;
        updateNode(featureType, true);
        featureTypes_.append(featureType->id());
    }
    if (featureTypes_.isEmpty())
        setNoOp(true);
}

DynamicSchemaUpdateOperation::~DynamicSchemaUpdateOperation() = default;

void DynamicSchemaUpdateOperation::doOperation(TLMainDoc* doc)
{
    for (unsigned long long id : std::as_const(featureTypes_))
        if (auto* featureType = dynamic_cast<TLRecordNode*>(doc->objectWithID(id)))
            updateNode(featureType, true);
}

void DynamicSchemaUpdateOperation::undoOperation(TLMainDoc* doc)
{
    for (unsigned long long id : std::as_const(featureTypes_))
        if (auto* featureType = dynamic_cast<TLRecordNode*>(doc->objectWithID(id)))
            updateNode(featureType, false);
}

void DynamicSchemaUpdateOperation::updateNode(TLRecordNode* featureType, bool remove)
{
    QList<QString> sources = featureType->schemaSources();
    if (remove) {
        QList<QString> taken;
        // With sources A and B and keywords B and C, only B is recorded as taken, so undo does not
        // add C.
        for (const QString& keyword : std::as_const(keywords_))
            if (sources.removeOne(keyword))
                taken.append(keyword);
        // This replaces any earlier entry, so removals and restores must alternate or the keywords
        // to bring back are lost.
        removed_.insert(featureType->id(), taken);
    } else {
        // Only what the removal took from this feature type comes back.
        sources.append(removed_.take(featureType->id()));
    }
    // A feature type that used none of the keywords ends here, without a change notice.
    if (sources == featureType->schemaSources())
        return;
    featureType->setSchemaSources(sources);
    // On undo this turns the dynamic schema on again where the removal had emptied the list.
    if (!sources.isEmpty()) {
        featureType->setDynamicSchemaEnabled(true);
        featureType->setAttributeDefinition(2);
        const QString name = featureType->dynamicSchemaInfo().featureTypeName();
        if (!name.isEmpty() && name != featureType->name())
            featureType->setName(name);
    } else {
        featureType->setDynamicSchemaEnabled(false);
    }
    featureType->notifyOfChange(TLObjProps::PropertiesModified);
}

#include "moc_dynamicschemaupdateoperation.cpp"
