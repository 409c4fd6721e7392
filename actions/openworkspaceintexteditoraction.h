// "Open with <editor>": opens the workspace file in the user's text editor (the "Text Editor" setting),
// started on its own with the file as its only argument. Shown only while the file exists.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class OpenWorkspaceInTextEditorAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    OpenWorkspaceInTextEditorAction(const QString& path, QObject* parent);

    void updateState() override;
    void onTriggered() override;

private:
    QString path_;
};
