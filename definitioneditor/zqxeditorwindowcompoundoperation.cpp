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
    // What the user has typed since is taken before the earlier edits are given back, so that
    // redoing them does not overwrite it; it is applied last, as the newest edit.
    Operations taken = pending_ ? pending_() : Operations();
    // A redo gives back the edits taken at earlier dos; they are never dropped.
    for (const auto& sub : subOperations_)
        sub->doOperation();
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
