/*
 * Keeps a checkable action in step with the PROMPT_FOR_PARAMS workspace parameter: a refresh reads
 * the parameter into the check mark, and a toggle writes Yes or No back to the main document.
 */
#include "run/tlpromptbeforerunmode.h"

#include "commands/tlcommandcontext.h"
#include "mainwindow/tlmainwindow.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "run/tlrunmodeparameters.h"
#include <QKeySequence>

TLPromptBeforeRunMode::TLPromptBeforeRunMode(QObject* parent)
    : QZYVAbstractToggledAction(tr("Pro&mpt for Parameters"), QStringLiteral("FilePromptAndRun"), parent),
      IAddToToolBarAction(true)
{
    setIcon(QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kParameterPrompt)));
    setIconText(tr("Prompt"));
    setToolTip(tr("Set Trellan To Prompt Before Running Workspace"));
    setStatusTip(tr("Set trellan to prompt for user parameter values and referenced ZYV Corvix parameter values before "
                    "running this workspace "));
    setShortcut(QKeySequence(tr("Ctrl+Alt+F5"), QKeySequence::NativeText));
}

void TLPromptBeforeRunMode::updateState()
{
    const TLMainWindow* window = tlcommand::mainWindowFor(this);
    // The pointer is tested first, so without a main window the action is simply disabled.
    setEnabled(window && window->canRunTranslation());
    // Reloaded on each refresh, so a value changed elsewhere shows here too.
    setCheckedSilently(tlrunmode::getWorkspaceParamCheckedStatus(QStringLiteral("PROMPT_FOR_PARAMS")));
}

void TLPromptBeforeRunMode::onToggled(bool checked)
{
    // A toggle that arrives while the action is disabled leaves the stored parameter as it was.
    if (isEnabled())
        tlrunmode::setMainDocParameterValue(QStringLiteral("PROMPT_FOR_PARAMS"),
                                            checked ? QStringLiteral("Yes") : QStringLiteral("No"));
}

#include "moc_tlpromptbeforerunmode.cpp"
