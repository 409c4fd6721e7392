// A group of validators that is valid exactly while all of them are; dialogs tie their OK button
// to it.
#pragma once

#include "validator.h"

#include <QList>
#include <QPointer>

namespace ui::param::model {

class ValidateFields : public Validator
{
    Q_OBJECT
public:
    explicit ValidateFields(QObject* parent = nullptr);

    // Adds a validator (not owned; it may be deleted, which removes it).
    void add(Validator* validator);
    void remove(Validator* validator);
    QList<Validator*> validators() const;
    bool isIdle() const override;

public slots:
    // Re-checks every validator, then updates the group's state.
    void validate() override;

private slots:
    void update();

private:
    QList<QPointer<Validator>> validators_;
};

} // namespace ui::param::model
