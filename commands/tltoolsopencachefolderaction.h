// Utilities > Open Cache Folder (offered when the developer parameter "OpenCacheFolder" is true): opens
// the folder of the workspace's data caches in the desktop's file browser.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLToolsOpenCacheFolderAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit TLToolsOpenCacheFolderAction(QObject* parent);

    // The folder of the active workspace's caches; empty when none is known.
    static QString cacheFolder();

public Q_SLOTS:
    void onTriggered() override;
};
