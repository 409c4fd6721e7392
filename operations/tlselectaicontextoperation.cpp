/*
 * Moves a fixed set of identifiers into or out of a canvas's context set. The constructor trims
 * the set against the context as it stands then, and do and undo run the same routine with
 * opposite directions. The canvas and its context are looked up again on every run.
 */
#include "operations/tlselectaicontextoperation.h"

#include "document/tleditorcontext.h"
#include "operations/aicontextutil.h"
#include "wsmodel/tldoc.h"

TLSelectAIContextOperation::TLSelectAIContextOperation(TLDoc* doc, const QSet<unsigned long long>& ids, bool select)
    : TLLocalDocOperation<TLDoc>(doc),
      select_(select)
{
    TLCanvas* canvas = canvasFor(doc);
    ids_ = ui::ai::util::getValidAIContextIds(canvas, ids);
    TLEditorContext* editor = TLEditorContext::of(doc);
    const QSet<unsigned long long> context = editor && canvas
                                                 ? editor->aiContextObjects(canvas).value_or(QSet<unsigned long long>())
                                                 : QSet<unsigned long long>();
    // With a context of {1, 2} and ids {2, 3}, adding keeps {3} and removing keeps {2}. Undoing
    // the addition therefore takes out 3 and leaves 2, which was there before.
    if (select_)
        ids_.subtract(context);
    else
        ids_.intersect(context);
}

TLSelectAIContextOperation::~TLSelectAIContextOperation() = default;

TLCanvas* TLSelectAIContextOperation::canvasFor(TLDoc* doc)
{
    TLEditorContext* context = TLEditorContext::of(doc);
    return context && doc ? context->canvasForDocument(doc) : nullptr;
}

void TLSelectAIContextOperation::noteContextChange(TLSuperDoc& superDoc)
{
    superDoc.recordChange([] { }, [] { });
}

bool TLSelectAIContextOperation::selectAIContextObjects(TLDoc* doc, bool add)
{
    if (ids_.isEmpty())
        return false;
    TLEditorContext* context = TLEditorContext::of(doc);
    if (!context || !context->aiContextAvailable())
        return false;
    TLCanvas* canvas = context->canvasForDocument(doc);
    if (!canvas)
        return false;
    const QSet<unsigned long long> before = context->aiContextObjects(canvas).value_or(QSet<unsigned long long>());
    QSet<unsigned long long> after = before;
    if (add)
        after.unite(ids_);
    else
        after.subtract(ids_);
    // Comparing sizes is enough: uniting can only grow the set and subtracting can only shrink it,
    // so an equal size means equal contents.
    if (after.size() == before.size())
        return false;
    context->setAIContextObjects(canvas, after);
    noteContextChange(superDoc());
    return true;
}

void TLSelectAIContextOperation::doOperation(TLDoc* doc)
{
    // A step that changes nothing (inside a cut or delete, say) leaves no undo entry of its own.
    setNoOp(!selectAIContextObjects(doc, select_));
}

void TLSelectAIContextOperation::undoOperation(TLDoc* doc)
{
    selectAIContextObjects(doc, !select_);
}
