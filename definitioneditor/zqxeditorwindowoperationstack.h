// The definition editor's undo stack: every operation handed to it is wrapped in a compound operation
// that also takes the pending properties edit (ZqxEditorWindowCompoundOperation).
#pragma once

#include "zqxeditorwindowcompoundoperation.h"

#include <uicore/qzyvapplicationoperationstack.h>

class ZqxEditorWindowOperationStack : public QZYVApplicationOperationStack
{
public:
    explicit ZqxEditorWindowOperationStack(QObject* parent = nullptr);
    ~ZqxEditorWindowOperationStack() override;

    void doOperation(std::unique_ptr<QZYVApplicationOperation> operation) override;

    // Where the compound operations take the pending edits from (the window's port manager).
    void setPendingSource(ZqxEditorWindowCompoundOperation::PendingSource source) { pending_ = std::move(source); }

private:
    ZqxEditorWindowCompoundOperation::PendingSource pending_;
};
