// Utilities > Import Workspace from JSON (developer test setting only): opens a workspace written as JSON.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TESTENV_TLToolsLoadWorkspaceFromJsonAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit TESTENV_TLToolsLoadWorkspaceFromJsonAction(QObject* parent);

public Q_SLOTS:
    void onTriggered() override;
};
