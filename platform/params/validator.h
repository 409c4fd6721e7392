// Validity of an input: a validator says whether what it watches is valid, tells when that
// changes, and re-checks on validate(). StringValidator checks one text.
#pragma once

#include <QObject>
#include <QString>

namespace ui::param::model {

class Validator : public QObject
{
    Q_OBJECT
public:
    explicit Validator(QObject* parent = nullptr);

    bool isValid() const { return valid_; }
    // Why the last check failed (empty when valid).
    const QString& message() const { return message_; }
    // Whether no check is pending (a validator that checks later answers false meanwhile).
    virtual bool isIdle() const { return true; }

public slots:
    virtual void validate() = 0;

signals:
    void validChanged(bool valid);
    void messageChanged(const QString& message);

protected:
    void setValid(bool valid);
    void setMessage(const QString& message);

private:
    bool valid_ = true;
    QString message_;
};

// A validator of one text: the field it is attached to hands over its text with setValue.
class StringValidator : public Validator
{
    Q_OBJECT
public:
    explicit StringValidator(QObject* parent = nullptr) : Validator(parent) { }

    const QString& value() const { return value_; }
    // Stores the text and checks it.
    void setValue(const QString& value);

private:
    QString value_;
};

} // namespace ui::param::model
