#include "commands/testenv_tltoolsexpresslinkloadingaction.h"

#include "wsmodel/zqwloader.h"

TESTENV_TLToolsExpressLinkLoadingAction::TESTENV_TLToolsExpressLinkLoadingAction(QObject* parent)
    : QZYVAbstractToggledAction(tr("Express Link Loading"), QStringLiteral("ToolsExpressLinkLoadingAction"), parent)
{
    setToolTip(tr("Activate/Deactivate express loading algorithm"));
    setStatusTip(toolTip());
}

void TESTENV_TLToolsExpressLinkLoadingAction::onToggled(bool checked)
{
    ZQWLoader::loadLinkWithExpressAlgorithm = checked;
}

#include "moc_testenv_tltoolsexpresslinkloadingaction.cpp"
