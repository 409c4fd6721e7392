/*
 * Answers feature type questions for a dataset keyword and applies format settings to single
 * record nodes. Lists and the merge test read the dataset or its record nodes, while the setters
 * start from a node and find the dataset through its keyword. A missing manager, dataset or node
 * gives an empty or false answer, or no change.
 */
#include "tlmaindoc.h"

#include "datasetmgr.h"
#include "recordnodemgr.h"
#include "tlattribute.h"
#include "tlfeaturetype.h"
#include "tlrecordnode.h"

QList<QString> TLMainDoc::modifiedFeatureTypesList(const QString& keyword) const
{
    const DatasetMgr* dataset = datasetMgr(keyword);
    return dataset ? dataset->modifiedFeatureTypesList() : QList<QString>();
}

// Nodes that share a name are listed once, at the place of the first.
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

void TLMainDoc::setAutoFanout(TLRecordNode* node)
{
    if (node && !node->isSourceNode() && supportsFeatureTypeFanout(node->keyword()))
        node->setAutoFanout(true);
}

void TLMainDoc::setAutoExpose(TLRecordNode* node)
{
    const DatasetMgr* dataset = node && !node->isSourceNode() ? datasetMgr(node->keyword()) : nullptr;
    TLFeatureType* type = node ? node->recordFeatureType() : nullptr;
    if (!dataset || !type)
        return;
    // The parameter value is a space-separated list; empty parts are dropped, so a double space
    // adds no nameless attribute.
    const QString exposed =
        dataset->getParameterValue(dataset->getKeywordSpecificParameterName(QStringLiteral("EXPOSE_FORMAT_ATTRS")), 2);
    for (const QString& name : exposed.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // An attribute the type already has is left as it is, including its exposed state.
        if (type->attribute(name))
            continue;
        if (TLAttribute* attribute = type->addAttribute({name, QString(), name, QString()}))
            attribute->setExposed(true);
    }
}

void TLMainDoc::setDefaultGeometry(TLRecordNode* node)
{
    if (node)
        node->setFormatDefaultGeometry();
}
