#include "operations/tlselectaicontextoperation.h"

#include "app/tlapp.h"
#include "canvas/tlcanvas.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "operations/aicontextutil.h"
#include "wsmodel/tldoc.h"

TLSelectAIContextOperation::TLSelectAIContextOperation(TLDoc* doc, const QSet<unsigned long long>& ids, bool select)
    : TLDocOperation<TLDoc>(doc),
      select_(select)
{
    TLCanvas* canvas = canvasFor(doc);
    ids_ = ui::ai::util::getValidAIContextIds(canvas, ids);
    TLSuperDocView* view = superView();
    const QSet<unsigned long long> context =
        view && canvas ? view->getAIContextObjects(canvas).value_or(QSet<unsigned long long>()) : QSet<unsigned long long>();
    if (select_)
        ids_.subtract(context);
    else
        ids_.intersect(context);
}

TLSelectAIContextOperation::~TLSelectAIContextOperation() = default;

TLSuperDocView* TLSelectAIContextOperation::superView()
{
    TLMainWindow* window = TLApp::instance_ ? TLApp::instance_->mainWindow() : nullptr;
    return window ? window->superView() : nullptr;
}

TLCanvas* TLSelectAIContextOperation::canvasFor(TLDoc* doc)
{
    TLSuperDocView* view = superView();
    return view && doc ? view->canvasForDocument(doc) : nullptr;
}

void TLSelectAIContextOperation::noteContextChange(TLSuperDoc& superDoc)
{
    superDoc.recordChange([] { }, [] { });
}

bool TLSelectAIContextOperation::selectAIContextObjects(TLDoc* doc, bool add)
{
    if (ids_.isEmpty())
        return false;
    TLSuperDocView* view = superView();
    if (!view || !view->isAIContextAvailable())
        return false;
    TLCanvas* canvas = view->canvasForDocument(doc);
    if (!canvas)
        return false;
    const QSet<unsigned long long> before = view->getAIContextObjects(canvas).value_or(QSet<unsigned long long>());
    QSet<unsigned long long> after = before;
    if (add)
        after.unite(ids_);
    else
        after.subtract(ids_);
    if (after.size() == before.size())
        return false;
    view->setAIContextObjects(canvas, after);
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
