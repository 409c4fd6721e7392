// Picks a bookmark up (it keeps the objects it holds when moved: sticky) or drops it (it holds
// whatever lies in its area again), as one undoable step. Undo reverses the flag and, after a drop,
// gives the bookmark back the objects it held when the step was made.
#pragma once

#include "wsmodel/tldocoperation.h"

#include <QList>

class TLBookmarkNode;

class BookmarkPickupDropOperation : public TLDocOperation<TLDoc>
{
public:
    BookmarkPickupDropOperation(TLDoc* doc, TLBookmarkNode* bookmark, bool pickUp);

    bool affectsCacheState() const override { return false; }
    bool affectsNetworkAttributes() const override { return false; }
    bool affectsObjectIndex() const { return false; }
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;
    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;

private:
    unsigned long long bookmarkId_;
    QList<unsigned long long> contents_;
    bool pickUp_;
};
