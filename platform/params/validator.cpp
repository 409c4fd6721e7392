/*
 * Stores a new validity or message first and signals it afterwards, and only when it differs, so
 * slots read the new state and repeated checks with the same result stay silent.
 */
#include "validator.h"

namespace ui::param::model {

Validator::Validator(QObject* parent) : QObject(parent) { }

void Validator::setValid(bool valid)
{
    if (valid == valid_)
        return;
    valid_ = valid;
    emit validChanged(valid);
}

void Validator::setMessage(const QString& message)
{
    if (message == message_)
        return;
    message_ = message;
    emit messageChanged(message);
}

void StringValidator::setValue(const QString& value)
{
    value_ = value;
    validate();
}

} // namespace ui::param::model

#include "moc_validator.cpp"
