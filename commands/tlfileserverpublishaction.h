// Deploy > Publish to ZYV Corvix...: publishes the workspace to the server.
#pragma once

#include "commands/iaddtotoolbaraction.h"
#include "widgets/qzyvabstracttriggeredaction.h"

class TLFileServerPublishAction : public QZYVAbstractTriggeredAction, public IAddToToolBarAction
{
    Q_OBJECT

public:
    explicit TLFileServerPublishAction(QObject* parent);

    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;
};
