/*
 * Keeps checks by name and runs the current one on the value again after each change of check or
 * choice.
 */
#include "namedstringvalidator.h"

namespace ui::param::model {

void NamedStringValidator::addValidator(const QString& name, std::unique_ptr<StringValidateFunc> function)
{
    // A check added under a name already in use replaces and destroys the earlier one.
    functions_[name] = std::move(function);
    validate();
}

void NamedStringValidator::setCurrentValidator(const QString& name)
{
    current_ = name;
    validate();
}

void NamedStringValidator::validate()
{
    const auto it = functions_.find(current_);
    QString message;
    // A null check accepts everything.
    const bool valid = it == functions_.end() || !it->second || (*it->second)(value(), message);
    setMessage(valid ? QString() : message);
    setValid(valid);
}

} // namespace ui::param::model

#include "moc_namedstringvalidator.cpp"
