/*
 * Puts one deployment parameter back to its published value by storing that value through an
 * override operation. The lookup is static so that the action for all local values can share it.
 * It walks from document to manager to deployment form to parameter at each trigger, and keeps
 * none of these between triggers.
 */
#include "actions/deploymentparameterdeletelocaloverrideaction.h"

#include "operations/deploymentparameteroverrideoperation.h"
#include "params/defparameter.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"

DeploymentParameterDeleteLocalOverrideAction::DeploymentParameterDeleteLocalOverrideAction(TLDoc* doc,
                                                                                           const QString& name,
                                                                                           QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral("deployParamDeleteOverride"), parent),
      doc_(doc),
      name_(name)
{
    setText(tr("&Delete Local Value"));
    setToolTip(tr("Revert a value back to what is set on Corvix"));
    setStatusTip(tr("Removes a local override on parameter \"%1\", which will not affect the deployment value "
                    "configured on Corvix")
                     .arg(name));
    updateState();
}

// A null document, a missing manager or form and an unknown name all end in false, with value left
// untouched.
bool DeploymentParameterDeleteLocalOverrideAction::publishedValue(TLDoc* doc, const QString& name, QString& value)
{
    const GlobalParameterMgr* manager = doc ? doc->globalParameterManager() : nullptr;
    const ui::param::model::Form* form = manager ? manager->getQuery(kDeploymentParameter) : nullptr;
    const ui::param::model::Parameter* parameter = form ? form->parameterByName(name) : nullptr;
    if (!parameter)
        return false;
    // A definition without a default still succeeds with empty text, so callers must test the
    // result and not the text.
    value = parameter->definition().defaultValue().value_or(QVariant()).toString();
    return true;
}

void DeploymentParameterDeleteLocalOverrideAction::onTriggered()
{
    QString published;
    // A parameter removed since this action was built makes the trigger do nothing.
    if (!publishedValue(doc_, name_, published))
        return;
    auto* op = new DeploymentParameterOverrideOperation(doc_, name_, published);
    op->setDescription(tr("Delete value override on deployment parameter \"%1\"").arg(name_));
    op->execute(false);
}

#include "moc_deploymentparameterdeletelocaloverrideaction.cpp"
