#include "tlworkspacedocumentbookmarkitem.h"

#include "actions/movebookmarkupdownaction.h"
#include "log/zyvnotbuilt.h"
#include "wsmodel/tlbookmarknode.h"

#include <QMenu>

TLWorkspaceDocumentBookmarkItem::TLWorkspaceDocumentBookmarkItem(TLDoc& doc, TLBookmarkNode* node,
                                                                 TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentBookmarkItem(doc, false, node, parent)
{
}

TLWorkspaceDocumentBookmarkItem::TLWorkspaceDocumentBookmarkItem(TLDoc& doc, bool movable, TLBookmarkNode* node,
                                                                 TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentContainerItem(doc, node, parent),
      movable_(movable)
{
}

Qt::ItemFlags TLWorkspaceDocumentBookmarkItem::flags() const
{
    Qt::ItemFlags f = TLWorkspaceDocumentContainerItem::flags();
    if (movable_)
        f |= Qt::ItemIsDragEnabled;
    return f;
}

std::unique_ptr<QMenu> TLWorkspaceDocumentBookmarkItem::contextMenu()
{
    std::unique_ptr<QMenu> menu = TLWorkspaceDocumentContainerItem::contextMenu();
    if (menu && movable_) {
        QAction* first = menu->actions().value(0);
        menu->insertAction(first, new MoveBookmarkUpDownAction(doc_, id_, true, menu.get()));
        menu->insertAction(first, new MoveBookmarkUpDownAction(doc_, id_, false, menu.get()));
        if (first)
            menu->insertSeparator(first);
    }
    return menu;
}

bool TLWorkspaceDocumentBookmarkItem::onEnterPressed()
{
    ZYV_NOT_BUILT("the dialog editor's bookmark dialog");
    return true;
}
