// Puts the connections leaving one output port in a new runtime order, as one undoable step: the port
// keeps them in that order. Connections no longer there are passed over and keep their place in the
// counting; a port that is gone makes a no-op.
#pragma once

#include "wsmodel/tldocoperation.h"

#include <QList>

class SetLinkOrderOperation : public TLDocOperation<TLDoc>
{
public:
    SetLinkOrderOperation(TLDoc* doc, const unsigned long long& portId, const QList<unsigned long long>& linkIds);

    const QList<unsigned long long>& previousOrder() const { return previous_; }

    bool affectsCacheState() const override { return true; }
    bool affectsNetworkAttributes() const override { return false; }
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;
    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;

private:
    void apply(TLDoc* doc, const QList<unsigned long long>& order);

    unsigned long long portId_;
    QList<unsigned long long> previous_;
    QList<unsigned long long> order_;
};
