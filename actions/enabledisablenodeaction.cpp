#include "actions/enabledisablenodeaction.h"

#include "actions/tlcanvasactiontargets.h"
#include "operations/tlenabledisableobjectoperation.h"
#include "resources/qzyvresicon.h"
#include "wsmodel/tlnode.h"

EnableDisableNodeAction::EnableDisableNodeAction(TLNode* node, QObject* parent)
    : QZYVAbstractToggledAction(QString::fromLatin1(qzyvres::Icon::kGenericEnableDisable), QString(),
                                QStringLiteral("enDis"), parent),
      node_(node)
{
    setIconVisibleInMenu(true);
    updateState();
}

void EnableDisableNodeAction::updateState()
{
    if (!node_) {
        setEnabled(false);
        return;
    }
    setText((node_->isEnabled() ? tr("Disable '%1'") : tr("Enable '%1'")).arg(node_->title()));
    setCheckedSilently(!node_->isEnabled());
    setEnabled(node_->canBeEnabled());
}

void EnableDisableNodeAction::onToggled(bool)
{
    if (!node_ || !node_->document())
        return;
    const bool wasEnabled = node_->isEnabled();
    TLCanvasActionTargets::execute(new TLEnableDisableObjectOperation(node_->document(), node_->id(), !wasEnabled),
                                   wasEnabled ? tr("Disable Objects") : tr("Enable Objects"));
    updateState();
}

#include "moc_enabledisablenodeaction.cpp"
