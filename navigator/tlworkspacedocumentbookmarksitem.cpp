/*
 * Lists a document's bookmarks either by name or in document order, as the super document's
 * setting says when the folder is constructed. Setting and list are read once, so a changed order
 * shows only in a newly built folder. The sort action in the menu reports its switch through
 * sortProxy_, whose signal others can connect to.
 */
#include "tlworkspacedocumentbookmarksitem.h"

#include "commands/tlviewexpandcollapseallaction.h"

#include "tlnaturalsortobjects.h"
#include "tlworkspacedocumentbookmarkitem.h"
#include "tlworkspacedocumentbookmarksortaction.h"

#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsuperdoc.h"

#include <QMenu>

// bookmarks_ is initialised from documentOrder_, so documentOrder_ has to stay declared before it
// in the class. A document without a super document is listed by name.
TLWorkspaceDocumentBookmarksItem::TLWorkspaceDocumentBookmarksItem(TLDoc& doc, TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentItem(parent),
      doc_(doc),
      documentOrder_(doc.parent() && doc.parent()->bookmarkDocumentOrder()),
      icon_(QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kGenericBookmark))),
      bookmarks_(documentOrder_ ? doc.orderedBookmarkNodes() : doc.bookmarkNodes())
{
}

QString TLWorkspaceDocumentBookmarksItem::displayText() const
{
    return TLBookmarkNode::getContext();
}

void TLWorkspaceDocumentBookmarksItem::buildChildItems()
{
    if (!documentOrder_)
        TLNaturalSortObjects(bookmarks_);
    // The rows are movable only in document order, since a position in a sorted list says nothing
    // about that order.
    for (TLBookmarkNode* b : std::as_const(bookmarks_))
        appendChild(std::make_unique<TLWorkspaceDocumentBookmarkItem>(doc_, documentOrder_, b, this));
}

std::unique_ptr<QMenu> TLWorkspaceDocumentBookmarksItem::contextMenu()
{
    if (readOnly())
        return nullptr;
    auto menu = std::make_unique<QMenu>();
    auto* sort = new TLWorkspaceDocumentBookmarkSortAction(doc_, menu.get());
    // The action sets its check mark in its own constructor, before this connection exists, so
    // opening the menu relays nothing.
    QObject::connect(sort, &QAction::toggled, &sortProxy_, &TLWorkspaceDocumentBookmarkSortProxy::sortToggled);
    menu->addAction(sort);
    menu->addSeparator();
    addExpandCollapseAll(*menu, TLObjProps::Bookmark);
    return menu;
}

void TLWorkspaceDocumentBookmarksItem::addExpandCollapseAll(QMenu& menu, TLObjProps::ObjectType type)
{
    // False comes first, which puts "Collapse All" above "Expand All".
    for (const bool expand : {false, true}) {
        auto* action = new TLViewExpandCollapseAllAction(type, expand, &menu);
        action->setText(expand ? QObject::tr("Expand All") : QObject::tr("Collapse All"));
        action->updateState();
        menu.addAction(action);
    }
}
