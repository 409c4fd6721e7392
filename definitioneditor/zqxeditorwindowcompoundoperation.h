// One step of the definition editor's undo stack: the operation handed to the stack plus the pending,
// not yet committed edits (the transformer-properties form's) taken when it is done, so that a
// properties edit the user typed but did not commit is undone and redone with the next step.
#pragma once

#include <uicore/qzyvapplicationoperation.h>

#include <functional>
#include <memory>
#include <vector>

class ZqxEditorWindowCompoundOperation : public QZYVApplicationOperation
{
public:
    using Operations = std::vector<std::unique_ptr<QZYVApplicationOperation>>;
    // Gives the edits pending at the moment it is called (ownership passes).
    using PendingSource = std::function<Operations()>;

    ZqxEditorWindowCompoundOperation(std::unique_ptr<QZYVApplicationOperation> main, PendingSource pending);
    ~ZqxEditorWindowCompoundOperation() override;

    void preDoOperation() override;
    // The main operation, then every sub-operation taken at earlier dos (a redo gives them back), then
    // the edits pending when it started, which join the sub-operations.
    void doOperation() override;
    // The main operation first, then the sub-operations from last to first.
    void undoOperation() override;

    const QZYVApplicationOperation* mainOperation() const { return main_.get(); }
    int subOperationCount() const { return int(subOperations_.size()); }

private:
    std::unique_ptr<QZYVApplicationOperation> main_;
    Operations subOperations_;
    PendingSource pending_;
};
