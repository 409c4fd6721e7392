// "Parameters" of a reader or writer: its parameters by category, without those the dataset item
// shows on their own (the embedded connection, the dataset and the coordinate system).
#pragma once

#include "tlworkspacedocumentcategorizedparametersitem.h"

class DatasetMgr;

class TLWorkspaceDocumentDatasetParametersItem : public TLWorkspaceDocumentCategorizedParametersItem
{
public:
    TLWorkspaceDocumentDatasetParametersItem(DatasetMgr* dataset, const QString& iconPath,
                                             TLWorkspaceDocumentItem* parent);

    // The dataset's parameter names less those shown elsewhere, in the dataset's order.
    static QStringList remainingParameterNames(const DatasetMgr* dataset);
};
