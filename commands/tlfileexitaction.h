// Exit: closes the main window; its close handling asks about unsaved changes.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLFileExitAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit TLFileExitAction(QObject* parent);

    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;
};
