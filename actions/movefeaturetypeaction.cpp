/*
 * Moves a feature type among those on its side of a node, or clears a transformer's custom port
 * order. The constructor decides whether the entry applies to the object at all and notes whether
 * it is first or last; updateState() combines that with the canvas being writable. The trigger
 * looks the object up again by id and runs an operation on the node.
 */
#include "actions/movefeaturetypeaction.h"

#include "operations/clearfeaturetypeorderoperation.h"
#include "operations/reorderfeaturetypeoperation.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlnetworknode.h"
#include "wsmodel/tlobjprops.h"
#include "wsmodel/tltransformernode.h"

namespace {
// True when at least one bit is set and none lies outside the mask: with mask 0110, type 0010
// passes, while 1010 and 0 fail.
bool isPortFeatureTypeKind(unsigned type)
{
    return type && !(type & ~unsigned(TLObjProps::FeatureTypes));
}
bool isNetworkNodeKind(unsigned type)
{
    return type && !(type & ~unsigned(TLObjProps::NetworkNodes));
}
} // namespace

MoveFeatureTypeAction::MoveFeatureTypeAction(TLCanvas* canvas, TLObjProps* object, ActionType type, QObject* parent)
    : TLCanvasAction(QStringLiteral("NodeAddServiceFeatAttr"), parent),
      objectId_(object ? object->objectID() : 0),
      type_(type)
{
    editTargets().setCanvas(canvas);
    const TLDoc* doc = targets().document();
    TLObject* found = doc && objectId_ ? doc->objectWithID(objectId_) : nullptr;
    QList<TLFeatureType*> list;
    const TLFeatureType* entry = nullptr;
    if (auto* transformer = dynamic_cast<TLTransformerNode*>(found)) {
        // On a transformer the list is filled only for ClearOrder, and only if one side has a
        // custom order. For a move it stays empty and fails the size test below.
        if (type_ == ClearOrder) {
            if (transformer->inputFeatureTypeOrder().isEmpty() && transformer->outputFeatureTypeOrder().isEmpty()) {
                finishSetup(false);
                return;
            }
            list = transformer->featureTypes(TLObjProps::OutputPort) + transformer->featureTypes(TLObjProps::InputPort);
        }
    } else if (auto* featureType = dynamic_cast<TLFeatureType*>(found);
               featureType && isPortFeatureTypeKind(unsigned(featureType->objectType())) && featureType->node()
               && isNetworkNodeKind(unsigned(featureType->node()->objectType()))) {
        // A feature type is compared with its own side only, so inputs and outputs have separate
        // first and last places.
        entry = featureType;
        list = featureType->node()->featureTypes(featureType->inputOutput());
    } else {
        finishSetup(false);
        return;
    }
    // One entry has no order to change. For a transformer both sides are counted together, so one
    // input and one output are enough.
    if (list.size() < 2) {
        finishSetup(false);
        return;
    }
    setText(type_ == MoveUp ? tr("Move Up") : type_ == MoveDown ? tr("Move Down") : tr("Clear Custom Port Order"));
    // For a transformer `entry` is null, so both flags stay false.
    first_ = entry && list.first() == entry;
    last_ = entry && list.last() == entry;
    finishSetup(true);
}

void MoveFeatureTypeAction::updateState()
{
    bool enabled = targets().canvasWritable();
    if (type_ == MoveUp)
        enabled = enabled && !first_;
    else if (type_ == MoveDown)
        enabled = enabled && !last_;
    setEnabled(enabled);
}

void MoveFeatureTypeAction::onTriggered()
{
    TLDoc* doc = targets().document();
    TLObject* object = doc && objectId_ ? doc->objectWithID(objectId_) : nullptr;
    if (!object)
        return;
    const unsigned kind = unsigned(object->objectType());
    TLObject* node = nullptr;
    TLObject* featureType = nullptr;
    // A feature type leads to its top-level node, which must be a network node; a network node
    // stands for itself and leaves `featureType` null.
    if (kind & TLObjProps::FeatureTypes) {
        TLObject* top = isPortFeatureTypeKind(kind) ? object->topLevelObject() : nullptr;
        if (!top || !isNetworkNodeKind(unsigned(top->objectType())))
            return;
        node = top;
        featureType = object;
    } else if (isNetworkNodeKind(kind)) {
        node = object;
    } else {
        return;
    }
    targets().endEdits();
    if (type_ == MoveUp || type_ == MoveDown) {
        // A move needs a feature type; when the object is the node itself there is nothing to
        // move.
        if (!featureType)
            return;
        TLCanvasActionTargets::execute(new ReorderFeatureTypeOperation(doc, node->id(), featureType->id(), type_ == MoveUp),
                                       tr("Reorder Feature Type"));
    } else {
        TLCanvasActionTargets::execute(new ClearFeatureTypeOrderOperation(doc, node->id()),
                                       tr("Clear Custom Feature Type Ordering"));
    }
}

#include "moc_movefeaturetypeaction.cpp"
