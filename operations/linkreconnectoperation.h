// Moves one end of a link to another port: an input port takes the link's target end, any other
// its source end. A move that would close a cycle, or that the ports refuse, deletes the link
// instead (undo gives it back). Moving an end to the port it already has is a no-op. The attribute
// connections a feature link carried are made again across the moved link. A link end moved onto an
// input that takes dynamic connections first makes the transformer grow an input for the incoming
// feature type and enters that one; growing it is part of this step, made on the first do only when
// the move goes ahead, and undone and redone with it.
#pragma once

#include "wsmodel/tldocoperation.h"

#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

class ObjectDeleteOperation;
class TLLink;
class TransformerDynamicPortConnectionOpertion;

class LinkReconnectOperation : public TLDocOperation<TLDoc>
{
public:
    LinkReconnectOperation(TLDoc* doc, unsigned long long linkId, unsigned long long portId);
    ~LinkReconnectOperation() override;

    unsigned long long linkId() const { return linkId_; }
    unsigned long long oldPort() const { return oldPort_; }
    // INVALID_ID when the move was refused (the link is then deleted).
    unsigned long long newPort() const { return newPort_; }
    // The step that grew a dynamic input for the moved end, null when none was needed.
    TransformerDynamicPortConnectionOpertion* dynamicPortStep() const { return dynamicStep_.get(); }

    bool affectsCacheState() const override { return true; }
    bool affectsNetworkAttributes() const override { return true; }
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;
    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;

protected:
    std::vector<TLSuperDocOperation*> parts() const override;

private:
    // Grows (first do) or grows again (redo) the dynamic input the moved end is to enter, and makes
    // that input's port the new port.
    void growDynamicInput(TLDoc* doc, TLLink* link, TLPort*& port);

    unsigned long long linkId_;
    unsigned long long oldPort_;
    unsigned long long newPort_;
    std::unique_ptr<ObjectDeleteOperation> deletion_;
    bool targetEnd_ = true;
    // (source attribute, target attribute) of the feature link's attribute connections.
    QSet<std::pair<QString, QString>> attributes_;
    QList<unsigned long long> attributeLinkIds_;
    // Part of this step: done before the move, undone after it.
    std::unique_ptr<TransformerDynamicPortConnectionOpertion> dynamicStep_;
    unsigned long long dynamicTransformer_ = 0;
    bool dynamicDecided_ = false;
};
