// Moves one end of a link to another port: an input port takes the link's target end, any other
// its source end. A move that would close a cycle, or that the ports refuse, deletes the link
// instead (undo gives it back). Moving an end to the port it already has is a no-op. The attribute
// connections a feature link carried are made again across the moved link.
#pragma once

#include "wsmodel/tldocoperation.h"

#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <utility>

class ObjectDeleteOperation;

class LinkReconnectOperation : public TLDocOperation<TLDoc>
{
public:
    LinkReconnectOperation(TLDoc* doc, unsigned long long linkId, unsigned long long portId);
    ~LinkReconnectOperation() override;

    unsigned long long linkId() const { return linkId_; }
    unsigned long long oldPort() const { return oldPort_; }
    // INVALID_ID when the move was refused (the link is then deleted).
    unsigned long long newPort() const { return newPort_; }

    bool affectsCacheState() const override { return true; }
    bool affectsNetworkAttributes() const override { return true; }
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;
    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;

private:
    unsigned long long linkId_;
    unsigned long long oldPort_;
    unsigned long long newPort_;
    std::unique_ptr<ObjectDeleteOperation> deletion_;
    bool targetEnd_ = true;
    // (source attribute, target attribute) of the feature link's attribute connections.
    QSet<std::pair<QString, QString>> attributes_;
    QList<unsigned long long> attributeLinkIds_;
};
