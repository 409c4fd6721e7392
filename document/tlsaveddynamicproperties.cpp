/*
 * Copies the visibility, value override and group expansion out of a definition and later lays
 * them over another.
 */
#include "document/tlsaveddynamicproperties.h"

TLSavedDynamicProperties TLSavedDynamicProperties::fromDefinition(const ui::param::def::Parameter& definition)
{
    TLSavedDynamicProperties saved;
    saved.visibility = definition.visibility();
    saved.valueOverride = definition.setValueProperty();
    // A definition without group settings leaves the group property at its initial value.
    if (const auto* group = definition.settingsAs<ui::param::def::GroupSettings>())
        saved.groupProperty = group->expand;
    return saved;
}

ui::param::def::Parameter TLSavedDynamicProperties::appliedTo(const ui::param::def::Parameter& definition) const
{
    // Works on a copy, so the definition passed in is unchanged and the caller has to install the
    // result.
    ui::param::def::Parameter copy = definition;
    copy.setVisibility(visibility);
    copy.setSetValueProperty(valueOverride);
    if (auto* group = copy.settingsAs<ui::param::def::GroupSettings>())
        group->expand = groupProperty;
    return copy;
}
