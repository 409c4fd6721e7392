#include "tlobjectoperation.h"

#include "tlobject.h"

TLObjectOperation::TLObjectOperation(TLDoc* doc, unsigned long long id) : TLDocOperation<TLDoc>(doc), m_ids{id} {}

TLObjectOperation::TLObjectOperation(TLDoc* doc, const QList<unsigned long long>& ids)
    : TLDocOperation<TLDoc>(doc), m_ids(ids)
{
}

QList<TLObject*> TLObjectOperation::resolve(TLDoc* doc) const
{
    // Every object is found before anything changes.
    QList<TLObject*> objects;
    objects.reserve(m_ids.size());
    for (unsigned long long id : m_ids)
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
    for (auto it = objects.crbegin(); it != objects.crend(); ++it)
        undoOperation(*it);
}
