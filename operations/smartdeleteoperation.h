// Reconnects what lay upstream of removed objects to what lay downstream of them: one new link from
// the one upstream port to each downstream port (or from each upstream port to the one downstream
// port), each with the style and position of the link that led that way. Any other shape (nothing on
// a side, or several ports on both) reconnects nothing. Deletion and loop disconnection own it.
#pragma once

#include "operations/quickconnectoperation.h"

#include <memory>
#include <vector>

class TLDoc;
class TLFeatPort;
class TLNetworkSelection;

class SmartDeleteOperation : public TLDocOperation<TLDoc>
{
    Q_OBJECT

public:
    SmartDeleteOperation(TLDoc* doc, const TLNetworkSelection& selection);
    SmartDeleteOperation(TLDoc* doc, TLFeatPort* a, TLFeatPort* b);
    ~SmartDeleteOperation() override;

    int connectionCount() const { return int(connections_.size()); }
    const QuickConnectOperation* connection(int i) const { return connections_.at(size_t(i)).get(); }

    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;
    bool affectsCacheState() const override { return true; }
    bool affectsNetworkAttributes() const override { return true; }
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;

private:
    std::vector<std::unique_ptr<QuickConnectOperation>> connections_;
};
