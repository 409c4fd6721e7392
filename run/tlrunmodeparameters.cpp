#include "run/tlrunmodeparameters.h"

#include "app/tlapp.h"
#include "document/tlparametereditoperation.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlparameterdef.h"
#include "wsmodel/tlsuperdoc.h"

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
    TLMainDoc* main = runModeMainDocument();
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

} // namespace tlrunmode
