/*
 * Checks the builder's form again at each parametersChanged signal and takes the form's problem
 * text as its message, an empty text meaning valid.
 */
#include "qzyvguibuildervalidator.h"

#include "qzyvguibuildercontroller.h"

QZYVGuiBuilderValidator::QZYVGuiBuilderValidator(QZYVGuiBuilderController& controller)
    : ui::param::model::Validator(&controller),
      controller_(&controller)
{
    connect(&controller, &QZYVGuiBuilderController::parametersChanged, this, &QZYVGuiBuilderValidator::validate);
}

void QZYVGuiBuilderValidator::validate()
{
    const QString problem = controller_ ? controller_->formProblem() : QString();
    setMessage(problem);
    setValid(problem.isEmpty());
}

#include "moc_qzyvguibuildervalidator.cpp"
