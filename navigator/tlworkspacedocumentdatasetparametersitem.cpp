/*
 * Filters the dataset's parameter names and hands the rest to the categorised parameter list,
 * which does the display.
 */
#include "tlworkspacedocumentdatasetparametersitem.h"

#include "wsmodel/datasetmgr.h"

TLWorkspaceDocumentDatasetParametersItem::TLWorkspaceDocumentDatasetParametersItem(DatasetMgr* dataset,
                                                                                   const QString& iconPath,
                                                                                   TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentCategorizedParametersItem(dataset, remainingParameterNames(dataset), QString(), iconPath,
                                                   parent)
{
}

// Has to be static: the constructor calls it to prepare an argument for the base class, before
// this object exists.
QStringList TLWorkspaceDocumentDatasetParametersItem::remainingParameterNames(const DatasetMgr* dataset)
{
    QStringList names = dataset->parameterNames();
    // Works on its own copy of the list, so the dataset keeps its names.
    for (const QString& name : dataset->embeddedConnectionParameters())
        names.removeAll(name);
    names.removeAll(dataset->getDatasetParameterName());
    names.removeAll(dataset->getKeywordSpecificParameterName(QStringLiteral("COORDSYS")));
    return names;
}
