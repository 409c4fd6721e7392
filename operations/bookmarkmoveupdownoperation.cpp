/*
 * Finds the bookmark's present index by id at each do, keeps it for undo, and moves the bookmark
 * to index_.
 */
#include "operations/bookmarkmoveupdownoperation.h"

BookmarkMoveUpDownOperation::BookmarkMoveUpDownOperation(TLDoc* doc, const unsigned long long& bookmarkId, bool up,
                                                         int index)
    : TLLocalDocOperation<TLDoc>(doc), up_(up), bookmarkId_(bookmarkId), index_(index)
{
}

BookmarkMoveUpDownOperation::~BookmarkMoveUpDownOperation() = default;

void BookmarkMoveUpDownOperation::doOperation(TLDoc* doc)
{
    previousIndex_ = doc->indexOfBookmark(bookmarkId_);
    if (previousIndex_ == -1)
        return; // the bookmark is gone
    // From index 3, up gives 2 and down gives 4. The result stays in index_, so a redo skips this
    // block.
    if (index_ == -1) {
        if (!up_)
            index_ = previousIndex_ + 1;
        else if (previousIndex_ >= 1)
            index_ = previousIndex_ - 1;
    }
    doc->moveBookmark(bookmarkId_, index_);
}

void BookmarkMoveUpDownOperation::undoOperation(TLDoc* doc)
{
    // An index of -1 means the last do did not find the bookmark, so there is no place to return
    // to.
    if (previousIndex_ != -1)
        doc->moveBookmark(bookmarkId_, previousIndex_);
}

#include "moc_bookmarkmoveupdownoperation.cpp"
