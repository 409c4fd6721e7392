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

#include "moc_bookmarkinsertoperation.cpp"
