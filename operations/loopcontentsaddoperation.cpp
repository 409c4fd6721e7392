/*
 * Adds an object to a loop's contents and takes it out again, looking both up by id each time, so
 * objects created anew under the same ids are still found.
 */
#include "operations/loopcontentsaddoperation.h"

#include "wsmodel/tldoc.h"
#include "wsmodel/tlloopnode.h"

LoopContentsAddOperation::LoopContentsAddOperation(TLDoc* doc, unsigned long long loopId, unsigned long long objectId)
    : TLDocOperation<TLDoc>(doc),
      loopId_(loopId),
      objectId_(objectId)
{ }

void LoopContentsAddOperation::doOperation(TLDoc* doc)
{
    auto* loop = dynamic_cast<TLLoopNode*>(doc->objectWithID(loopId_));
    if (!loop || !doc->objectWithID(objectId_) || loop->contains(objectId_)) {
        setNoOp(true);
        return;
    }
    loop->addToContents({objectId_});
}

void LoopContentsAddOperation::undoOperation(TLDoc* doc)
{
    auto* loop = dynamic_cast<TLLoopNode*>(doc->objectWithID(loopId_));
    // An object that has gone by now is not asked to leave the contents.
    if (loop && doc->objectWithID(objectId_))
        loop->removeFromContents({objectId_});
}

#include "moc_loopcontentsaddoperation.cpp"
