// An input port of a transformer definition. An optional input port need not be connected; each
// one brings a Yes/No parameter that tells the engine whether it is in use.
#pragma once

#include "baseport.h"

#include <params/choicesettings.h>

namespace ui::xform::def {

class InputPort : public BasePort
{
public:
    InputPort() = default;
    explicit InputPort(const QString& portName) { name = portName; }

    ZYV_PARAM_OPTIONAL(bool, optional, false)

    bool isInput() const override { return true; }

    // The parameter that an optional input port brings.
    static QString getOptionalInputParamName(const QString& portName);
    static QString getOptionalInputParamName(const InputPort& port) { return getOptionalInputParamName(port.name); }
    // The choice settings of those parameters: "Yes" and "No".
    static ui::param::def::ChoiceSettings getOptionalInputPortParamChoiceSettings();

    bool operator==(const InputPort&) const = default;
};

} // namespace ui::xform::def
