// Developer command: after the user agrees, forgets every setting of the editor and of the suite (the
// user's own settings stores), so that a test starts from a fresh installation's state.
#pragma once

#include "qzyvabstracttriggeredaction.h"

class TESTENV_QZYVToolsClearSettingsAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit TESTENV_QZYVToolsClearSettingsAction(QObject* parent);

public Q_SLOTS:
    void onTriggered() override;
};
