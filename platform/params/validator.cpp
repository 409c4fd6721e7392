#include "validator.h"

namespace ui::param::model {

Validator::Validator(QObject* parent) : QObject(parent) {}

void Validator::setValid(bool valid)
{
    if (valid == m_valid)
        return;
    m_valid = valid;
    emit validChanged(valid);
}

void Validator::setMessage(const QString& message)
{
    if (message == m_message)
        return;
    m_message = message;
    emit messageChanged(message);
}

void StringValidator::setValue(const QString& value)
{
    m_value = value;
    validate();
}

} // namespace ui::param::model
