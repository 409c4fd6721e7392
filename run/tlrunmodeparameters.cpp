/*
 * Reads and writes run mode parameters on the main document of the active workspace. Reads go
 * through workspaceParamValue, and writes end in setDocParameterValue, which wraps a change in a
 * named edit step and executes it. The two incomplete-cache functions build on these to keep a
 * pair of choices consistent with the caching mode. The document is looked up again on each call,
 * so nothing here holds on to a closed workspace.
 */
#include "run/tlrunmodeparameters.h"

#include <QCoreApplication>

#include "app/tlapp.h"
#include "commands/tlcommandcontext.h"
#include "mainwindow/tlmainwindow.h"
#include "widgets/qzyvaction.h"
#include "document/tlparametereditoperation.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlparameterdef.h"
#include "wsmodel/tlsuperdoc.h"

#include <QKeySequence>
#include <QObject>

namespace {

// Null while there is no application, while the application reports no ready document, or when no
// workspace is active; the callers here accept null.
TLMainDoc* runModeMainDocument()
{
    TLApp* app = TLApp::instance_;
    TLSuperDoc* doc = app && app->isDocumentReady() ? app->activeDocument() : nullptr;
    return doc ? doc->mainDocument() : nullptr;
}

} // namespace

namespace tlrunmode {

QString workspaceParamValue(const QString& name)
{
    const TLMainDoc* main = runModeMainDocument();
    return main ? main->getParameterValue(name, TLParameterOwner::kUnpackDecoded) : QString();
}

bool getWorkspaceParamCheckedStatus(const QString& name)
{
    // The comparison is exact and case-sensitive, so an empty value and any text other than Yes
    // count as unchecked.
    return workspaceParamValue(name) == QLatin1String("Yes");
}

void setMainDocParameterValue(const QString& name, const QString& value)
{
    setDocParameterValue(runModeMainDocument(), name, value);
}

QString runModePrompt(const QString& name)
{
    // The run modes as their commands name them: a workspace holds them without a record of their own.
    static const std::pair<const char*, const char*> prompts[] = {
        {"ENABLE_DATA_CACHING", QT_TRANSLATE_NOOP("tlrunmode", "Enable Data Caching")},
        {"PROMPT_FOR_PARAMS", QT_TRANSLATE_NOOP("tlrunmode", "Prompt for Parameters")},
        {"STOP_AT_BREAKPOINTS", QT_TRANSLATE_NOOP("tlrunmode", "Stop at Breakpoints")},
        {"ENABLE_PERFORMANCE_PROFILING", QT_TRANSLATE_NOOP("tlrunmode", "Enable Performance Profiling")},
        {"PYTHON_SCRIPTS_ENABLED", QT_TRANSLATE_NOOP("tlrunmode", "Run Python Startup/Shutdown Scripts")},
        {"INCOMPLETE_CACHE_HANDLING", QT_TRANSLATE_NOOP("tlrunmode", "Incomplete Cache Handling")}};
    for (const auto& [parameter, prompt] : prompts)
        if (name == QLatin1String(parameter))
            return QCoreApplication::translate("tlrunmode", prompt);
    return QString();
}

void setDocParameterValue(TLDoc* main, const QString& name, const QString& value)
{
    if (!main)
        return;
    const QString old = main->getParameterValue(name);
    // An equal value is skipped only when the document has a record of the parameter. With No
    // asked for, No read back and no record, the step is still executed.
    if (old == value && main->parameterDefinition(name))
        return;
    auto* step = new TLParameterEditOperation(main, main, name, old, value, false);
    // The step is named by the parameter's prompt, which a user reads: its record's, else the run mode's
    // own, never the parameter's key.
    const TLParameterDef* definition = main->parameterDefinition(name);
    QString prompt = definition ? definition->prompt : QString();
    if (prompt.isEmpty())
        prompt = runModePrompt(name);
    // With neither prompt available the key stands in, so that the step's text is not a bare
    // "Edit".
    if (prompt.isEmpty())
        prompt = name;
    step->setDescription(QObject::tr("Edit %1").arg(prompt));
    step->execute(false);
}

void updateIncompleteCacheChoice(QZYVAction& choice, const QString& value)
{
    // With caching off or the start page showing, the choice is disabled, unchecked and without a
    // shortcut, whatever value the document holds.
    const bool enabled =
        getWorkspaceParamCheckedStatus(QStringLiteral("ENABLE_DATA_CACHING")) && !tlcommand::startPageShowing(&choice);
    choice.setEnabled(enabled);
    const bool inForce = enabled && workspaceParamValue(QStringLiteral("INCOMPLETE_CACHE_HANDLING")) == value;
    choice.setCheckedSilently(inForce);
    // With caching on and Stale in force, the Stale choice gets an empty sequence and the UpToDate
    // choice gets F7. If both held the key in the same window, Qt would treat it as ambiguous and
    // trigger neither.
    choice.setShortcut(enabled && !inForce ? QKeySequence(Qt::Key_F7) : QKeySequence());
}

void pickIncompleteCacheChoice(QZYVAction& choice, bool checked, const QString& value)
{
    // Only the choice being checked writes; one being unchecked must not, or it would store the
    // value the user just left.
    if (!checked || !choice.isEnabled())
        return;
    setMainDocParameterValue(QStringLiteral("INCOMPLETE_CACHE_HANDLING"), value);
    if (TLMainWindow* window = tlcommand::mainWindowFor(&choice))
        window->setIncompleteCachesLearned();
}

} // namespace tlrunmode
