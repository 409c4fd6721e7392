// Build > Manage User Parameters...: opens the manager of the workspace's user parameters. The manager
// dialog is not part of this build yet, so the entry stays disabled and says so in the log.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLSuperDocView;

class ManageUserParametersAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    ManageUserParametersAction(TLSuperDocView* view, QObject* parent);

    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;
};
