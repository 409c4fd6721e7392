// Run using ZYV Objects: asks for a workspace and hands it to the window to run in this process. A cancelled choice emits nothing.
#pragma once

#include "widgets/qzyvcommandbasedaction.h"

class WorkspaceRunnerAction : public QZYVCommandBasedAction
{
    Q_OBJECT

public:
    explicit WorkspaceRunnerAction(QObject* parent);
    ~WorkspaceRunnerAction() override;

    bool undoable() const override;
    void execute() override;

Q_SIGNALS:
    // The chosen workspace, in native separators.
    void executed(const QString& file);
};
