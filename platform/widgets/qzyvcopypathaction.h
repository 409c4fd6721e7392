// "Copy &Path": puts a file's full path, with the platform's separators, on the clipboard as plain text.
// Disabled while the path is empty.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class QZYVCopyPathAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    QZYVCopyPathAction(const QString& path, QObject* parent);

    QString path() const { return path_; }

    void updateState() override;
    void onTriggered() override;

private:
    QString path_;
};
