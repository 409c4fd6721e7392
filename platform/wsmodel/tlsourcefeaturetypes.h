// Walks upstream from a node and keeps the reader feature types it meets, nearest first, each once.
// The walk does not go past a reader feature type (nothing feeds one).
#pragma once

#include "tlnetworkvisitor.h"

#include <QtCore/QList>

class TLRecordNode;

class TLSourceFeatureTypes : public TLNetworkVisitor
{
public:
    // Walks at once from the node (null: nothing).
    explicit TLSourceFeatureTypes(TLNetworkNode* node);

    bool visit(TLNetworkNode* node) override;
    const QList<TLRecordNode*>& sourceFeatureTypes() const { return sources_; }

private:
    TLNetworkNode* start_ = nullptr;
    QList<TLRecordNode*> sources_;
};
