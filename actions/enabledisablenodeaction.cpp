#include "actions/enabledisablenodeaction.h"

#include "actions/tlcanvasactiontargets.h"
#include "document/tlenabledisablequestions.h"
#include "operations/tlenabledisableobjectoperation.h"
#include "resources/qzyvresicon.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlnode.h"

EnableDisableNodeAction::EnableDisableNodeAction(TLNode* node, QObject* parent)
    : QZYVAbstractToggledAction(QString::fromLatin1(qzyvres::Icon::kGenericEnableDisable), QString(),
                                QStringLiteral("enDis"), parent),
      doc_(node ? node->document() : nullptr),
      id_(node ? node->id() : 0)
{
    setIconVisibleInMenu(true);
    updateState();
}

TLNode* EnableDisableNodeAction::node() const
{
    return doc_ ? dynamic_cast<TLNode*>(doc_->objectWithID(id_)) : nullptr;
}

void EnableDisableNodeAction::updateState()
{
    TLNode* current = node();
    if (!current) {
        setEnabled(false);
        return;
    }
    setText((current->isEnabled() ? tr("Disable '%1'") : tr("Enable '%1'")).arg(current->title()));
    setCheckedSilently(!current->isEnabled());
    setEnabled(current->canBeEnabled());
}

void EnableDisableNodeAction::onToggled(bool)
{
    TLNode* current = node();
    if (!current || !current->document())
        return;
    const bool wasEnabled = current->isEnabled();
    auto* step = new TLEnableDisableObjectOperation(current->document(), current->id(), !wasEnabled);
    TLEnableDisableQuestions::ask(*step);
    TLCanvasActionTargets::execute(step, wasEnabled ? tr("Disable Objects") : tr("Enable Objects"));
    updateState();
}

#include "moc_enabledisablenodeaction.cpp"
