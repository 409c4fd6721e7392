/*
 * Stores each node's old z value and one shared target when built, so do and undo only write kept
 * numbers and skip nodes the document no longer finds.
 */
#include "nodemovezorderoperation.h"

#include "wsmodel/tldoc.h"
#include "wsmodel/tlnode.h"

NodeMoveZOrderOperation::NodeMoveZOrderOperation(TLDoc* doc, const QList<unsigned long long>& ids, bool toFront)
    : TLLocalDocOperation<TLDoc>(doc),
      ids_(ids)
{
    for (unsigned long long id : ids)
        if (TLNode* node = doc->nodeWithID(id))
            recorded_.insert(id, node->zValue());
    // Read once here, so a redo writes the same value even if the document's front or back has
    // changed since.
    target_ = toFront ? doc->frontZValue() : doc->backZValue();
}

void NodeMoveZOrderOperation::doOperation(TLDoc* doc)
{
    for (unsigned long long id : std::as_const(ids_))
        if (TLNode* node = doc->nodeWithID(id))
            node->setZValue(target_);
}

void NodeMoveZOrderOperation::undoOperation(TLDoc* doc)
{
    for (unsigned long long id : std::as_const(ids_))
        if (TLNode* node = doc->nodeWithID(id))
            node->setZValue(recorded_.value(id, 0));
}
