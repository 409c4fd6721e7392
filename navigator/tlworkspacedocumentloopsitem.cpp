/*
 * Lists the document's loops as child items under one folder. The list is taken at construction,
 * so the row count is known before any item is built, and the items are created from it on first
 * access.
 */
#include "tlworkspacedocumentloopsitem.h"

#include "tlworkspacedocumentbookmarksitem.h"

#include "tlnaturalsortobjects.h"
#include "tlworkspacedocumentloopitem.h"

#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlloopnode.h"

TLWorkspaceDocumentLoopsItem::TLWorkspaceDocumentLoopsItem(TLDoc& doc, TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentItem(parent),
      doc_(doc),
      icon_(QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kLoopNavigator))),
      loops_(doc.loopNodes())
{
}

QString TLWorkspaceDocumentLoopsItem::displayText() const
{
    return TLLoopNode::getContext();
}

void TLWorkspaceDocumentLoopsItem::buildChildItems()
{
    // Sorted before appending because a row is fixed when its item is appended.
    TLNaturalSortObjects(loops_);
    for (TLLoopNode* l : std::as_const(loops_))
        appendChild(std::make_unique<TLWorkspaceDocumentLoopItem>(doc_, l, this));
}

std::unique_ptr<QMenu> TLWorkspaceDocumentLoopsItem::contextMenu()
{
    if (readOnly())
        return nullptr;
    auto menu = std::make_unique<QMenu>();
    TLWorkspaceDocumentBookmarksItem::addExpandCollapseAll(*menu, TLObjProps::Loop);
    return menu;
}
