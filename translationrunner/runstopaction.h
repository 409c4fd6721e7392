// Re-run or Stop: one entry with two faces. While a run goes it is "&Stop" (Esc) and asks for a stop;
// otherwise "R&e-Run" (F5) and asks for the last workspace to run again. The window switches the face
// with updateState() when a run starts and ends.
#pragma once

#include "widgets/qzyvcommandbasedaction.h"

class RunStopAction : public QZYVCommandBasedAction
{
    Q_OBJECT

public:
    enum IconState : int { NoIcon = 0, RunIcon = 1, StopIcon = 2 };

    explicit RunStopAction(QObject* parent);
    ~RunStopAction() override;

    bool undoable() const override;
    void execute() override;

    void updateState(bool running);
    void setIcon(IconState state);
    bool isRunning() const { return running_; }
    IconState iconState() const { return iconState_; }

Q_SIGNALS:
    void runRequested();
    void stopRequested();

private:
    bool running_ = false;
    IconState iconState_ = NoIcon;
};
