// The dataset parameter of a reader or writer (its source or destination) in the navigator: a
// parameter row whose menu also offers to embed the named connection it uses, or to use one.
#pragma once

#include "tlworkspacedocumentparameteritem.h"

class DatasetMgr;

class TLWorkspaceDocumentDatasetParameterItem : public TLWorkspaceDocumentParameterItem
{
public:
    TLWorkspaceDocumentDatasetParameterItem(DatasetMgr* dataset, const QString& name, const QString& iconPath,
                                            TLWorkspaceDocumentItem* parent);

    std::unique_ptr<QMenu> contextMenu() override;

private:
    DatasetMgr* dataset_;
};
