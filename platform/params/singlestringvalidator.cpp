#include "singlestringvalidator.h"

namespace ui::param::model {

SingleStringValidator::SingleStringValidator(QObject* parent) : StringValidator(parent)
{
    validate();
}

void SingleStringValidator::setOptions(int options)
{
    m_options = options;
    validate();
}

void SingleStringValidator::setFunction(StringValidateFunc* function)
{
    m_function.reset(function);
    validate();
}

void SingleStringValidator::setFunction(std::unique_ptr<StringValidateFunc> function)
{
    m_function = std::move(function);
    validate();
}

void SingleStringValidator::validate()
{
    const QString text = (m_options & kTrimmed) ? value().trimmed() : value();
    QString message;
    bool valid = true;
    if ((m_options & kNotEmpty) && text.trimmed().isEmpty()) {
        valid = false;
        message = QStringLiteral("A value is required.");
    }
    if (valid && m_function)
        valid = (*m_function)(text, message);
    setMessage(valid ? QString() : message);
    setValid(valid);
}

} // namespace ui::param::model
