/*
 * Swaps the context set of the document's canvas for an empty one on do and for the stored ids on
 * undo. Both go through one helper, which reports whether it changed anything, and do turns a
 * false answer into a no-op.
 */
#include "operations/tldeselectallaicontextoperation.h"

#include "document/tleditorcontext.h"
#include "operations/tlselectaicontextoperation.h"

TLDeselectAllAIContextOperation::TLDeselectAllAIContextOperation(TLDoc* doc, const QSet<unsigned long long>& previousIds)
    : TLLocalDocOperation<TLDoc>(doc),
      previousIds_(previousIds)
{ }

TLDeselectAllAIContextOperation::~TLDeselectAllAIContextOperation() = default;

bool TLDeselectAllAIContextOperation::deselectAllAIContextObjects(TLDoc* doc, bool restore)
{
    TLEditorContext* context = TLEditorContext::of(doc);
    if (!context || !context->aiContextAvailable())
        return false;
    TLCanvas* canvas = context->canvasForDocument(doc);
    if (!canvas)
        return false;
    const QSet<unsigned long long> wanted = restore ? previousIds_ : QSet<unsigned long long>();
    // A canvas with no stored context counts as empty, so clearing it returns false and no context
    // change is noted.
    if (context->aiContextObjects(canvas).value_or(QSet<unsigned long long>()) == wanted)
        return false;
    context->setAIContextObjects(canvas, wanted);
    TLSelectAIContextOperation::noteContextChange(superDoc());
    return true;
}

void TLDeselectAllAIContextOperation::doOperation(TLDoc* doc)
{
    // The helper's result is inverted: no change made means no-op.
    setNoOp(!deselectAllAIContextObjects(doc, false));
}

void TLDeselectAllAIContextOperation::undoOperation(TLDoc* doc)
{
    deselectAllAIContextObjects(doc, true);
}
