/*
 * Gathers one override operation for each named parameter that still exists into a compound, and
 * executes that as a single undo step. The value to go back to comes from the single-parameter
 * action's lookup, so both entries agree on what is published.
 */
#include "actions/deploymentparameterdeletealllocaloverridesaction.h"

#include "actions/deploymentparameterdeletelocaloverrideaction.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "operations/deploymentparameteroverrideoperation.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsuperdoc.h"

DeploymentParameterDeleteAllLocalOverridesAction::DeploymentParameterDeleteAllLocalOverridesAction(
    TLDoc* doc, const QList<QString>& names, QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral("deployParamDeleteOverride"), parent),
      doc_(doc),
      names_(names)
{
    setText(tr("&Delete All Local Values"));
    setToolTip(tr("Revert all values back to what they are set on Corvix"));
    setStatusTip(tr("Removes all local overrides, which will not affect the deployment values configured on Corvix"));
    updateState();
}

void DeploymentParameterDeleteAllLocalOverridesAction::onTriggered()
{
    if (!doc_ || !doc_->parent())
        return;
    // Held by a unique_ptr so that the early return below frees it when no operation was added.
    // The release() at the end gives up that ownership, or leaving the method would delete the
    // executed operation.
    auto compound = std::make_unique<TLSuperDocCompoundOperation>(*doc_->parent());
    int added = 0;
    for (const QString& name : std::as_const(names_)) {
        QString published;
        if (!DeploymentParameterDeleteLocalOverrideAction::publishedValue(doc_, name, published))
            continue;
        compound->addOperation(new DeploymentParameterOverrideOperation(doc_, name, published));
        ++added;
    }
    // Three names of which one is gone leave 2 here; at 0 no empty step is executed.
    if (added == 0)
        return;
    compound->setDescription(tr("Delete all deployment parameter value overrides"));
    compound.release()->execute(false);
}

#include "moc_deploymentparameterdeletealllocaloverridesaction.cpp"
