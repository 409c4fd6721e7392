// One of the two check-mark entries "Continue" and "Terminate" of the submenu "Workspace: Rejected
// Feature Handling": whether a run stops when features reach a rejection port that nothing is connected
// to. The choice is the primary document's parameter TERMINATE_REJECTED ("YES" terminates, anything
// else continues), written as one undoable step.
#pragma once

#include "widgets/qzyvabstracttoggledaction.h"

class QMenu;

class TLRejectedFeatHandlingAction : public QZYVAbstractToggledAction
{
    Q_OBJECT

public:
    enum RejectedFeatSetting { Continue = 0, Terminate = 1 };

    TLRejectedFeatHandlingAction(RejectedFeatSetting setting, QObject* parent);

    // Whether the active workspace terminates on rejected features.
    static bool terminateOn();
    // Adds the submenu with "Continue" then "Terminate", the entries parented to `owner`.
    static QMenu* addSubmenu(QMenu* menu, QObject* owner);

    void updateState() override;

public Q_SLOTS:
    void onToggled(bool checked) override;

private:
    RejectedFeatSetting setting_;
};
