// Deploy > Download from ZYV Corvix...: fetches content from the server.
#pragma once

#include "commands/iaddtotoolbaraction.h"
#include "widgets/qzyvabstracttriggeredaction.h"

class TLFileServerDownloadAction : public QZYVAbstractTriggeredAction, public IAddToToolBarAction
{
    Q_OBJECT

public:
    explicit TLFileServerDownloadAction(QObject* parent);

public Q_SLOTS:
    void onTriggered() override;
};
