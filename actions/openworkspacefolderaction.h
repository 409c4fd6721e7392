// "Open Containing &Folder" in a gallery item's menu: shows the folder that holds a transformer
// definition's file in the desktop's file browser. Disabled when the file's folder does not exist.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class OpenWorkspaceFolderAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    OpenWorkspaceFolderAction(const QString& path, QObject* parent);

    // The folder that will be opened.
    const QString& folder() const { return folder_; }

    void onTriggered() override;

private:
    QString folder_;
};
