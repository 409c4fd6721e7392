/*
 * Supplies the output wording, icon and kind 1; the choice of document and the insertion itself
 * stay with the base.
 */
#include "commands/tlinserttransformeroutputaction.h"

#include "resources/qzyvresicon.h"

TLInsertTransformerOutputAction::TLInsertTransformerOutputAction(QWidget* target, const QPointF& point, QObject* parent)
    : TLInsertTransformerIOAction(QString::fromLatin1(qzyvres::Icon::kCustomTransformerOutput),
                                  tr("Insert Transformer &Output"), QStringLiteral("InsertTransformerOutput"), 1,
                                  target, point, parent)
{
    setToolTip(tr("Insert Transformer Output"));
    setStatusTip(tr("Insert a Custom Transformer Output"));
    // The base part is complete by now, so its custom-transformer test can run.
    updateState();
}

#include "moc_tlinserttransformeroutputaction.cpp"
