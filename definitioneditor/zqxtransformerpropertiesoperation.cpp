/*
 * Ties one undoable edit to the form it came from: the form is compared with the previous values
 * to detect an edit, and redo or undo writes one of the two stored sets back.
 */
#include "zqxtransformerpropertiesoperation.h"

#include "zqxeditorwindow.h"
#include "zqxtransformerproperties.h"

ZqxTransformerPropertiesOperation::ZqxTransformerPropertiesOperation(ZqxTransformerProperties& editor,
                                                                     const Values& previous)
    : editor_(editor),
      previous_(previous)
{ }

ZqxTransformerPropertiesOperation::~ZqxTransformerPropertiesOperation() = default;

bool ZqxTransformerPropertiesOperation::isChanged() const
{
    return editor_.currentValues() != previous_;
}

void ZqxTransformerPropertiesOperation::doOperation()
{
    editor_.setProperties(changed_);
    // Without an editor window the values are still written and only the focus change is skipped.
    if (ZqxEditorWindow* window = ZqxEditorWindow::instance())
        window->focusXformerConfigurationWidget();
}

void ZqxTransformerPropertiesOperation::undoOperation()
{
    editor_.setProperties(previous_);
    if (ZqxEditorWindow* window = ZqxEditorWindow::instance())
        window->focusXformerConfigurationWidget();
}
