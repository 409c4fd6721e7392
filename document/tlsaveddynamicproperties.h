// The dynamic properties of a parameter definition as they stood when an edit was done: conditional
// visibility, conditional value override and, for a group, the group's boolean property. Kept by a
// parameter edit so that its undo puts them back.
#pragma once

#include "params/defparameter.h"

#include <optional>

struct TLSavedDynamicProperties
{
    std::optional<ui::param::def::DynamicProperty<ui::param::def::ParamVisibilityState>> visibility;
    std::optional<ui::param::def::DynamicProperty<ui::param::def::ValueOverride>> valueOverride;
    // Present only for a definition whose settings are group settings.
    std::optional<ui::param::def::DynamicProperty<bool>> groupProperty;

    // The record of a definition as it stands.
    static TLSavedDynamicProperties fromDefinition(const ui::param::def::Parameter& definition);
    // A copy of the definition with these properties put back (an absent one clears that property; the
    // group property only reaches group settings).
    ui::param::def::Parameter appliedTo(const ui::param::def::Parameter& definition) const;

    bool operator==(const TLSavedDynamicProperties&) const = default;
};
