// Deploy > Download from ZYV Corvix Data Virtualization...: fetches a data-virtualization workspace from the server.
#pragma once

#include "commands/iaddtotoolbaraction.h"
#include "widgets/qzyvabstracttriggeredaction.h"

class TLFileDataVirtualizationAction : public QZYVAbstractTriggeredAction, public IAddToToolBarAction
{
    Q_OBJECT

public:
    explicit TLFileDataVirtualizationAction(QObject* parent);

public Q_SLOTS:
    void onTriggered() override;
};
