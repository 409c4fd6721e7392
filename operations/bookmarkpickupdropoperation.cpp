/*
 * The overloads that take a document find the bookmark by id and pass it to the overloads that
 * take a bookmark, which make the change. The flag and stored contents are saved before the change
 * and written back by undo.
 */
#include "operations/bookmarkpickupdropoperation.h"

#include "wsmodel/tldoc.h"

BookmarkPickupDropOperation::BookmarkPickupDropOperation(TLDoc* doc, TLBookmarkNode* bookmark, bool pickUp)
    : NodeOperation<TLBookmarkNode>(doc, bookmark),
      pickUp_(pickUp)
{
    if (bookmark) {
        oldSticky_ = bookmark->sticky();
        oldContents_ = bookmark->storedContents();
    }
}

void BookmarkPickupDropOperation::doOperation(TLDoc* doc)
{
    if (auto* bookmark = dynamic_cast<TLBookmarkNode*>(doc->objectWithID(nodeId())))
        doOperation(bookmark);
    else
        setNoOp(true);
}

void BookmarkPickupDropOperation::performNow()
{
    NodeOperation<TLBookmarkNode>::doOperation();
    // Set only after the step has run, because getAutoExecute returns false from then on.
    performed_ = true;
}

void BookmarkPickupDropOperation::undoOperation(TLDoc* doc)
{
    if (auto* bookmark = dynamic_cast<TLBookmarkNode*>(doc->objectWithID(nodeId())))
        undoOperation(bookmark);
}

void BookmarkPickupDropOperation::doOperation(TLBookmarkNode* bookmark)
{
    // A redo keeps the state saved by the first run, so undo leads back to the same point each
    // time.
    if (!isRedo()) {
        oldSticky_ = bookmark->sticky();
        oldContents_ = bookmark->storedContents();
    }
    if (pickUp_) {
        bookmark->setSticky(true);
        bookmark->refreshContents();
    } else {
        bookmark->setSticky(false);
        bookmark->clearContents();
    }
}

void BookmarkPickupDropOperation::undoOperation(TLBookmarkNode* bookmark)
{
    bookmark->setSticky(oldSticky_);
    // Cleared first because the next call adds: with A kept before and A and B picked up, B would
    // otherwise stay.
    bookmark->clearContents();
    bookmark->addToContents(QList<TLObjectID>(oldContents_.cbegin(), oldContents_.cend()));
}
