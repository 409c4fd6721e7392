#include "tlworkspacedocumentdisabledlinksitem.h"

#include "tlworkspacedocumentlinkitem.h"

#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "wsmodel/tlfeatlink.h"

#include <QObject>

TLWorkspaceDocumentDisabledLinksItem::TLWorkspaceDocumentDisabledLinksItem(const QList<TLFeatLink*>& objects, TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentItem(parent),
      objects_(objects),
      icon_(QZYVResourceManager::getDisabledResourceIcon(QString::fromLatin1(qzyvres::Icon::kGenericEnableDisable)))
{
}

QString TLWorkspaceDocumentDisabledLinksItem::displayText() const
{
    return QObject::tr("Disabled Connections");
}

void TLWorkspaceDocumentDisabledLinksItem::buildChildItems()
{
    for (TLFeatLink* o : std::as_const(objects_))
        appendChild(std::make_unique<TLWorkspaceDocumentLinkItem>(o, this));
}
