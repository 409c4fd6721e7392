// Utilities > Purge Temporary Files: removes the temporary files runs left behind (this session's, and
// other sessions' older than a day), says so in the log and empties the workspace's data cache.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLToolsPurgeTemporaryFilesAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit TLToolsPurgeTemporaryFilesAction(QObject* parent);

public Q_SLOTS:
    void onTriggered() override;
};
