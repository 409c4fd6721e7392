/*
 * Performs a single-parameter edit and keeps a snapshot of the definition's dynamic properties for
 * undo. A do sets the value, then takes the snapshot from the definition as it stands afterwards;
 * undo sets the old value first and then writes the snapshot over the current definition. Both
 * build the definition source from the owner on the spot and do not keep it between calls.
 */
#include "document/tlparametereditoperation.h"

#include "document/tlparameterdefinitionsource.h"
#include "wsmodel/tlparameterowner.h"

TLParameterEditOperation::TLParameterEditOperation(TLDoc* doc, TLParameterOwner* owner, const QString& name,
                                                   const QString& oldValue, const QString& newValue,
                                                   std::optional<TLSavedDynamicProperties> saved,
                                                   bool deleteUnreferencedUserParameters)
    : TLParameterOperation(doc, owner),
      newValue_(newValue),
      oldValue_(oldValue),
      saved_(std::move(saved)),
      name_(name)
{
    addUnreferencedParameterCleanup(doc, deleteUnreferencedUserParameters);
}

// Starts without a snapshot, so undo restores the value alone until a do has found a definition.
TLParameterEditOperation::TLParameterEditOperation(TLDoc* doc, TLParameterOwner* owner, const QString& name,
                                                   const QString& oldValue, const QString& newValue,
                                                   bool deleteUnreferencedUserParameters)
    : TLParameterEditOperation(doc, owner, name, oldValue, newValue, std::nullopt, deleteUnreferencedUserParameters)
{ }

void TLParameterEditOperation::doOperation(TLParameterOwner* owner)
{
    captureDeploymentParameters();
    owner->setParameterValue(name_, newValue_, true);
    const auto source = TLParameterDefinitionSource::of(owner);
    const std::optional<ui::param::def::Parameter> definition =
        source ? source->fullParameterDefinition(name_) : std::nullopt;
    // Without a definition an earlier snapshot, if there is one, stays in place.
    if (!definition)
        return;
    saved_ = TLSavedDynamicProperties::fromDefinition(*definition);
}

void TLParameterEditOperation::undoOperation(TLParameterOwner* owner)
{
    owner->setParameterValue(name_, oldValue_, true);
    if (!saved_)
        return;
    const auto source = TLParameterDefinitionSource::of(owner);
    const std::optional<ui::param::def::Parameter> definition =
        source ? source->fullParameterDefinition(name_) : std::nullopt;
    // Only the saved properties are overlaid; the rest of the definition stays as it is now. A
    // definition can only have come from a non-null source.
    if (definition)
        source->replaceFullParameterDefinition(saved_->appliedTo(*definition));
}
