// The Run menu's first command and the default toolbar's run button: runs the workspace while no
// translation runs (with data caching only what is not up to date; nothing at all, with a note in the
// log, when every cache is up to date) and stops the run while one goes on. Its icon, texts and tool tip
// tell whether anything is left to run, whether incomplete caches will be used and which run modes are on.
#pragma once

#include "run/tlrunaction.h"

class TLRunStopWorkspaceAction : public TLRunAction
{
    Q_OBJECT

public:
    enum IconState : int {
        NoIcon = 0,
        RunIcon = 1,
        RunSamplesIcon = 2,
        RunDisabledIcon = 3,
        RunSamplesDisabledIcon = 4,
        StopIcon = 5
    };

    TLRunStopWorkspaceAction(TLMainWindow* window, QObject* parent);

    void setIcon(IconState state);
    IconState iconState() const { return iconState_; }

public Q_SLOTS:
    void updateState() override;
    void onTriggered() override;

private:
    QString stopText();

    IconState iconState_ = NoIcon;
};
