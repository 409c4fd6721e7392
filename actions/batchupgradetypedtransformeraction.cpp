/*
 * Starts from one transformer, reads the name it would upgrade to and gathers the document's
 * transformers that share this name. The identifiers are resolved and sorted again on trigger, so
 * the list reflects the nodes found at that moment.
 */
#include "actions/batchupgradetypedtransformeraction.h"

#include "actions/transformerupgrade.h"
#include "catalogue/transformercfg.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tltransformernode.h"

BatchUpgradeTypedTransformerAction::BatchUpgradeTypedTransformerAction(TLDoc* doc, unsigned long long nodeId,
                                                                       bool showForSingle, QObject* parent)
    : QZYVAbstractTriggeredAction(QString::fromLatin1(kBatchUpgradeTypedTransformerAction), parent),
      doc_(doc),
      superDoc_(doc ? doc->parent() : nullptr)
{
    const auto* node = doc ? dynamic_cast<const TLTransformerNode*>(doc->objectWithID(nodeId)) : nullptr;
    // A null document, or an identifier that is no transformer, arrives here as a null node.
    // Returning early matters because node is dereferenced just below.
    if (!transformerupgrade::isTransformerUpgradeable(node)) {
        setVisible(false);
        return;
    }
    const QString type = node->transformerCfg()->upgradeTransformerName();
    for (const TLTransformerNode* same : transformerupgrade::filterTransformers(doc->transformerNodes(), type))
        ids_.append(same->id());
    setText(ids_.size() > 1 ? tr("Upgrade All %0 Transformers...").arg(type) : tr("Upgrade %0 Transformer...").arg(type));
    // With two matches the entry shows whatever showForSingle says; with one it shows if
    // showForSingle is true.
    setVisible(ids_.size() > 1 || showForSingle);
}

void BatchUpgradeTypedTransformerAction::onTriggered()
{
    const QList<TLTransformerNode*> nodes =
        transformerupgrade::sortTransformers(transformerupgrade::transformersOf(doc_, ids_));
    // first() needs a non-empty list, and the gathered nodes may be gone by now.
    if (nodes.isEmpty())
        return;
    transformerupgrade::upgradeTransformerList(nodes, superDoc_,
                                               nodes.first()->transformerCfg()->upgradeTransformerName());
}

#include "moc_batchupgradetypedtransformeraction.cpp"
