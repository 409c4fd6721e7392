// Replaces one feature link by an AttributeManager placed halfway between the two nodes it joined, as
// one undoable step: the link goes, the transformer comes linked to the link's two ports, and the
// attribute renames the link carried (attribute connections between differently named attributes)
// become rows of the transformer's attribute table. Redo makes the two links again under the same ids.
#pragma once

#include "wsmodel/tldocoperation.h"

#include <QString>

#include <memory>

class ObjectDeleteOperation;
class TLFeatLink;
class TransformerInsertOperation;

class ReplaceLinkWithTransformerOperation : public TLDocOperation<TLDoc>
{
public:
    ReplaceLinkWithTransformerOperation(TLDoc* doc, TLFeatLink* link);
    ~ReplaceLinkWithTransformerOperation() override;

    // The name of the AttributeManager parameter that holds the attribute table.
    static const QString kTransformerConfigParm;

    const QString& attributeTable() const { return attributeTable_; }
    unsigned long long addedTransformerId() const;
    unsigned long long upstreamLinkId() const { return upstreamLink_; }
    unsigned long long downstreamLinkId() const { return downstreamLink_; }

    bool affectsCacheState() const override { return true; }
    bool affectsNetworkAttributes() const override { return true; }
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;
    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;

private:
    std::unique_ptr<ObjectDeleteOperation> deletion_;
    std::unique_ptr<TransformerInsertOperation> insertion_;
    unsigned long long upstreamLink_;
    unsigned long long downstreamLink_;
    unsigned long long sourcePort_ = 0;
    unsigned long long targetPort_ = 0;
    QString attributeTable_;
};
