// Owns one parameter definition of a form (or of a group or table); copies are deep.
#pragma once

#include <memory>

namespace ui::param::def {

class Parameter;

class ParamHolder {
public:
    ParamHolder();
    ParamHolder(const Parameter& parameter); // NOLINT: a holder stands for its parameter
    ParamHolder(const ParamHolder& other);
    ParamHolder(ParamHolder&& other) noexcept;
    ParamHolder& operator=(const ParamHolder& other);
    ParamHolder& operator=(ParamHolder&& other) noexcept;
    ~ParamHolder();

    Parameter& parameter() { return *m_parameter; }
    const Parameter& parameter() const { return *m_parameter; }
    Parameter* operator->() { return m_parameter.get(); }
    const Parameter* operator->() const { return m_parameter.get(); }
    Parameter& operator*() { return *m_parameter; }
    const Parameter& operator*() const { return *m_parameter; }

    bool operator==(const ParamHolder& other) const;

private:
    std::unique_ptr<Parameter> m_parameter;
};

} // namespace ui::param::def
