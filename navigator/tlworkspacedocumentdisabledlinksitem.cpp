#include "tlworkspacedocumentdisabledlinksitem.h"

#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "wsmodel/tlfeatlink.h"

#include <QObject>

TLWorkspaceDocumentDisabledLinksItem::TLWorkspaceDocumentDisabledLinksItem(const QList<TLFeatLink*>& objects, TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentObjectListItem(QObject::tr("Disabled Connections"), QZYVResourceManager::getDisabledResourceIcon(QString::fromLatin1(qzyvres::Icon::kGenericEnableDisable)), objects, parent)
{
}
