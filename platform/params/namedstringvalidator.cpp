#include "namedstringvalidator.h"

namespace ui::param::model {

void NamedStringValidator::addValidator(const QString& name, std::unique_ptr<StringValidateFunc> function)
{
    m_functions[name] = std::move(function);
    validate();
}

void NamedStringValidator::setCurrentValidator(const QString& name)
{
    m_current = name;
    validate();
}

void NamedStringValidator::validate()
{
    const auto it = m_functions.find(m_current);
    QString message;
    const bool valid = it == m_functions.end() || !it->second || (*it->second)(value(), message);
    setMessage(valid ? QString() : message);
    setValid(valid);
}

} // namespace ui::param::model
