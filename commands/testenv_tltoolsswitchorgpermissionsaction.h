// Developer command: while a user is signed in, asks how the user's organisation should answer (its
// assistant permissions, its name, a simulated failure of the check) and makes the account manager answer
// so. Nothing happens while nobody is signed in.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TESTENV_TLToolsSwitchOrgPermissionsAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit TESTENV_TLToolsSwitchOrgPermissionsAction(QObject* parent);

public Q_SLOTS:
    void onTriggered() override;
};
