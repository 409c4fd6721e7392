// Puts the document's creator transformers in a new runtime order, as one undoable step: they take the
// first places of the document's transformer order, in the order given; undo gives the previous order
// back the same way.
#pragma once

#include "wsmodel/tldocoperation.h"

#include <QList>

class SetCreatorOrderOperation : public TLDocOperation<TLDoc>
{
public:
    SetCreatorOrderOperation(TLDoc* doc, const QList<unsigned long long>& transformerIds);

    const QList<unsigned long long>& previousOrder() const { return previous_; }

    bool affectsCacheState() const override { return true; }
    bool affectsNetworkAttributes() const override { return false; }
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;
    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;

private:
    static void apply(TLDoc* doc, const QList<unsigned long long>& order);

    QList<unsigned long long> previous_;
    QList<unsigned long long> order_;
};
