#include "zqxeditorwindowoperationstack.h"

ZqxEditorWindowOperationStack::ZqxEditorWindowOperationStack(QObject* parent) : QZYVApplicationOperationStack(parent) { }

ZqxEditorWindowOperationStack::~ZqxEditorWindowOperationStack() = default;

void ZqxEditorWindowOperationStack::doOperation(std::unique_ptr<QZYVApplicationOperation> operation)
{
    if (!operation)
        return;
    QZYVApplicationOperationStack::doOperation(
        std::make_unique<ZqxEditorWindowCompoundOperation>(std::move(operation), pending_));
}
