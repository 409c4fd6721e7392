// Help > Check for Updates: the suite downloads nothing by itself; the command opens the download page, where the user compares versions.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLHelpCheckForUpdatesAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit TLHelpCheckForUpdatesAction(QObject* parent);

public Q_SLOTS:
    void onTriggered() override;
};
