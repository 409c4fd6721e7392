// Help > ZYV Academy: opens the training site in the browser (through the link opener: web links only).
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLHelpTrainingResourcesAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit TLHelpTrainingResourcesAction(QObject* parent);

public Q_SLOTS:
    void onTriggered() override;
};
