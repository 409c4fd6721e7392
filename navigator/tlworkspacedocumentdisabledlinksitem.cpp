/*
 * Groups the disabled connections it is given under one row and offers a single action that
 * enables them together. The list and its child rows are handled by the base template.
 */
#include "tlworkspacedocumentdisabledlinksitem.h"

#include "tlsuperdocview.h"

#include "actions/enabledisableaction.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "wsmodel/tlfeatlink.h"

#include <QObject>

TLWorkspaceDocumentDisabledLinksItem::TLWorkspaceDocumentDisabledLinksItem(const QList<TLFeatLink*>& objects, TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentObjectListItem(QObject::tr("Disabled Connections"), QZYVResourceManager::getDisabledResourceIcon(QString::fromLatin1(qzyvres::Icon::kLink)), objects, parent)
{
}

std::unique_ptr<QMenu> TLWorkspaceDocumentDisabledLinksItem::contextMenu()
{
    if (readOnly())
        return nullptr;
    // The action is given ids and not link pointers, taken from the list as it is when the menu
    // opens.
    QList<unsigned long long> ids;
    for (const TLFeatLink* link : objects())
        ids.append(link->id());
    auto menu = std::make_unique<QMenu>();
    auto* enable = new EnableDisableAction(superView() ? superView()->currentCanvas() : nullptr, ids,
                                           TLObjProps::FeatureLink, true, QString(), menu.get());
    enable->setText(QObject::tr("Enable All Connections"));
    // An empty key sequence removes a shortcut the action may have set for itself.
    enable->setShortcut(QKeySequence());
    menu->addAction(enable);
    return menu;
}
