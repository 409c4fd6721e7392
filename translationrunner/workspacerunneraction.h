// Run using ZYV Objects: asks for a workspace and hands it to the window to run in this process.
#pragma once

#include "translationrunner/workspacechoiceaction.h"

class WorkspaceRunnerAction : public WorkspaceChoiceAction
{
    Q_OBJECT

public:
    explicit WorkspaceRunnerAction(QObject* parent);
    ~WorkspaceRunnerAction() override;
};
