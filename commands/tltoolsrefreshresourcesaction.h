// Utilities > Reload Resources: reads icons and theme settings again from the resource drop-in folder.
// Offered once the drop-in folder has been seen, and from then on for the rest of the session.
#pragma once

#include "commands/iaddtotoolbaraction.h"
#include "widgets/qzyvabstracttriggeredaction.h"

class TLToolsRefreshResourcesAction : public QZYVAbstractTriggeredAction, public IAddToToolBarAction
{
    Q_OBJECT

public:
    explicit TLToolsRefreshResourcesAction(QObject* parent);

    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;

private:
    bool dropInFolderFound_ = false;
};
