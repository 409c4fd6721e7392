/*
 * Serves two menu entries with one class: the constructor resolves the clicked object to a feature
 * type and, when an attribute was clicked, keeps the attribute's identifier too. No pointers are
 * kept; the trigger looks both objects up again and opens the feature type's form on them.
 */
#include "actions/addoreditattributeaction.h"

#include "actions/navigatoritemactionsupport.h"
#include "parameters/tldialogeditor.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlrecordnode.h"

AddOrEditAttributeAction::AddOrEditAttributeAction(TLCanvas* canvas, unsigned long long objectId, QObject* parent)
    : TLCanvasAction(QStringLiteral("AddOrEditAttribute"), parent)
{
    editTargets().setCanvas(canvas);
    const TLDoc* doc = targets().document();
    TLObject* object = doc && objectId ? doc->objectWithID(objectId) : nullptr;
    const TLRecordNode* node = nullptr;
    if (object && object->objectType() == TLObjProps::RecordNode) {
        node = dynamic_cast<const TLRecordNode*>(object);
        setText(tr("Add A&ttribute..."));
    } else if (object && object->objectType() == TLObjProps::InputAttribute) {
        attributeId_ = objectId;
        // An attribute counts only when its top-level object is a feature type; otherwise node
        // stays null and finishSetup gets false.
        if (TLObject* top = object->topLevelObject(); top && top->objectType() == TLObjProps::RecordNode)
            node = dynamic_cast<const TLRecordNode*>(top);
        setText(tr("&Properties..."));
    }
    if (node)
        featureTypeId_ = node->id();
    finishSetup(node && node->canEditAttributes());
}

void AddOrEditAttributeAction::onTriggered()
{
    TLDoc* doc = targets().document();
    auto* node = doc && featureTypeId_ ? dynamic_cast<TLRecordNode*>(doc->objectWithID(featureTypeId_)) : nullptr;
    if (!node)
        return;
    TLComponent* attribute = attributeId_ ? dynamic_cast<TLAttribute*>(doc->objectWithID(attributeId_)) : nullptr;
    // The form takes a null attribute as a new one, so an attribute deleted meanwhile must end
    // here, or the edit would become an addition.
    if (attributeId_ && !attribute)
        return;
    targets().endEdits();
    TLDialogEditor editor(tlnav::mainParent());
    node->edit(editor, attribute);
}

#include "moc_addoreditattributeaction.cpp"
