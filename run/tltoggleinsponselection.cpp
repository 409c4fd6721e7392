/*
 * Keeps a check mark and the stored inspection trigger in step: updateState() reads the setting
 * into the mark, and onToggled() writes the mark back as one of two values.
 */
#include "run/tltoggleinsponselection.h"

#include "uicore/settingsmanager.h"
#include "widgets/tlsettingsmgr.h"

TLToggleInspectOnSelection::TLToggleInspectOnSelection(QObject* parent)
    : QZYVAbstractToggledAction(QStringLiteral(":/images/inspect_on_selection.svg"),
                                tr("Toggle Automatic Inspect on Selection"), QStringLiteral("InspectionOnSelection"), parent)
{
    // Takes the mark from the setting at once, so the action never starts unchecked while the
    // setting says selection.
    updateState();
}

void TLToggleInspectOnSelection::updateState()
{
    setChecked(TLSettingsMgr::getTriggerInspectionOnSelection());
}

void TLToggleInspectOnSelection::onToggled(bool on)
{
    if (!isEnabled())
        return;
    ui::core::SettingsManager::instance()->setValue(ui::core::kStatValNumber, TLSettingsMgr::kSettingInspectionTrigger,
                                                    on ? TLSettingsMgr::kSettingValueInspectionTriggerSelection
                                                       : TLSettingsMgr::kSettingValueInspectionTriggerUser);
}

#include "moc_tltoggleinsponselection.cpp"
