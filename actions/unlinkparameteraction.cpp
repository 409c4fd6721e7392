/*
 * Replaces a parameter value that refers to a global parameter by the value that parameter holds,
 * through an undoable edit operation.
 */
#include "actions/unlinkparameteraction.h"

#include "actions/navigatoritemactionsupport.h"
#include "document/tlparametereditoperation.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"

UnlinkParameterAction::UnlinkParameterAction(TLDoc* doc, TLParameterOwner* owner, const QString& name, QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral("UnlinkParameter"), parent),
      owner_(owner),
      name_(name),
      doc_(doc)
{
    setText(tr("&Unlink from User Parameter"));
    updateState();
}

void UnlinkParameterAction::updateState()
{
    tlnav::applyReadOnlyRule(*this);
}

void UnlinkParameterAction::onTriggered()
{
    GlobalParameterMgr* manager = owner_ ? owner_->parameterManager() : nullptr;
    if (!manager || !doc_)
        return;
    // Read raw, so that the reference itself comes back and can be recognised below. This raw text
    // also serves as the old value of the edit.
    const QString value = owner_->getParameterValue(name_, TLParameterOwner::kUnpackRaw);
    QString linked;
    // The test also fills `linked` with the parameter referred to; a value that is no reference
    // ends the action without an undo step.
    if (!manager->getIsParameterReference(value, &linked))
        return;
    const QString resolved = manager->getParameterValue(linked, TLParameterOwner::kUnpackDecoded);
    auto* op = new TLParameterEditOperation(doc_, owner_, name_, value, resolved, std::nullopt, true);
    op->setDescription(tr("Unlink from User Parameter"));
    op->execute(false);
}

#include "moc_unlinkparameteraction.cpp"
