/*
 * Looks the ids up afresh on each do and undo, so no object pointer is kept between them, then
 * passes the objects one by one to the per-object overloads.
 */
#include "tlobjectoperation.h"

#include "tlobject.h"

TLObjectOperation::TLObjectOperation(TLDoc* doc, unsigned long long id) : TLDocOperation<TLDoc>(doc), ids_{id} { }

TLObjectOperation::TLObjectOperation(TLDoc* doc, const QList<unsigned long long>& ids)
    : TLDocOperation<TLDoc>(doc),
      ids_(ids)
{ }

QList<TLObject*> TLObjectOperation::resolve(TLDoc* doc) const
{
    // Every object is found before anything changes.
    QList<TLObject*> objects;
    objects.reserve(ids_.size());
    for (unsigned long long id : ids_)
        objects.append(doc->requireObject<TLObject>(id));
    return objects;
}

void TLObjectOperation::doOperation(TLDoc* doc)
{
    for (TLObject* object : resolve(doc))
        doOperation(object);
}

void TLObjectOperation::undoOperation(TLDoc* doc)
{
    const QList<TLObject*> objects = resolve(doc);
    // Objects are undone last to first: ids 1, 2, 3 are undone as 3, 2, 1.
    for (auto it = objects.crbegin(); it != objects.crend(); ++it)
        undoOperation(*it);
}
