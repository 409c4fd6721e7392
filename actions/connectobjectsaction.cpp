/*
 * Turns a finished drag into one operation, chosen by the kinds of the two objects: a link between
 * ports, or an insertion into a connection. The records passed in supply types and identifiers,
 * while the objects themselves are looked up in the document on trigger.
 */
#include "actions/connectobjectsaction.h"

#include "canvas/tlcanvas.h"
#include "operations/autoinsertoperation.h"
#include "operations/quickconnectoperation.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlport.h"

ConnectObjectsAction::ConnectObjectsAction(TLCanvas* canvas, TLObjProps* source, TLObjProps* target, QObject* parent)
    : TLCanvasAction(QStringLiteral("ConnectObjects"), parent),
      source_(source),
      target_(target)
{
    editTargets().setCanvas(canvas);
    setRequirements(TLCanvasActionTargets::NeedsWritableCanvas);
    updateState();
}

void ConnectObjectsAction::updateState()
{
    setEnabled(targets().canvasWritable());
}

void ConnectObjectsAction::onTriggered()
{
    TLDoc* doc = targets().document();
    // source_ and target_ are plain pointers owned elsewhere, so both records must still exist
    // when the action is triggered.
    if (!doc || !source_ || !target_)
        return;
    const unsigned sourceType = unsigned(source_->objectType());
    // Both ends must be of one kind and that kind a port. Two feature ports pass; a feature port
    // dropped on an attribute port does not and takes the insertion branch.
    const bool samePortKind = (sourceType == TLObjProps::FeaturePort || sourceType == TLObjProps::AttributePort)
        && sourceType == unsigned(target_->objectType());
    TLSuperDocOperation* op = nullptr;
    if (samePortKind) {
        auto* from = dynamic_cast<TLPort*>(doc->objectWithID(source_->objectID()));
        auto* to = dynamic_cast<TLPort*>(doc->objectWithID(target_->objectID()));
        if (!from || !to)
            return;
        // The step orders the link from the output port to the input port itself and refuses a connection
        // the model does not allow (it is then not pushed).
        op = new QuickConnectOperation(doc, from, to);
    } else {
        // Both objects must still be in the document before an operation is made for them.
        if (!doc->objectWithID(source_->objectID()) || !doc->objectWithID(target_->objectID()))
            return;
        op = new AutoInsertOperation(doc, source_->objectID(), {target_->objectID()});
    }
    // The undo text names the dragged object, not the one it was dropped on.
    TLCanvasActionTargets::execute(op, tr("Connect %0").arg(source_->objectTypeDescription(TLObjProps::NoPreposition)));
}

#include "moc_connectobjectsaction.cpp"
