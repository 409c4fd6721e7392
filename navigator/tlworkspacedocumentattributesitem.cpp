/*
 * Keeps its own copy of the attribute list and makes one row per attribute, in list order, when
 * buildChildItems runs. The count comes from the same list, so it is right even before the rows
 * exist.
 */
#include "tlworkspacedocumentattributesitem.h"

#include "tlworkspacedocumentattributeitem.h"

#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"

#include <QObject>

TLWorkspaceDocumentAttributesItem::TLWorkspaceDocumentAttributesItem(const QList<TLAttribute*>& attributes,
                                                                     TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentItem(parent),
      icon_(QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kAttribute))),
      attributes_(attributes)
{
}

QString TLWorkspaceDocumentAttributesItem::displayText() const
{
    return QObject::tr("Attributes");
}

void TLWorkspaceDocumentAttributesItem::buildChildItems()
{
    // The const view keeps the loop from detaching the shared list.
    for (TLAttribute* a : std::as_const(attributes_))
        appendChild(std::make_unique<TLWorkspaceDocumentAttributeItem>(a, this));
}
