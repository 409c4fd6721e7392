/*
 * Shows one attribute as a childless row and turns selection and the Delete key into operations on
 * its feature type. Text, icon and both ids are taken once in the constructor, so a later change
 * to the attribute does not reach an existing row. The attribute pointer is used again by
 * expandObject and onDeletePressed, so the attribute has to outlive the row.
 */
#include "tlworkspacedocumentattributeitem.h"

#include "document/attributedeleteoperation.h"
#include "operations/nodeexpandcollapseoperation.h"
#include "params/modelparameter.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlrecordnode.h"

#include <QObject>

TLWorkspaceDocumentAttributeItem::TLWorkspaceDocumentAttributeItem(TLAttribute* attribute,
                                                                   TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentItem(parent),
      attribute_(attribute),
      id_(attribute->id())
{
    // An empty value leaves the bare name; otherwise the row reads name, colon, value, so "height"
    // with the display string 5 gives "height: 5".
    const QString value = attribute->value(TLParameterOwner::kUnpackRaw);
    text_ = value.isEmpty() ? attribute->name()
                            : attribute->name() + QStringLiteral(": ")
            + ui::param::model::Parameter::getValueAsDisplayString(value, true);
    const QString path = QString::fromLatin1(qzyvres::Icon::kAttribute);
    icon_ = attribute->isEnabled() ? QZYVResourceManager::getResourceIcon(path)
                                   : QZYVResourceManager::getDisabledResourceIcon(path);
    // The parent is the attribute's top-level object, not its feature type; without one the id is
    // INVALID_ID.
    const TLObject* top = attribute->topLevelObject();
    parentId_ = top ? top->id() : TLObject::INVALID_ID;
}

void TLWorkspaceDocumentAttributeItem::expandObject()
{
    // The feature type unfolds its attributes so that the selected one shows; when it is open already
    // the operation changes nothing and is not kept.
    TLFeatureType* featureType = attribute_->featureType();
    TLDoc* doc = featureType ? featureType->document() : nullptr;
    if (!doc)
        return;
    auto* op = new NodeExpandCollapseOperation(doc, featureType->id(), false, false);
    op->setDescription(QObject::tr("Expand Node"));
    op->execute(false);
}

void TLWorkspaceDocumentAttributeItem::onDeletePressed()
{
    // The cast also covers a missing top-level object: a null pointer or another kind of object
    // gives a null record, and Delete then does nothing.
    const TLObject* top = attribute_->topLevelObject();
    const auto* record = dynamic_cast<const TLRecordNode*>(top);
    // A writer's feature type lets its attributes go; a reader's comes from its source.
    if (!record || record->isSourceNode())
        return;
    auto* op = new AttributeDeleteOperation(attribute_->featureType(), id_);
    op->setDescription(QObject::tr("Delete Attribute"));
    op->execute(false);
}
