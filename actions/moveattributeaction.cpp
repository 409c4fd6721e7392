/*
 * Moves an attribute one place within its feature type by running an operation that works on ids.
 * The action stores the attribute's id and looks the object up again when triggered, so an
 * attribute that is gone by then ends the trigger without a step.
 */
#include "actions/moveattributeaction.h"

#include "actions/attributemoveupdownoperation.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeaturetype.h"

namespace {
TLAttribute* attributeOf(const TLDoc* doc, unsigned long long id)
{
    TLObject* object = doc ? doc->objectWithID(id) : nullptr;
    // An unknown id and an object outside the attribute family both give null.
    if (!object || !(unsigned(object->objectType()) & TLObjProps::AttributeFamily))
        return nullptr;
    return dynamic_cast<TLAttribute*>(object);
}
} // namespace

MoveAttributeAction::MoveAttributeAction(TLCanvas* canvas, TLObjProps* attribute, bool up, QObject* parent)
    : TLCanvasAction(up ? tr("Move &up") : tr("Move d&own"), QStringLiteral("MoveAttribute"), parent),
      attributeId_(attribute ? attribute->objectID() : 0),
      up_(up)
{
    editTargets().setCanvas(canvas);
    if (const TLAttribute* a = attributeOf(targets().document(), attributeId_))
        movable_ = up ? a->mayMoveUp() : a->mayMoveDown();
    // Comes after movable_ is settled, because updateState() takes the enabled state from it.
    finishSetup();
}

void MoveAttributeAction::onTriggered()
{
    TLDoc* doc = targets().document();
    const TLAttribute* attribute = attributeOf(doc, attributeId_);
    if (!attribute || !attribute->featureType())
        return;
    targets().endEdits();
    TLCanvasActionTargets::execute(
        new AttributeMoveUpDownOperation(doc, attribute->featureType()->id(), attributeId_, up_),
        up_ ? tr("Move Attribute Up") : tr("Move Attribute Down"));
}

#include "moc_moveattributeaction.cpp"
