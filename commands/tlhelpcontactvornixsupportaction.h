// Help > ZYV Support Center: opens the support page in the browser (through the link opener).
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLHelpContactVornixSupportAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit TLHelpContactVornixSupportAction(QObject* parent);

public Q_SLOTS:
    void onTriggered() override;
};
