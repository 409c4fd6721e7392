/*
 * Keeps a checkable action and a stored setting in step: toggling writes the setting, updating
 * reads it back. The constructor updates at once, so the button starts with the stored value.
 */
#include "commands/tltoolsdragandinserttransformeraction.h"

#include "uicore/settingsmanager.h"
#include "widgets/tlsettingsmgr.h"

TLToolsDragAndInsertTransformerAction::TLToolsDragAndInsertTransformerAction(QObject* parent)
    : QZYVAbstractToggledAction(tr("Enable/Disable &Drag and Insert Transformer"),
                                QStringLiteral("ToolsDragAndInsertTransformer"), parent),
      IAddToToolBarAction(false)
{
    setIconText(tr("Drag"));
    setToolTip(tr("Enable/Disable Drag and Insert Transformer"));
    setStatusTip(tr("Toggle whether objects can be dragged onto ports or connections"));
    updateState();
}

void TLToolsDragAndInsertTransformerAction::updateState()
{
    QZYVAbstractToggledAction::updateState();
    // Set silently, because an ordinary change of the check mark would reach onToggled and write
    // the value just read.
    setCheckedSilently(TLSettingsMgr::getDragAndInsertTransformer());
}

void TLToolsDragAndInsertTransformerAction::onToggled(bool checked)
{
    ui::core::SettingsManager::instance()->setValue(TLSettingsMgr::kDragAndInsertTransformerKey, checked);
}

#include "moc_tltoolsdragandinserttransformeraction.cpp"
