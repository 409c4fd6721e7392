// File > Workspace as JSON for AI > Export JSON Schema...: copies the installation's JSON schema of
// workspaces to a file the user picks.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLToolsExportWorkspaceJsonSchemaAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit TLToolsExportWorkspaceJsonSchemaAction(QObject* parent);

    // The schema file of the installation.
    static QString schemaFile();

public Q_SLOTS:
    void onTriggered() override;
};
