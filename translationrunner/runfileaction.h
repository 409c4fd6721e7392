// Open and Run: asks for a workspace and hands it to the window to run.
#pragma once

#include "translationrunner/workspacechoiceaction.h"

class RunFileAction : public WorkspaceChoiceAction
{
    Q_OBJECT

public:
    explicit RunFileAction(QObject* parent);
    ~RunFileAction() override;
};
