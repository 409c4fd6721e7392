/*
 * Moves the dragged user parameters into the target group in the order of the drag, as one
 * compound operation. The names are checked together first, so a refusal stops the whole drop
 * before any operation is made.
 */
#include "userparameterdragmoveaction.h"

#include "navigatoritemactionsupport.h"

#include "document/tlsuperdoccompoundoperation.h"
#include "operations/userparametermoveoperation.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsuperdoc.h"

UserParameterDragMoveAction::UserParameterDragMoveAction(
    TLDoc* doc, const QList<ui::param::model::userparametermime::ParameterMimeData>& dragged, const QString& targetGroup,
    const QString& dropPosition, QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral("UserParameterMoveAction"), parent),
      doc_(doc),
      group_(targetGroup),
      position_(dropPosition),
      dragged_(dragged)
{
    updateState();
}

void UserParameterDragMoveAction::updateState()
{
    tlnav::applyReadOnlyRule(*this);
}

void UserParameterDragMoveAction::onTriggered()
{
    if (!doc_ || !doc_->parent())
        return;
    QList<QString> names;
    for (const auto& record : std::as_const(dragged_))
        names.append(record.name);
    if (!tlnav::canMoveParameters(doc_, names, group_))
        return;
    auto* compound = new TLSuperDocCompoundOperation(*doc_->parent());
    QString anchor = position_;
    int count = 0;
    for (const QString& name : std::as_const(names)) {
        // Skipping changes neither anchor nor count: G and A dropped onto group G move only A, to
        // the drop position, and the description says 1.
        if (name == group_)
            continue; // a group dropped onto itself
        compound->addOperation(new UserParameterMoveOperation(doc_, group_, anchor, name));
        // Each moved parameter is the anchor of the next, which keeps their order: A, B and C
        // dropped at X get the anchors X, A and B.
        anchor = name;
        ++count;
    }
    compound->setDescription(tr("Move %0 User Parameters").arg(count));
    compound->execute(false);
}

#include "moc_userparameterdragmoveaction.cpp"
