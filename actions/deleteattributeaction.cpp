/*
 * Deletes one attribute as an undoable step. The constructor keeps the attribute's identifier and
 * derives a flag from its component role; the trigger finds the attribute again through the
 * document and hands its feature type to the delete operation.
 */
#include "actions/deleteattributeaction.h"

#include "document/attributedeleteoperation.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeaturetype.h"

DeleteAttributeAction::DeleteAttributeAction(TLCanvas* canvas, TLObjProps* attribute, QObject* parent)
    : TLCanvasAction(tr("&Delete"), QStringLiteral("DeleteAttr"), parent),
      attributeId_(attribute ? attribute->objectID() : 0)
{
    // A null attribute is accepted: the identifier and the role both become 0.
    editTargets().setCanvas(canvas);
    // Components that name, title or hold their node go with it, not on their own.
    const int role = attribute ? attribute->property(TLObjProps::ComponentRoleProperty).toInt() : 0;
    deletable_ = role == TLObjProps::NameRole || role == TLObjProps::PropertiesRole || role == TLObjProps::AttributeRole
        || role == TLObjProps::RenameFirstRole || role == TLObjProps::TitleRole;
    finishSetup();
}

void DeleteAttributeAction::onTriggered()
{
    TLDoc* doc = targets().document();
    // The object is looked up and its family checked anew, so an identifier that leads to nothing
    // or to another kind of object ends the trigger quietly.
    TLObject* object = doc ? doc->objectWithID(attributeId_) : nullptr;
    auto* attribute = object && (unsigned(object->objectType()) & TLObjProps::AttributeFamily)
        ? dynamic_cast<TLAttribute*>(object)
        : nullptr;
    if (!attribute || !attribute->featureType())
        return;
    targets().endEdits();
    TLCanvasActionTargets::execute(new AttributeDeleteOperation(attribute->featureType(), attributeId_),
                                   tr("Delete Attribute"));
}

#include "moc_deleteattributeaction.cpp"
