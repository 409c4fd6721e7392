/*
 * Hands a title, an icon and the links to the list base class, and adds a menu of actions on all
 * breakpoints, or no menu when read-only.
 */
#include "tlworkspacedocumentbreakpointsitem.h"

#include "commands/tlallbreakpointsaction.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "wsmodel/tlfeatlink.h"

#include <QObject>

TLWorkspaceDocumentBreakpointsItem::TLWorkspaceDocumentBreakpointsItem(const QList<TLFeatLink*>& objects, TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentObjectListItem(QObject::tr("Breakpoints"), QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kBreakpoint)), objects, parent)
{
}

std::unique_ptr<QMenu> TLWorkspaceDocumentBreakpointsItem::contextMenu()
{
    if (readOnly())
        return nullptr;
    auto menu = std::make_unique<QMenu>();
    // The menu lists the actions in this order and, as their parent, deletes them with itself.
    for (TLInspectionAllAction::OpType type :
         {TLInspectionAllAction::RemoveAll, TLInspectionAllAction::EnableAll, TLInspectionAllAction::DisableAll})
        menu->addAction(new TLInspectionAllAction(type, menu.get()));
    return menu;
}
