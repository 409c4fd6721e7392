// Picks up or drops a bookmark's contents as an undoable step. Picking up makes the bookmark sticky
// and takes in what lies inside its area, so that the objects travel with it; dropping makes it
// hold by area again and forgets the kept objects. Undo gives back the flag and the kept objects
// exactly as they were. A bookmark that is gone makes no change.
#pragma once

#include "wsmodel/nodeoperation.h"
#include "wsmodel/tlbookmarknode.h"

#include <QSet>

class BookmarkPickupDropOperation : public NodeOperation<TLBookmarkNode>
{
public:
    BookmarkPickupDropOperation(TLDoc* doc, TLBookmarkNode* bookmark, bool pickUp);

    bool pickUp() const { return pickUp_; }
    // Carries the step out at once, before it joins a step of its caller: the first execution of that
    // step then leaves it as it is (a redo does it again), and undo gives back the state from before.
    void performNow();
    bool getAutoExecute() const override { return !performed_; }
    bool affectsNetworkAttributes() const override { return false; }
    using NodeOperation<TLBookmarkNode>::doOperation;
    using NodeOperation<TLBookmarkNode>::undoOperation;
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;
    void doOperation(TLBookmarkNode* bookmark) override;
    void undoOperation(TLBookmarkNode* bookmark) override;

private:
    bool pickUp_;
    bool oldSticky_ = false;
    bool performed_ = false;
    QSet<TLObjectID> oldContents_;
};
