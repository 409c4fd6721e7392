#include "commands/testenv_tltoolsdumpgraphviztoggleaction.h"

#include "uicore/settingsmanager.h"

namespace {

const QString kDumpGraphVizOnlyKey = QStringLiteral("TESTENV_TLDumpGraphVizOnly");

} // namespace

TESTENV_TLToolsDumpGraphVizToggleAction::TESTENV_TLToolsDumpGraphVizToggleAction(QObject* parent)
    : QZYVAbstractToggledAction(tr("Dump AutoOrganize GraphViz File only"),
                                QStringLiteral("TESTENV_TLToolsDumpGraphVizToggleAction"), parent)
{
    updateState();
}

void TESTENV_TLToolsDumpGraphVizToggleAction::updateState()
{
    setCheckedSilently(ui::core::SettingsManager::getSettingBool(kDumpGraphVizOnlyKey, false, ui::core::kStatValText));
}

void TESTENV_TLToolsDumpGraphVizToggleAction::onToggled(bool checked)
{
    ui::core::SettingsManager::instance()->setValue(ui::core::kStatValText, kDumpGraphVizOnlyKey, checked);
}

#include "moc_testenv_tltoolsdumpgraphviztoggleaction.cpp"
