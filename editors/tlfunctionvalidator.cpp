/*
 * Runs the given function at construction and at each validate(), making its text the message; an
 * empty text, or no function, means valid.
 */
#include "editors/tlfunctionvalidator.h"

TLFunctionValidator::TLFunctionValidator(std::function<QString()> problem, QObject* parent)
    : Validator(parent),
      problem_(std::move(problem))
{
    validate();
}

TLFunctionValidator::~TLFunctionValidator() = default;

void TLFunctionValidator::validate()
{
    const QString problem = problem_ ? problem_() : QString();
    setMessage(problem);
    setValid(problem.isEmpty());
}

#include "moc_tlfunctionvalidator.cpp"
