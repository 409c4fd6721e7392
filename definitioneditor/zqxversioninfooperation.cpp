/*
 * Carries one edit of the editor's three values and writes them back through setChangeLog(), the
 * new ones to do it and the earlier ones to undo it; isChanged() reads the live fields, so
 * setChanged() must supply the new values before doOperation() runs.
 */
#include "zqxversioninfooperation.h"

#include "zqxeditorwindow.h"
#include "zqxversioninfowidget.h"

ZqxVersionInfoOperation::ZqxVersionInfoOperation(ZqxVersionInfoWidget& editor, const Values& previous)
    : editor_(editor),
      previous_(previous)
{ }

ZqxVersionInfoOperation::~ZqxVersionInfoOperation() = default;

bool ZqxVersionInfoOperation::isChanged() const
{
    if (editor_.getChangeLog() != previous_.changeLog)
        return true;
    if (editor_.getComments() != previous_.comments)
        return true;
    const QString warning = editor_.getUpgradeWarning();
    if (warning.isEmpty())
        return previous_.upgradeWarning && !previous_.upgradeWarning->isEmpty();
    // An absent earlier warning differs from any text, so typing one where none existed is a
    // change.
    return !(previous_.upgradeWarning && *previous_.upgradeWarning == warning);
}

void ZqxVersionInfoOperation::doOperation()
{
    editor_.setChangeLog(changed_.changeLog, changed_.upgradeWarning, changed_.comments);
    if (ZqxEditorWindow* window = ZqxEditorWindow::instance())
        window->raiseVersionInfoDockWidget();
}

void ZqxVersionInfoOperation::undoOperation()
{
    editor_.setChangeLog(previous_.changeLog, previous_.upgradeWarning, previous_.comments);
    if (ZqxEditorWindow* window = ZqxEditorWindow::instance())
        window->raiseVersionInfoDockWidget();
}
