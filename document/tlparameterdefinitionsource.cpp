/*
 * Reads and replaces whole parameter definitions for an owner, passing the call on when the owner
 * is itself a definition source. The owner is held as a plain pointer and must outlive the source.
 */
#include "document/tlparameterdefinitionsource.h"

#include "wsmodel/tlparameterowner.h"

std::unique_ptr<TLParameterDefinitionSource> TLParameterDefinitionSource::of(TLParameterOwner* owner)
{
    return owner ? std::make_unique<TLParameterDefinitionSource>(owner) : nullptr;
}

TLParameterDefinitionSource* TLParameterDefinitionSource::ownSource() const
{
    auto* own = dynamic_cast<TLParameterDefinitionSource*>(owner_);
    // An owner that derives from this class and was given itself as owner would be found by the
    // cast; the comparison stops it from calling itself without end.
    return own != this ? own : nullptr;
}

std::optional<ui::param::def::Parameter> TLParameterDefinitionSource::fullParameterDefinition(const QString& name) const
{
    if (!owner_)
        return std::nullopt;
    if (TLParameterDefinitionSource* own = ownSource())
        return own->fullParameterDefinition(name);
    // The definition is copied out, so the caller's value does not follow later changes in the
    // owner.
    const ui::param::def::Parameter* definition = owner_->getParameterDefinition(name);
    return definition ? std::optional<ui::param::def::Parameter>(*definition) : std::nullopt;
}

void TLParameterDefinitionSource::replaceFullParameterDefinition(const ui::param::def::Parameter& definition)
{
    if (!owner_)
        return;
    if (TLParameterDefinitionSource* own = ownSource()) {
        own->replaceFullParameterDefinition(definition);
        return;
    }
    const ui::param::def::Parameter* current = owner_->getParameterDefinition(definition.name());
    if (current && *current == definition)
        return;
    owner_->setFullParameterDefinition(definition);
}
