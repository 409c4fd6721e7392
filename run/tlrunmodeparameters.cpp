#include "run/tlrunmodeparameters.h"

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
    return workspaceParamValue(name) == QLatin1String("Yes");
}

void setMainDocParameterValue(const QString& name, const QString& value)
{
    setDocParameterValue(runModeMainDocument(), name, value);
}

void setDocParameterValue(TLDoc* main, const QString& name, const QString& value)
{
    if (!main)
        return;
    const QString old = main->getParameterValue(name);
    if (old == value && main->parameterDefinition(name))
        return;
    auto* step = new TLParameterEditOperation(main, main, name, old, value, false);
    const TLParameterDef* definition = main->parameterDefinition(name);
    const QString prompt = definition && !definition->prompt.isEmpty() ? definition->prompt : name;
    step->setDescription(QObject::tr("Edit %1").arg(prompt));
    step->execute(false);
}

void updateIncompleteCacheChoice(QZYVAction& choice, const QString& value)
{
    const bool enabled =
        getWorkspaceParamCheckedStatus(QStringLiteral("ENABLE_DATA_CACHING")) && !tlcommand::startPageShowing(&choice);
    choice.setEnabled(enabled);
    const bool inForce = enabled && workspaceParamValue(QStringLiteral("INCOMPLETE_CACHE_HANDLING")) == value;
    choice.setCheckedSilently(inForce);
    choice.setShortcut(enabled && !inForce ? QKeySequence(Qt::Key_F7) : QKeySequence());
}

void pickIncompleteCacheChoice(QZYVAction& choice, bool checked, const QString& value)
{
    if (!checked || !choice.isEnabled())
        return;
    setMainDocParameterValue(QStringLiteral("INCOMPLETE_CACHE_HANDLING"), value);
    if (TLMainWindow* window = tlcommand::mainWindowFor(&choice))
        window->setIncompleteCachesLearned();
}

} // namespace tlrunmode
