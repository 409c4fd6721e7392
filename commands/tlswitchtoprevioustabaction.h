// Makes the previous tab of the current tab view current, wrapping around at the ends.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLSwitchToPreviousTabAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit TLSwitchToPreviousTabAction(QObject* parent);

public Q_SLOTS:
    void onTriggered() override;
};
