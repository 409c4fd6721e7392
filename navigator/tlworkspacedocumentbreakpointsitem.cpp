#include "tlworkspacedocumentbreakpointsitem.h"

#include "tlworkspacedocumentbreakpointitem.h"

#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "wsmodel/tlfeatlink.h"

#include <QObject>

TLWorkspaceDocumentBreakpointsItem::TLWorkspaceDocumentBreakpointsItem(const QList<TLFeatLink*>& objects, TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentItem(parent),
      objects_(objects),
      icon_(QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kGenericPause)))
{
}

QString TLWorkspaceDocumentBreakpointsItem::displayText() const
{
    return QObject::tr("Breakpoints");
}

void TLWorkspaceDocumentBreakpointsItem::buildChildItems()
{
    for (TLFeatLink* o : std::as_const(objects_))
        appendChild(std::make_unique<TLWorkspaceDocumentBreakpointItem>(o, this));
}
