/*
 * Works out at construction which chain objects leave a loop and prepares up to two sub-steps,
 * which do and undo merely run. Both constructors cut the request down to members of the chain
 * found at that moment, so the step has to be built while the chain is still whole.
 */
#include "operations/loopcontainerdisconnectoperation.h"

#include "wsmodel/tlnetworkselection.h"
#include "operations/objectdeleteoperation.h"
#include "operations/smartdeleteoperation.h"
#include "wsmodel/loopchainhelper.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlloopnode.h"

LoopContainerDisconnectOperation::LoopContainerDisconnectOperation(TLDoc* doc, TLLoopNode* loop,
                                                                   const QSet<TLObject*>& objects)
    : TLDocOperation<TLDoc>(doc)
{
    if (!loop || objects.isEmpty())
        return;
    const LoopChainHelper::ChainInfo chain = LoopChainHelper::findLoopbackChain(loop);
    const QSet<TLObject*> leaving = chain.objects & objects;
    if (!leaving.isEmpty())
        setupDisconnectOperations(doc, leaving, chain.links);
}

LoopContainerDisconnectOperation::LoopContainerDisconnectOperation(TLDoc* doc, TLLoopNode* loop, const QRectF& area)
    : TLDocOperation<TLDoc>(doc)
{
    if (!loop)
        return;
    const LoopChainHelper::ChainInfo chain = LoopChainHelper::findLoopbackChain(loop);
    const QRectF inside = area.normalized();
    QSet<TLObject*> leaving;
    // An object counts as inside only when it is enclosed completely: in a loop spanning x 0 to
    // 100, one at x 90 to 120 leaves.
    for (TLObject* object : chain.objects)
        if (!inside.contains(object->bounds().normalized()))
            leaving.insert(object);
    if (!leaving.isEmpty())
        setupDisconnectOperations(doc, leaving, chain.links);
}

LoopContainerDisconnectOperation::~LoopContainerDisconnectOperation() = default;

void LoopContainerDisconnectOperation::setupDisconnectOperations(TLDoc* doc, const QSet<TLObject*>& leaving,
                                                                 const QSet<TLObject*>& chainLinks)
{
    const QList<TLObject*> links = LoopChainHelper::collectLinksToDelete(leaving, chainLinks);
    // Cleared first because a second call may find no links, and a deletion left from the first
    // call would still run.
    deleteStep_.reset();
    if (!links.isEmpty())
        deleteStep_ = std::make_unique<ObjectDeleteOperation>(doc, links, false);
    smartStep_ = std::make_unique<SmartDeleteOperation>(doc, TLNetworkSelection(leaving));
}

void LoopContainerDisconnectOperation::doOperation(TLDoc*)
{
    if (smartStep_)
        smartStep_->doOperation();
    if (deleteStep_)
        deleteStep_->doOperation();
}

void LoopContainerDisconnectOperation::undoOperation(TLDoc*)
{
    // Last done, first undone, so each sub-step meets the document as its own do left it.
    if (deleteStep_)
        deleteStep_->undoOperation();
    if (smartStep_)
        smartStep_->undoOperation();
}

#include "moc_loopcontainerdisconnectoperation.cpp"
