#include "qzyvguibuilderformchange.h"

QZYVGuiBuilderFormChange::QZYVGuiBuilderFormChange(QZYVGuiBuilderController& controller,
                                                   QZYVGuiBuilderController::State before,
                                                   QZYVGuiBuilderController::State after)
    : controller_(&controller),
      before_(std::move(before)),
      after_(std::move(after))
{ }

void QZYVGuiBuilderFormChange::doOperation()
{
    // The first do happens when the edit was made: the builder holds the new state already.
    if (first_) {
        first_ = false;
        return;
    }
    if (controller_)
        controller_->restore(after_);
}

void QZYVGuiBuilderFormChange::undoOperation()
{
    if (controller_)
        controller_->restore(before_);
}
