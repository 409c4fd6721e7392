/*
 * Ties the action to the current canvas, which is looked up through the command context at each
 * call and not stored, so the action holds no canvas pointer that could go stale.
 */
#include "actions/addtransformeraction.h"

#include "canvas/tlcanvas.h"
#include "commands/tlcommandcontext.h"
#include "navigator/tlsuperdocview.h"
#include "resources/qzyvresicon.h"

AddTransformerAction::AddTransformerAction(QObject* parent)
    : QZYVAbstractTriggeredAction(QString::fromLatin1(qzyvres::Icon::kTransformer), tr("Add &Transformer..."),
                                  QStringLiteral("TransformersAddTransformer"), parent),
      IAddToToolBarAction(true)
{
    setShortcut(QKeySequence(tr("/")));
    setIconText(tr("Transformer"));
}

void AddTransformerAction::updateState()
{
    const TLSuperDocView* view = tlcommand::superViewFor(this);
    // Without a view the action stays enabled; the trigger does nothing when it finds no canvas.
    setEnabled(!(view && view->currentCanvasReadOnly()));
}

void AddTransformerAction::onTriggered()
{
    if (TLCanvas* canvas = tlcommand::currentCanvasFor(this))
        canvas->showQuickAdd(TLQuickAddFilters(static_cast<TLQuickAddFilter>(TLCanvas::kQuickAddTransformers)));
}

#include "moc_addtransformeraction.cpp"
