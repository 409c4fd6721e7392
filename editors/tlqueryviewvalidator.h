// The validity of a query view's fields as a validator: valid while every shown, enabled field is, with
// the first problem as its message. Details items hand it to the dock for its Apply button.
#pragma once

#include "params/validator.h"

#include <QPointer>

class QZYVQueryView;

class TLQueryViewValidator : public ui::param::model::Validator
{
    Q_OBJECT

public:
    // Follows the view's changes; a child of the view.
    explicit TLQueryViewValidator(QZYVQueryView* view);
    ~TLQueryViewValidator() override;

public Q_SLOTS:
    void validate() override;

private:
    QPointer<QZYVQueryView> view_;
};
