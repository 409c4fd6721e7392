// Deploy > Republish to ZYV Corvix: publishes the workspace again where it was published, without asking; offered only for a workspace published before.
#pragma once

#include "commands/iaddtotoolbaraction.h"
#include "widgets/qzyvabstracttriggeredaction.h"

class TLFileServerRepublishAction : public QZYVAbstractTriggeredAction, public IAddToToolBarAction
{
    Q_OBJECT

public:
    explicit TLFileServerRepublishAction(QObject* parent);

    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;
};
