/*
 * Finds the main document's dataset whose given parameter is nothing but a reference to a global
 * parameter, and builds the feature-types test on that search.
 */
#include "globalparametermgr.h"

#include "datasetmgr.h"
#include "tlmaindoc.h"
#include "tlsuperdoc.h"

DatasetMgr* GlobalParameterMgr::getDatasetManagerForParameter(const QString& name, const QString& parameter) const
{
    TLMainDoc* main = doc_ && doc_->parent() ? doc_->parent()->mainDocument() : nullptr;
    if (!main)
        return nullptr;
    const QString reference = getParameterReference(name);
    for (const QString& keyword : main->keywords()) {
        DatasetMgr* dataset = main->datasetMgr(keyword);
        const QString own = dataset ? dataset->getKeywordSpecificParameterName(parameter) : QString();
        // The raw value must equal the whole reference: $(A) matches, $(A)x does not. The first
        // match in keyword order wins.
        if (dataset && dataset->hasParameter(own) && dataset->getParameterValue(own, kUnpackRaw) == reference)
            return dataset;
    }
    return nullptr;
}

bool GlobalParameterMgr::isParmFeatureTypesToRead(const QString& name) const
{
    return hasParameter(name) && getDatasetManagerForParameter(name, QStringLiteral("FEATURE_TYPES")) != nullptr;
}
