#include "zqxguibuildercallback.h"

#include "zqxeditorwindow.h"

QZYVApplicationOperationStack* ZqxGuiBuilderCallback::operationStack()
{
    ZqxEditorWindow* window = ZqxEditorWindow::instance();
    return window ? window->operationStack() : nullptr;
}
