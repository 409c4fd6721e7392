/*
 * Mirrors the PYTHON_SCRIPTS_ENABLED parameter of the active workspace's main document in a
 * checkable command; it only stores the setting and executes no script itself.
 */
#include "run/tlrunpythonscriptsenabled.h"

#include "commands/tlcommandcontext.h"
#include "mainwindow/tlmainwindow.h"
#include "run/tlrunmodeparameters.h"
#include <QKeySequence>

TLRunPythonScriptsEnabled::TLRunPythonScriptsEnabled(QObject* parent)
    : QZYVAbstractToggledAction(tr("Run &Python Startup/Shutdown Scripts"),
                                QStringLiteral("FileRunPythonScriptsEnabled"), parent)
{
    setToolTip(tr("Run Python Startup and Shutdown scripts when executing this workspace"));
    setStatusTip(tr("Enable or disable Python Startup and Shutdown scripts for this workspace"));
}

void TLRunPythonScriptsEnabled::updateState()
{
    // Reads the document afresh, so switching to another workspace shows that workspace's setting
    // at the next update.
    setCheckedSilently(tlrunmode::getWorkspaceParamCheckedStatus(QStringLiteral("PYTHON_SCRIPTS_ENABLED")));
}

void TLRunPythonScriptsEnabled::onToggled(bool checked)
{
    // Goes through the shared setter, which drops the call when there is no main document.
    tlrunmode::setMainDocParameterValue(QStringLiteral("PYTHON_SCRIPTS_ENABLED"),
                                        checked ? QStringLiteral("Yes") : QStringLiteral("No"));
}

#include "moc_tlrunpythonscriptsenabled.cpp"
