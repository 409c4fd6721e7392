#include "tlmaindoc.h"

#include "datasetmgr.h"
#include "recordnodemgr.h"
#include "tlrecordnode.h"

QList<QString> TLMainDoc::modifiedFeatureTypesList(const QString& keyword) const
{
    const DatasetMgr* dataset = datasetMgr(keyword);
    return dataset ? dataset->modifiedFeatureTypesList() : QList<QString>();
}

QList<QString> TLMainDoc::workspaceFeatureTypesList(const QString& keyword) const
{
    QList<QString> names;
    if (!recordNodeMgr())
        return names;
    for (const TLRecordNode* node : recordNodeMgr()->getList(keyword))
        if (!names.contains(node->name()))
            names.append(node->name());
    return names;
}

bool TLMainDoc::hasFeatureTypeMerge(const QString& keyword) const
{
    if (!recordNodeMgr())
        return false;
    for (const TLRecordNode* node : recordNodeMgr()->getList(keyword))
        if (!node->mergeFilter().isEmpty())
            return true;
    return false;
}
