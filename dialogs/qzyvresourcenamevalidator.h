// The check of a new name for a resource being installed (a custom transformer, a custom format): not
// empty, and none of the names in use (compared exactly: a name differing only in letter case is free).
#pragma once

#include "params/validator.h"

#include <QPointer>
#include <QSet>

class QLineEdit;

class QZYVResourceNameValidator : public ui::param::model::StringValidator
{
    Q_OBJECT

public:
    QZYVResourceNameValidator(const QSet<QString>& existingNames, QLineEdit* lineEdit, QObject* parent = nullptr);
    ~QZYVResourceNameValidator() override;

public Q_SLOTS:
    void validate() override;

private:
    QSet<QString> existingNames_;
    QPointer<QLineEdit> lineEdit_;
};
