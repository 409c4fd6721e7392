/*
 * Recomputes validity each time the view reports a change, and once at construction so that the
 * first state is known.
 */
#include "editors/tlqueryviewvalidator.h"

#include "prompter/qzyvqueryview.h"

TLQueryViewValidator::TLQueryViewValidator(QZYVQueryView* view) : Validator(view), view_(view)
{
    connect(view, &QZYVQueryView::validityChanged, this, &TLQueryViewValidator::validate);
    connect(view, &QZYVQueryView::parameterChanged, this, &TLQueryViewValidator::validate);
    validate();
}

TLQueryViewValidator::~TLQueryViewValidator() = default;

void TLQueryViewValidator::validate()
{
    QString problem;
    // A view that is gone counts as valid, with an empty message.
    const bool valid = !view_ || view_->validator(&problem);
    // The message is set before the flag, so both already agree when setValid runs.
    setMessage(valid ? QString() : problem);
    setValid(valid);
}

#include "moc_tlqueryviewvalidator.cpp"
