/*
 * Offers to clear an input attribute's value and does so through an operation that brings its port
 * back. The attribute is kept by identifier and looked up in the canvas's document, once to decide
 * whether to offer the entry and again on trigger.
 */
#include "actions/clearattributevalueaction.h"

#include "actions/attributeshowportoperation.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tldoc.h"

ClearAttributeValueAction::ClearAttributeValueAction(TLCanvas* canvas, TLObjProps* attribute, QObject* parent)
    : TLCanvasAction(tr("Clear Value"), QStringLiteral("ClearAttributeValue"), parent),
      attributeId_(attribute ? attribute->objectID() : 0)
{
    editTargets().setCanvas(canvas);
    const TLDoc* doc = targets().document();
    const auto* a = doc ? dynamic_cast<const TLAttribute*>(doc->objectWithID(attributeId_)) : nullptr;
    // The object type is tested as a bit mask, so a type that combines InputAttribute with other
    // bits may qualify too. An attribute whose port is showing does not.
    finishSetup(attribute && (unsigned(attribute->objectType()) & TLObjProps::InputAttribute) && a && !a->hasPort());
}

void ClearAttributeValueAction::onTriggered()
{
    TLDoc* doc = targets().document();
    auto* attribute = doc ? dynamic_cast<TLAttribute*>(doc->objectWithID(attributeId_)) : nullptr;
    if (!attribute)
        return;
    // Open edits are ended before the step is made, so that they do not run into it.
    targets().endEdits();
    TLCanvasActionTargets::execute(new AttributeShowPortOperation(attribute), tr("Clear Attribute Value"));
}

#include "moc_clearattributevalueaction.cpp"
