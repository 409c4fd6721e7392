// Tells whether the view shown in the Parameter Editor holds unapplied edits: valid while modified, so
// that the dock's Apply and Reset buttons, bound to groups holding it, are enabled only then.
#pragma once

#include "params/validator.h"

class QZYVModifiedValidator : public ui::param::model::Validator
{
    Q_OBJECT

public:
    explicit QZYVModifiedValidator(QObject* parent = nullptr);
    ~QZYVModifiedValidator() override;

    bool modified() const { return modified_; }
    void setModified(bool modified) { modified_ = modified; }

public Q_SLOTS:
    void validate() override;

private:
    bool modified_ = false;
};
