/*
 * Ties a node kind to the condition that the canvas shows a custom transformer's document.
 * updateState() and insertOp() each test this by a cast to TLSubDoc, so a trigger does not depend
 * on the last refresh.
 */
#include "commands/tlinserttransformerioaction.h"

#include "canvas/tlcanvas.h"
#include "operations/subdocioinsertoperation.h"
#include "wsmodel/tlsubdoc.h"

TLInsertTransformerIOAction::TLInsertTransformerIOAction(const QString& iconKey, const QString& text,
                                                         const QString& identifier, int kind, QWidget* target,
                                                         const QPointF& point, QObject* parent)
    : TLInsertNodeAction(iconKey, text, identifier, target, point, parent),
      kind_(kind)
{ }

void TLInsertTransformerIOAction::updateState()
{
    // Without a canvas only the enabled state changes; visibility stays as it was last set.
    if (!canvas()) {
        setEnabled(false);
        return;
    }
    const bool custom = dynamic_cast<TLSubDoc*>(canvas()->document()) != nullptr;
    setVisible(custom);
    setEnabled(custom);
}

NodeInsertOperation* TLInsertTransformerIOAction::insertOp()
{
    TLDoc* doc = canvas() ? canvas()->document() : nullptr;
    // The cast of a null pointer gives null, which covers a missing canvas or document too.
    return dynamic_cast<TLSubDoc*>(doc) ? new SubDocIOInsertOperation(doc, kind_) : nullptr;
}

#include "moc_tlinserttransformerioaction.cpp"
