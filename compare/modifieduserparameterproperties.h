// The differences of one user parameter present on both sides: value and label as for any
// parameter, and what the two definitions say differently (default value, required, attribute
// assignment, the configuration of the parameter's kind, conditional visibility).
#pragma once

#include "modifiedparameterproperties.h"

#include <QtCore/QList>

#include <utility>

namespace ui::wksp::diff {

struct ModifiedUserParameterProperties
{
    struct DefaultValue
    {
        QString before;
        QString after;
        bool operator==(const DefaultValue&) const = default;
    };
    // Which parts of the kind's configuration differ; the indices name the rows of the parameter
    // definition editor's configuration panel (selector 0: settings rows, 1: choice rows).
    struct Configuration
    {
        bool settingsDiffer = false;
        bool choiceSettingsDiffer = false;
        bool expressionSettingsDiffer = false;
        bool kindDiffers = false;
        QList<int> settingsIndices;
        QList<int> choiceIndices;
        bool operator==(const Configuration&) const = default;
    };

    std::optional<ModifiedParameterProperties::Value> value;
    std::optional<ModifiedParameterProperties::Label> label;
    std::optional<DefaultValue> defaultValue;
    std::optional<std::pair<bool, bool>> required;
    std::optional<std::pair<bool, bool>> attributeAssignment;
    std::optional<Configuration> configuration;
    bool conditionalVisibility = false;

    bool hasChanges() const
    {
        return value || label || defaultValue || required || attributeAssignment || configuration
            || conditionalVisibility;
    }
    int count(TypeMask) const
    {
        return (value ? 1 : 0) + (label ? 1 : 0) + (defaultValue ? 1 : 0) + (required ? 1 : 0)
            + (attributeAssignment ? 1 : 0) + (configuration ? 1 : 0) + (conditionalVisibility ? 1 : 0);
    }
};

} // namespace ui::wksp::diff
