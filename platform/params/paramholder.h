// Owns one parameter definition of a form (or of a group or table); copies are deep.
#pragma once

#include <memory>

namespace ui::param::def {

class Parameter;

class ParamHolder
{
public:
    ParamHolder();
    ParamHolder(const Parameter& parameter); // NOLINT: a holder stands for its parameter
    ParamHolder(const ParamHolder& other);
    ParamHolder(ParamHolder&& other) noexcept;
    ParamHolder& operator=(const ParamHolder& other);
    ParamHolder& operator=(ParamHolder&& other) noexcept;
    ~ParamHolder();

    Parameter& parameter() { return *parameter_; }
    const Parameter& parameter() const { return *parameter_; }
    Parameter* operator->() { return parameter_.get(); }
    const Parameter* operator->() const { return parameter_.get(); }
    Parameter& operator*() { return *parameter_; }
    const Parameter& operator*() const { return *parameter_; }

    bool operator==(const ParamHolder& other) const;

private:
    std::unique_ptr<Parameter> parameter_;
};

} // namespace ui::param::def
