/*
 * Swaps the execution-instruction text for the new text on do and for the old one on undo. Both
 * directions set the editor's text, move the pending edit's starting text along with it, and then
 * raise the dock so that the change is in view.
 */
#include "zqxexecutionparametersoperation.h"

#include "zqxeditorwindow.h"
#include "zqxexecutionparameters.h"

ZqxExecutionParametersOperation::ZqxExecutionParametersOperation(ZqxExecutionParameters& editor, const QString& previous)
    : editor_(editor),
      previous_(previous)
{ }

ZqxExecutionParametersOperation::~ZqxExecutionParametersOperation() = default;

bool ZqxExecutionParametersOperation::isChanged() const
{
    return editor_.getExecutionEditorText() != previous_;
}

void ZqxExecutionParametersOperation::doOperation()
{
    editor_.setExecutionEditorText(changed_);
    // With the old starting text, isChanged of the pending edit would report this step as a
    // further edit.
    if (ZqxExecutionParametersOperation* pending = editor_.pendingOperation())
        pending->setPrev(changed_);
    if (ZqxEditorWindow* window = ZqxEditorWindow::instance())
        window->raiseExecutionParameterDockWidget();
}

void ZqxExecutionParametersOperation::undoOperation()
{
    editor_.setExecutionEditorText(previous_);
    if (ZqxExecutionParametersOperation* pending = editor_.pendingOperation())
        pending->setPrev(previous_);
    if (ZqxEditorWindow* window = ZqxEditorWindow::instance())
        window->raiseExecutionParameterDockWidget();
}
