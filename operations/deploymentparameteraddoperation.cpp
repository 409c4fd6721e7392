/*
 * Offers each listed name to the document's parameter manager and keeps those it accepted, which
 * is the list undo deletes from.
 */
#include "operations/deploymentparameteraddoperation.h"

#include "wsmodel/globalparametermgr.h"

DeploymentParameterAddOperation::DeploymentParameterAddOperation(TLDoc* doc, const QList<QString>& names)
    : TLLocalDocOperation<TLDoc>(doc),
      names_(names)
{ }

DeploymentParameterAddOperation::~DeploymentParameterAddOperation() = default;

void DeploymentParameterAddOperation::doOperation(TLDoc* doc)
{
    // Emptied first so that a redo does not list a name twice.
    addedNames_.clear();
    GlobalParameterMgr* manager = doc->globalParameterManager();
    for (const QString& name : std::as_const(names_)) {
        DeploymentParameterStruct record;
        record.name = name; // no local value: the server's value is used
        if (manager->addOrUpdateDeploymentParameter(record, true))
            addedNames_.append(name);
    }
    // Set either way on each run, so a redo that adds something clears an earlier no-op.
    setNoOp(addedNames_.isEmpty());
}

void DeploymentParameterAddOperation::undoOperation(TLDoc* doc)
{
    GlobalParameterMgr* manager = doc->globalParameterManager();
    for (const QString& name : std::as_const(addedNames_))
        manager->deleteParameter(name);
}
