// The loop-back chain of a loop: the objects that features pass through from a loop-back port (the
// links that leave it) back to a loop-back port (the links that enter it), with the links joining
// them. Objects that branch off the chain without returning are not part of it.
#pragma once

#include <QtCore/QList>
#include <QtCore/QSet>

class TLLoopNode;
class TLObject;

class LoopChainHelper
{
public:
    struct ChainInfo
    {
        // The feature links of the chain: those at the loop-back ports and those between chain objects.
        QSet<TLObject*> links;
        // The network nodes on the chain.
        QSet<TLObject*> objects;
        // The loop-back ports the chain starts and ends at.
        QSet<TLObject*> ports;
    };

    static ChainInfo findLoopbackChain(const TLLoopNode* loop);
    // The chain links that touch one of the leaving objects, in id order.
    static QList<TLObject*> collectLinksToDelete(const QSet<TLObject*>& leaving, const QSet<TLObject*>& chainLinks);
};
