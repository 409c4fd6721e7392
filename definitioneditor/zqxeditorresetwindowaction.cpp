/*
 * Plugs the editor window into the general reset command by supplying the main window and the
 * restoring step.
 */
#include "zqxeditorresetwindowaction.h"

#include "zqxeditorwindow.h"

ZqxEditorResetWindowAction::ZqxEditorResetWindowAction(ZqxEditorWindow* window)
    : QZYVResetWindowsAction(window),
      window_(window)
{ }

void ZqxEditorResetWindowAction::resetWindowState()
{
    // Used without a null test, so the action needs a window that outlives it.
    window_->restoreWindowState();
}

QMainWindow* ZqxEditorResetWindowAction::mainWindow() const
{
    return window_;
}

#include "moc_zqxeditorresetwindowaction.cpp"
