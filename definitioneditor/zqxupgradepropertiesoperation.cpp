/*
 * Replays one edit of the upgrade-properties editor: redo and undo both go through show(), which
 * writes the changed or the previous pair into the form and then raises its dock.
 */
#include "zqxupgradepropertiesoperation.h"

#include "zqxeditorwindow.h"
#include "zqxupgradepropertieswidget.h"

ZqxUpgradePropertiesOperation::ZqxUpgradePropertiesOperation(ZqxUpgradePropertiesWidget& editor,
                                                             const UpgradePropertiesPair& previous)
    : editor_(editor),
      previous_(previous)
{ }

ZqxUpgradePropertiesOperation::~ZqxUpgradePropertiesOperation() = default;

bool ZqxUpgradePropertiesOperation::isChanged() const
{
    return editor_.shownPair() != previous_;
}

void ZqxUpgradePropertiesOperation::show(const UpgradePropertiesPair& pair)
{
    // When the editor has a pending edit, these setters also move its baseline to the written
    // values.
    editor_.setPreviousVersionUpgradeProperties(pair.previousVersion);
    editor_.setCurrentVersionUpgradeProperties(pair.currentVersion);
    if (ZqxEditorWindow* window = ZqxEditorWindow::instance())
        window->raiseUpgradePropertiesDockWidget();
}

void ZqxUpgradePropertiesOperation::doOperation()
{
    show(changed_);
}

void ZqxUpgradePropertiesOperation::undoOperation()
{
    show(previous_);
}
