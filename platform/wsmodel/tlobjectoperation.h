// An undoable step on one or several objects of a document, held by id. Every id is checked
// before anything changes: an object that is gone makes the step fail with TLModelError.
#pragma once

#include "tldocoperation.h"

#include <QtCore/QList>

class TLObject;

class TLObjectOperation : public TLDocOperation<TLDoc>
{
public:
    TLObjectOperation(TLDoc* doc, unsigned long long id);
    TLObjectOperation(TLDoc* doc, const QList<unsigned long long>& ids);

    const QList<unsigned long long>& objectIds() const { return ids_; }

    virtual void doOperation(TLObject* object) = 0;
    virtual void undoOperation(TLObject* object) = 0;

    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;

protected:
    void setObjectIds(const QList<unsigned long long>& ids) { ids_ = ids; }

private:
    QList<TLObject*> resolve(TLDoc* doc) const;
    QList<unsigned long long> ids_;
};
