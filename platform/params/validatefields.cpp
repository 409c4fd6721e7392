/*
 * Keeps a list of validators and folds their states into one. add() connects each validator's
 * validChanged and destroyed signals to update(), which works out the group's validity again and
 * takes the message of the first invalid member in the order of adding. An empty group counts as
 * valid.
 */
#include "validatefields.h"

namespace ui::param::model {

ValidateFields::ValidateFields(QObject* parent) : Validator(parent) { }

void ValidateFields::add(Validator* validator)
{
    if (!validator || validator == this || validators_.contains(validator))
        return;
    validators_.append(validator);
    connect(validator, &Validator::validChanged, this, &ValidateFields::update);
    connect(validator, &QObject::destroyed, this, &ValidateFields::update);
    update();
}

void ValidateFields::remove(Validator* validator)
{
    if (!validators_.removeAll(validator))
        return;
    disconnect(validator, nullptr, this, nullptr);
    update();
}

QList<Validator*> ValidateFields::validators() const
{
    QList<Validator*> result;
    for (const auto& validator : validators_)
        if (validator)
            result.append(validator);
    return result;
}

bool ValidateFields::isIdle() const
{
    for (Validator* validator : validators())
        if (!validator->isIdle())
            return false;
    return true;
}

void ValidateFields::validate()
{
    for (Validator* validator : validators())
        validator->validate();
    update();
}

void ValidateFields::update()
{
    // QPointer entries turn null before destroyed is emitted, so a deleted validator is dropped
    // here and can no longer hold the group invalid.
    validators_.removeAll(nullptr);
    bool valid = true;
    QString message;
    for (Validator* validator : validators()) {
        if (!validator->isValid()) {
            valid = false;
            if (message.isEmpty())
                message = validator->message();
        }
    }
    // The message goes first, so a slot on validChanged already reads the text that fits.
    setMessage(message);
    setValid(valid);
}

} // namespace ui::param::model

#include "moc_validatefields.cpp"
