/*
 * Records the ids of the creators in their present order at construction, then lets do and undo
 * assign indexes through one helper.
 */
#include "operations/setcreatororderoperation.h"

#include "wsmodel/tldoc.h"
#include "wsmodel/tltransformernode.h"

SetCreatorOrderOperation::SetCreatorOrderOperation(TLDoc* doc, const QList<unsigned long long>& transformerIds)
    : TLDocOperation<TLDoc>(doc),
      order_(transformerIds)
{
    for (const TLTransformerNode* t : doc->orderedTransformerNodes())
        if (t->isCreator())
            previous_.append(t->id());
}

void SetCreatorOrderOperation::apply(TLDoc* doc, const QList<unsigned long long>& order)
{
    // The position in the list is the index given, so an id that no longer names a transformer
    // leaves its number unused: with the middle of three gone, the others get 0 and 2.
    for (int i = 0; i < order.size(); ++i)
        if (dynamic_cast<TLTransformerNode*>(doc->objectWithID(order.at(i))))
            doc->setTransformerIndex(order.at(i), i);
}

void SetCreatorOrderOperation::doOperation(TLDoc* doc)
{
    apply(doc, order_);
}

void SetCreatorOrderOperation::undoOperation(TLDoc* doc)
{
    apply(doc, previous_);
}
