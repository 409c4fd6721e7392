// Makes the next tab of the current tab view current, wrapping around at the ends.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLSwitchToNextTabAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit TLSwitchToNextTabAction(QObject* parent);

public Q_SLOTS:
    void onTriggered() override;
};
