#include "zqxeditorwindowcompoundoperation.h"

#include <utility>

ZqxEditorWindowCompoundOperation::ZqxEditorWindowCompoundOperation(std::unique_ptr<QZYVApplicationOperation> main,
                                                                   PendingSource pending)
    : main_(std::move(main)),
      pending_(std::move(pending))
{ }

ZqxEditorWindowCompoundOperation::~ZqxEditorWindowCompoundOperation()
{
    while (!subOperations_.empty())
        subOperations_.pop_back();
    main_.reset();
}

void ZqxEditorWindowCompoundOperation::preDoOperation()
{
    if (main_)
        main_->preDoOperation();
}

void ZqxEditorWindowCompoundOperation::doOperation()
{
    if (main_)
        main_->doOperation();
    // A redo gives back the edits taken at the first do; they are never dropped.
    for (const auto& sub : subOperations_)
        sub->doOperation();
    if (!pending_)
        return;
    Operations taken = pending_();
    for (auto& sub : taken) {
        if (!sub)
            continue;
        sub->doOperation();
        subOperations_.push_back(std::move(sub));
    }
}

void ZqxEditorWindowCompoundOperation::undoOperation()
{
    if (main_)
        main_->undoOperation();
    for (auto it = subOperations_.rbegin(); it != subOperations_.rend(); ++it)
        (*it)->undoOperation();
}
