/*
 * Sets the shared command up with kind 2, which the base's insertOp() hands to its operation.
 */
#include "commands/tlinserttransformerloopaction.h"

#include "resources/qzyvresicon.h"

TLInsertTransformerLoopAction::TLInsertTransformerLoopAction(QWidget* target, const QPointF& point, QObject* parent)
    : TLInsertTransformerIOAction(QString::fromLatin1(qzyvres::Icon::kLoopNavigator), tr("Insert Transformer &Loop..."),
                                  QStringLiteral("InsertTransformerLoop"), 2, target, point, parent)
{
    setToolTip(tr("Insert Transformer Loop"));
    setStatusTip(tr("Insert a Custom Transformer Loop"));
    // A menu filled right after construction thus finds the visibility already settled.
    updateState();
}

#include "moc_tlinserttransformerloopaction.cpp"
