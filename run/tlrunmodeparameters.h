// The workspace parameters behind the Run menu's modes, read and written for the mode commands: each
// change is one undoable "Edit ..." step on the active workspace's main document.
#pragma once

#include <QString>

class QZYVAction;
class TLDoc;

namespace tlrunmode {

// Whether the active workspace's main document holds "Yes" for `name`; false without a main document.
bool getWorkspaceParamCheckedStatus(const QString& name);
// The main document's value of `name` (decoded); empty without a main document.
QString workspaceParamValue(const QString& name);
// Writes `value` to the main document's parameter `name` as one undoable step; nothing without a main
// document or when the value is already that.
void setMainDocParameterValue(const QString& name, const QString& value);
// The same for a parameter of `doc` (the primary document's rejected-feature handling, for one).
void setDocParameterValue(TLDoc* doc, const QString& name, const QString& value);
// What the step of a run mode's parameter is named after ("Stop at Breakpoints" for
// STOP_AT_BREAKPOINTS); empty for a parameter that is no run mode.
QString runModePrompt(const QString& name);

// The two incomplete-cache choices, `value` being "Stale" or "UpToDate": enabled while caching is on
// and a document tab is shown, checked while their value is in force, F7 while it is not (so F7 always
// switches to the other choice).
void updateIncompleteCacheChoice(QZYVAction& choice, const QString& value);
// The choice picked: its value is written and the incomplete-caches notice is not offered again.
void pickIncompleteCacheChoice(QZYVAction& choice, bool checked, const QString& value);

} // namespace tlrunmode
