/*
 * Runs one operation that inserts a transformer of type "Junction" at a target object. The target
 * is the identifier given at construction for the first trigger, and the canvas selection for
 * later ones. A target that is a feature type is exchanged for its port before the operation is
 * built.
 */
#include "actions/insertjunctionaction.h"

#include "canvas/tlcanvas.h"
#include "operations/connecttransformeroperation.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlobject.h"

#include <QKeySequence>

InsertJunctionAction::InsertJunctionAction(TLCanvas* canvas, const QPointF& point, unsigned long long id, QObject* parent)
    : TLCanvasAction(tr("Insert &Junction"), QStringLiteral("PortInsertJunction"), parent ? parent : canvas),
      target_(id)
{
    editTargets().setCanvas(canvas);
    editTargets().setPoint(point);
    setRequirements(TLCanvasActionTargets::NeedsWritableCanvas);
    setShortcut(QKeySequence(tr("Ctrl+Shift+J"), QKeySequence::NativeText));
    updateState();
}

void InsertJunctionAction::updateState()
{
    setEnabled(targets().canvasWritable());
}

void InsertJunctionAction::onTriggered()
{
    TLCanvas* c = canvas();
    TLDoc* doc = targets().document();
    if (!c || !doc)
        return;
    // Copied before the member is reset, so the given identifier serves one trigger even when that
    // trigger then finds no object.
    unsigned long long target = target_;
    // The next trigger of this action works on the selection.
    target_ = TLObject::INVALID_ID;
    if (target == TLObject::INVALID_ID) {
        const QList<TLObjProps*> selected = c->selectedObjects();
        if (selected.size() != 1 || !selected.first())
            return;
        const unsigned type = unsigned(selected.first()->objectType());
        // Passes a non-zero type with no bits outside the NetworkNodes mask. With a mask of 0110,
        // for example, 0100 passes while 1100 fails; the first test is needed because zero has no
        // outside bits either.
        const bool nodeWithPorts = type && !(type & ~unsigned(TLObjProps::NetworkNodes));
        if (!nodeWithPorts && type != TLObjProps::FeatureLink && type != TLObjProps::FeaturePort)
            return;
        target = selected.first()->objectID();
    }
    TLObject* object = doc->objectWithID(target);
    if (!object)
        return;
    // A feature type without a port keeps its own identifier as the target.
    if (unsigned(object->objectType()) & TLObjProps::FeatureTypeObject)
        if (auto* featureType = dynamic_cast<TLFeatureType*>(object); featureType && featureType->port())
            target = featureType->port()->id();
    // Open edits are ended before the operation is constructed and executed, so they do not run
    // into this step.
    targets().endEdits();
    TLCanvasActionTargets::execute(new ConnectTransformerOperation(doc, QStringLiteral("Junction"), false, target,
                                                                   TransformerInsertOperation::AutoInsert,
                                                                   QStringLiteral("Junction"), targets().point()),
                                   tr("Insert Junction on port"));
}

#include "moc_insertjunctionaction.cpp"
