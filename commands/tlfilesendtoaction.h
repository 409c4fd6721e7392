// File > Send To: hands a copy of the workspace to the mail program, for a workspace tab (not the start
// page).
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLFileSendToAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit TLFileSendToAction(QObject* parent);

    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;
};
