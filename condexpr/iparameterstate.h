// What the evaluator asks about the parameters a condition names; the caller implements it.
#pragma once

#include "condexpr/reference.h"

#include <variant>

namespace ui::condexpr {

// No parameter of that name exists.
struct ReferenceMissing
{
    friend bool operator==(ReferenceMissing, ReferenceMissing) { return true; }
};
// The parameter exists but has no defined value.
struct ValueUndefined
{
    friend bool operator==(ValueUndefined, ValueUndefined) { return true; }
};
// The parameter's value is only known at run time.
struct RuntimeValue
{
    friend bool operator==(RuntimeValue, RuntimeValue) { return true; }
};

// A parameter's value as the state answers it: missing, a text, undefined, or a run-time value.
using ParameterValue = std::variant<ReferenceMissing, vxk::UString, ValueUndefined, RuntimeValue>;

template <Encoding E>
class IParameterState
{
public:
    virtual ~IParameterState() = default;
    // The referenced parameter's value; flags is the state's own (this library always passes 0).
    virtual ParameterValue value(const Reference<E>& reference, int flags) const = 0;
    // Whether the referenced parameter is enabled.
    virtual bool isEnabled(const Reference<E>& reference) const = 0;
};

} // namespace ui::condexpr
