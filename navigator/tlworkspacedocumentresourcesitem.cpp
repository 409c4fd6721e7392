#include "tlworkspacedocumentresourcesitem.h"

#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"

#include <QObject>

TLWorkspaceDocumentResourcesItem::TLWorkspaceDocumentResourcesItem(TLMainDoc&, TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentItem(parent),
      icon_(QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kResourceFolder)))
{
}

QString TLWorkspaceDocumentResourcesItem::displayText() const
{
    return QObject::tr("Workspace Resources");
}
