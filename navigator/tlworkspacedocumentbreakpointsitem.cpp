#include "tlworkspacedocumentbreakpointsitem.h"

#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "wsmodel/tlfeatlink.h"

#include <QObject>

TLWorkspaceDocumentBreakpointsItem::TLWorkspaceDocumentBreakpointsItem(const QList<TLFeatLink*>& objects, TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentObjectListItem(QObject::tr("Breakpoints"), QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kGenericPause)), objects, parent)
{
}
