/*
 * Writes one override on do and another on undo through the same manager call. The old value is
 * read in the constructor and not again on redo, so the step has to be built before the value
 * changes.
 */
#include "operations/deploymentparameteroverrideoperation.h"

#include "wsmodel/globalparametermgr.h"

DeploymentParameterOverrideOperation::DeploymentParameterOverrideOperation(TLDoc* doc, const QString& name,
                                                                           const QString& newValue)
    : TLLocalDocOperation<TLDoc>(doc),
      name_(name),
      newValue_(newValue)
{
    // Raw unpacking keeps the stored spelling, which undo hands back unchanged.
    if (GlobalParameterMgr* manager = doc->globalParameterManager())
        oldValue_ = manager->getParameterValue(name, TLParameterOwner::kUnpackRaw);
}

DeploymentParameterOverrideOperation::~DeploymentParameterOverrideOperation() = default;

void DeploymentParameterOverrideOperation::doOperation(TLDoc* doc)
{
    doc->globalParameterManager()->setDeploymentParameterOverride(name_, newValue_);
}

void DeploymentParameterOverrideOperation::undoOperation(TLDoc* doc)
{
    doc->globalParameterManager()->setDeploymentParameterOverride(name_, oldValue_);
}
