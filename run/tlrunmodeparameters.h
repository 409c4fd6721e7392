// The workspace parameters behind the Run menu's modes, read and written for the mode commands: each
// change is one undoable "Edit ..." step on the active workspace's main document.
#pragma once

#include <QString>

namespace tlrunmode {

// Whether the active workspace's main document holds "Yes" for `name`; false without a main document.
bool getWorkspaceParamCheckedStatus(const QString& name);
// The main document's value of `name` (decoded); empty without a main document.
QString workspaceParamValue(const QString& name);
// Writes `value` to the main document's parameter `name` as one undoable step; nothing without a main
// document or when the value is already that.
void setMainDocParameterValue(const QString& name, const QString& value);

} // namespace tlrunmode
