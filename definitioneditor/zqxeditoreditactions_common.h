// Shared by the Edit menu's actions: the pane of the Configuration dock that a command acts on, the
// window while it shows a transformer, and the texts every Edit action sets.
#pragma once

#include <QKeySequence>
#include <QString>

class QZYVAction;
class ZqxEditorWindow;

namespace zqxeditor {

// The panes getActiveConfigurationPane() reports.
enum ConfigurationPane { PropertiesPane = 0, PortPane = 1, ParameterPane = 2 };

// The editor window when it shows a transformer (not its start page); null otherwise.
ZqxEditorWindow* editingWindow();
// Object name, status and tool tip, and (when not empty) the shortcut of an Edit action.
void setEditActionTexts(QZYVAction& action, const QString& objectName, const QString& tip,
                        const QKeySequence& shortcut = QKeySequence());
// Ends the pending port edit before a clipboard command on the port list; false when the user chose to
// keep editing an invalid port (the command then does nothing).
bool endPortEditForClipboard(ZqxEditorWindow& window);
// What the application clipboard holds now.
bool clipboardHoldsPorts();
bool clipboardHoldsParameters();

} // namespace zqxeditor
