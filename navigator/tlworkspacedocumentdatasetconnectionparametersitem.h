// "Connection Parameters": the connection settings a reader or writer carries itself (host,
// database, user, ...), with a database or web icon by the format's kind of dataset. Its menu turns
// them back into a named connection.
#pragma once

#include "tlworkspacedocumentparametersitem.h"

class DatasetMgr;

class TLWorkspaceDocumentDatasetConnectionParametersItem : public TLWorkspaceDocumentParametersItem
{
public:
    TLWorkspaceDocumentDatasetConnectionParametersItem(DatasetMgr* dataset, TLWorkspaceDocumentItem* parent);

    // The folder's icon path for a format: database connections for database, file and geodatabase
    // datasets, web connections for all others.
    static QString iconPathForFormat(const QString& format);

    std::unique_ptr<QMenu> contextMenu() override;

private:
    DatasetMgr* dataset_;
};
