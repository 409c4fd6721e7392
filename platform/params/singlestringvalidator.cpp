/*
 * Derives validity and message from the current text, the options and the optional check function.
 * Construction and each setter here rerun validate, so the published state follows the rules.
 */
#include "singlestringvalidator.h"

namespace ui::param::model {

SingleStringValidator::SingleStringValidator(QObject* parent) : StringValidator(parent)
{
    validate();
}

void SingleStringValidator::setOptions(int options)
{
    options_ = options;
    validate();
}

void SingleStringValidator::setFunction(StringValidateFunc* function)
{
    function_.reset(function);
    validate();
}

void SingleStringValidator::setFunction(std::unique_ptr<StringValidateFunc> function)
{
    function_ = std::move(function);
    validate();
}

void SingleStringValidator::validate()
{
    const QString text = (options_ & kTrimmed) ? value().trimmed() : value();
    QString message;
    bool valid = true;
    if ((options_ & kNotEmpty) && text.trimmed().isEmpty()) {
        valid = false;
        message = QStringLiteral("A value is required.");
    }
    // The function runs only after the kNotEmpty test has passed, so kEmptyIsValid does not
    // override kNotEmpty. Without kTrimmed, blanks still reach the function.
    if (valid && function_ && !((options_ & kEmptyIsValid) && text.isEmpty()))
        valid = (*function_)(text, message);
    setMessage(valid ? QString() : message);
    setValid(valid);
}

} // namespace ui::param::model

#include "moc_singlestringvalidator.cpp"
