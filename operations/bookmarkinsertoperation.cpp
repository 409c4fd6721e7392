/*
 * Fills in two steps of ContainerInsertOperation: addNode creates the bookmark and makes it sticky
 * when nodes were listed, and postNodeInitialize lets the base class do its part, then settles the
 * colour from the types of the listed nodes. Both read the ids in contents_.
 */
#include "operations/bookmarkinsertoperation.h"

#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tldoc.h"

#include <QCoreApplication>

BookmarkInsertOperation::BookmarkInsertOperation(TLDoc* doc, const QList<unsigned long long>& contents,
                                                 const QSizeF& size)
    : ContainerInsertOperation(doc, contents, size)
{ }

TLNode* BookmarkInsertOperation::addNode(TLDoc* doc, TLLayout*)
{
    TLBookmarkNode* bookmark =
        doc->addBookmark(QCoreApplication::translate("BookmarkInsertOperation", "Bookmark"), QRectF(QPointF(), defaultSize()), addedId_);
    if (!bookmark)
        return nullptr;
    applySize(bookmark);
    bookmark->setSticky(!contents_.isEmpty());
    setDescription(QCoreApplication::translate("BookmarkInsertOperation", "Insert Bookmark"));
    return bookmark;
}

void BookmarkInsertOperation::postNodeInitialize(TLNode* node)
{
    ContainerInsertOperation::postNodeInitialize(node);
    auto* bookmark = dynamic_cast<TLBookmarkNode*>(node);
    if (!bookmark || !node->document())
        return;
    // An empty list starts as false. One listed node of another type turns the flag off for good,
    // while an id that finds no node is skipped: types 0x4 and 0x20 plus a missing id still give
    // true.
    bool onlyData = !contents_.isEmpty();
    for (unsigned long long id : std::as_const(contents_)) {
        const TLNode* listed = node->document()->nodeWithID(id);
        if (!listed)
            continue;
        const unsigned type = unsigned(listed->objectType());
        if (type != 0x20 && type != 0x4 && type != 0x8 && type != 0xC)
            onlyData = false;
    }
    bookmark->resolveColour(onlyData);
}

#include "moc_bookmarkinsertoperation.cpp"
