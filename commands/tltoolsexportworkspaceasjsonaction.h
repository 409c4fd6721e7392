// File > Workspace as JSON for AI > Export Workspace as JSON...: writes the shown workspace as a JSON
// document (the plain form, or the form the developer parameter "OutputJsonMode" names) to a file the
// user picks. The folder of the last export is proposed again.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLMainWindow;

class TLToolsExportWorkspaceAsJsonAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit TLToolsExportWorkspaceAsJsonAction(QObject* parent);

    // Enabled while a document tab (not the start page) is shown.
    void updateState() override;
    QString lastFolder() const { return lastFolder_; }

    // Writes the workspace the window's current tab view shows as JSON in the save mode `mode`
    // (replaced by the one "OutputJsonMode" names); a file that cannot be opened or written is told in
    // "Export Failed" with its path and the system's reason.
    static void exportWorkspaceToJson(TLMainWindow* window, const QString& path, int mode);
    // The plain text of an HTML text.
    static QString htmlToText(const QString& html);

public Q_SLOTS:
    void onTriggered() override;

private:
    QString lastFolder_;
};
