/*
 * Turns the modified flag into a validity without a message; setModified only stores the flag, so
 * validate() must follow it.
 */
#include "editors/qzyvmodifiedvalidator.h"

QZYVModifiedValidator::QZYVModifiedValidator(QObject* parent) : Validator(parent)
{
    validate();
}

QZYVModifiedValidator::~QZYVModifiedValidator() = default;

void QZYVModifiedValidator::validate()
{
    if (!modified_) {
        setMessage(QString());
        setValid(false);
    } else {
        setValid(true);
    }
}

#include "moc_qzyvmodifiedvalidator.cpp"
