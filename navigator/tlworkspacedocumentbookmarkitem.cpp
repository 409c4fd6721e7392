/*
 * Adds dragging, move actions and an edit dialog to the container row, which supplies the name,
 * icon, children and base menu. Dragging and the move actions both hang on movable_, fixed at
 * construction.
 */
#include "tlworkspacedocumentbookmarkitem.h"

#include "actions/movebookmarkupdownaction.h"
#include "app/tlapp.h"
#include "parameters/tldialogeditor.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlbookmarknode.h"

#include <QMenu>

// Bookmarks nested in another container are built through this constructor and so stay fixed in
// place.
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
        // value(0) gives null for an empty menu, and insertAction then appends. A menu of A, B
        // becomes the true move, the false move, a separator, A, B; an empty one gets the two
        // moves and no separator.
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
    // The bookmark's dialog; an accepted edit is one undo step.
    auto* bookmark = doc_ ? dynamic_cast<TLBookmarkNode*>(doc_->objectWithID(id_)) : nullptr;
    // The bookmark is looked up by id at each key press, so a row whose bookmark has gone returns
    // false and opens nothing. True means that the editor was run, not that the edit was accepted.
    if (!bookmark)
        return false;
    TLDialogEditor editor(TLApp::instance_ ? TLApp::instance_->getMainParent() : nullptr);
    editor.editBookmark(bookmark);
    return true;
}
