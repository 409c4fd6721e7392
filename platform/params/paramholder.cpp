/*
 * Each holder has its own heap-allocated Parameter: constructing from a parameter and copying
 * clone it, moves transfer or exchange the pointer, and equality compares the parameters by value.
 */
#include "paramholder.h"

#include "defparameter.h"

namespace ui::param::def {

ParamHolder::ParamHolder() : parameter_(std::make_unique<Parameter>()) { }
ParamHolder::ParamHolder(const Parameter& parameter) : parameter_(std::make_unique<Parameter>(parameter)) { }
ParamHolder::ParamHolder(const ParamHolder& other) : parameter_(std::make_unique<Parameter>(*other.parameter_)) { }
ParamHolder::ParamHolder(ParamHolder&& other) noexcept : parameter_(std::move(other.parameter_))
{
    // A moved-from holder still holds a parameter so that it stays usable.
    other.parameter_ = std::unique_ptr<Parameter>(new (std::nothrow) Parameter());
}

ParamHolder& ParamHolder::operator=(const ParamHolder& other)
{
    if (this != &other)
        parameter_ = std::make_unique<Parameter>(*other.parameter_);
    return *this;
}

ParamHolder& ParamHolder::operator=(ParamHolder&& other) noexcept
{
    if (this != &other)
        std::swap(parameter_, other.parameter_);
    return *this;
}

// Defined here because unique_ptr needs the complete Parameter type to delete it.
ParamHolder::~ParamHolder() = default;

bool ParamHolder::operator==(const ParamHolder& other) const
{
    // The nothrow allocation in the move constructor can leave a null pointer, so it is tested
    // before dereferencing. Two nulls are equal.
    if (!parameter_ || !other.parameter_)
        return parameter_ == other.parameter_;
    return *parameter_ == *other.parameter_;
}

} // namespace ui::param::def
