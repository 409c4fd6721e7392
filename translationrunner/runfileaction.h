// Open and Run: asks for a workspace and hands it to the window to run. A cancelled choice emits nothing.
#pragma once

#include "widgets/qzyvcommandbasedaction.h"

class RunFileAction : public QZYVCommandBasedAction
{
    Q_OBJECT

public:
    explicit RunFileAction(QObject* parent);
    ~RunFileAction() override;

    bool undoable() const override;
    void execute() override;

Q_SIGNALS:
    // The chosen workspace, in native separators.
    void executed(const QString& file);
};
