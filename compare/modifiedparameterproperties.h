// The differences of one parameter present in both compared forms: its value and its label,
// each present only when it differs.
#pragma once

#include "diffcontainers.h"

#include <QtCore/QString>

#include <optional>

namespace ui::wksp::diff {

struct ModifiedParameterProperties
{
    struct Value
    {
        QString before;
        QString after;
        bool operator==(const Value&) const = default;
    };
    struct Label
    {
        QString before;
        QString after;
        bool operator==(const Label&) const = default;
    };

    std::optional<Value> value;
    std::optional<Label> label;

    bool hasChanges() const { return value || label; }
    int count(TypeMask) const { return (value ? 1 : 0) + (label ? 1 : 0); }
};

} // namespace ui::wksp::diff
