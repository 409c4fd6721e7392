// File > Send To: mails a copy of the workspace. Hidden: it is offered in no menu, only a caller that
// shows it reaches it.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLFileSendToAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit TLFileSendToAction(QObject* parent);

    // Stays as it is: hidden.
    void updateState() override { }

public Q_SLOTS:
    void onTriggered() override;
};
