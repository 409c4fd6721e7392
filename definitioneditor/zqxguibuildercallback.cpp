/*
 * Answers the GUI builder by asking for the editor window anew on each call, so no pointer to it
 * is kept here. Without a window the name is empty, the stack is null and taking over defaults
 * records nothing.
 */
#include "zqxguibuildercallback.h"

#include "qzyvprevieweditdefaultsoperation.h"
#include "zqxeditorwindow.h"
#include "zqxeditorwindowoperationstack.h"

bool ZqxGuiBuilderCallback::isReferenced(const QString&) const
{
    return false;
}

QString ZqxGuiBuilderCallback::docName() const
{
    ZqxEditorWindow* window = ZqxEditorWindow::instance();
    return window ? window->currentTransformer().info.name : QString();
}

void ZqxGuiBuilderCallback::applyDefaultsFromPreview(std::unique_ptr<ui::param::model::Form>& formHolder,
                                                     const ui::param::model::Form& stateForm,
                                                     const ui::param::model::Form& valueForm) const
{
    ZqxEditorWindow* window = ZqxEditorWindow::instance();
    // Built before the check because the operation itself supplies the old and new defaults to
    // compare; when they are equal it is dropped unused.
    auto operation = std::make_unique<QZYVPreviewEditDefaultsOperation>(formHolder, stateForm, valueForm);
    // Values that change no default make no step.
    if (window && window->operationStack() && operation->oldDefaults() != operation->newDefaults())
        window->operationStack()->doOperation(std::move(operation));
}

QZYVApplicationOperationStack* ZqxGuiBuilderCallback::operationStack()
{
    ZqxEditorWindow* window = ZqxEditorWindow::instance();
    return window ? window->operationStack() : nullptr;
}
