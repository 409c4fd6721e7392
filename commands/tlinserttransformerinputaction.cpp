/*
 * Gives the shared input/output/loop command its input wording, icon and kind 0.
 */
#include "commands/tlinserttransformerinputaction.h"

#include "resources/qzyvresicon.h"

TLInsertTransformerInputAction::TLInsertTransformerInputAction(QWidget* target, const QPointF& point, QObject* parent)
    : TLInsertTransformerIOAction(QString::fromLatin1(qzyvres::Icon::kCustomTransformerInput),
                                  tr("Insert Transformer &Input"), QStringLiteral("InsertTransformerInput"), 0, target,
                                  point, parent)
{
    setToolTip(tr("Insert Transformer Input"));
    setStatusTip(tr("Insert a Custom Transformer Input"));
    // Sets visibility and enabled state at once, ahead of the refresh that follow() left to the
    // event loop.
    updateState();
}

#include "moc_tlinserttransformerinputaction.cpp"
