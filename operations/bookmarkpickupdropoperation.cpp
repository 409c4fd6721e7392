#include "bookmarkpickupdropoperation.h"

#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tldoc.h"

#include <algorithm>

BookmarkPickupDropOperation::BookmarkPickupDropOperation(TLDoc* doc, TLBookmarkNode* bookmark, bool pickUp)
    : TLDocOperation<TLDoc>(doc),
      bookmarkId_(bookmark ? bookmark->id() : TLObject::INVALID_ID),
      pickUp_(pickUp)
{
    if (bookmark)
        for (TLObjectID id : bookmark->storedContents())
            contents_.append(id);
    std::sort(contents_.begin(), contents_.end());
}

void BookmarkPickupDropOperation::doOperation(TLDoc* doc)
{
    auto* bookmark = dynamic_cast<TLBookmarkNode*>(doc->objectWithID(bookmarkId_));
    if (!bookmark)
        return;
    bookmark->setSticky(pickUp_);
    bookmark->updateContents();
}

void BookmarkPickupDropOperation::undoOperation(TLDoc* doc)
{
    auto* bookmark = dynamic_cast<TLBookmarkNode*>(doc->objectWithID(bookmarkId_));
    if (!bookmark)
        return;
    bookmark->setSticky(!pickUp_);
    bookmark->clearContents();
    if (!pickUp_) {
        QList<TLObjectID> back;
        for (unsigned long long id : std::as_const(contents_))
            if (doc->objectWithID(id))
                back.append(id);
        bookmark->addToContents(back);
    }
}
