#include "paramholder.h"

#include "defparameter.h"

namespace ui::param::def {

ParamHolder::ParamHolder() : m_parameter(std::make_unique<Parameter>()) {}
ParamHolder::ParamHolder(const Parameter& parameter) : m_parameter(std::make_unique<Parameter>(parameter)) {}
ParamHolder::ParamHolder(const ParamHolder& other) : m_parameter(std::make_unique<Parameter>(*other.m_parameter)) {}
ParamHolder::ParamHolder(ParamHolder&& other) noexcept : m_parameter(std::move(other.m_parameter))
{
    // A moved-from holder still holds a parameter so that it stays usable.
    other.m_parameter = std::unique_ptr<Parameter>(new (std::nothrow) Parameter());
}

ParamHolder& ParamHolder::operator=(const ParamHolder& other)
{
    if (this != &other)
        m_parameter = std::make_unique<Parameter>(*other.m_parameter);
    return *this;
}

ParamHolder& ParamHolder::operator=(ParamHolder&& other) noexcept
{
    if (this != &other)
        std::swap(m_parameter, other.m_parameter);
    return *this;
}

ParamHolder::~ParamHolder() = default;

bool ParamHolder::operator==(const ParamHolder& other) const
{
    if (!m_parameter || !other.m_parameter)
        return m_parameter == other.m_parameter;
    return *m_parameter == *other.m_parameter;
}

} // namespace ui::param::def
