/*
 * Gathers the identifiers of a document's upgradeable transformers at construction and, when
 * triggered, resolves them to nodes, sorts these and passes them to the shared upgrade routine.
 */
#include "actions/batchupgradetransformeraction.h"

#include "actions/transformerupgrade.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tltransformernode.h"

BatchUpgradeTransformerAction::BatchUpgradeTransformerAction(TLDoc* doc, QObject* parent)
    : QZYVAbstractTriggeredAction(QString::fromLatin1(kBatchUpgradeTransformerAction), parent),
      doc_(doc),
      superDoc_(doc ? doc->parent() : nullptr)
{
    if (doc)
        for (const TLTransformerNode* node : transformerupgrade::filterTransformers(doc->transformerNodes(), QString()))
            ids_.append(node->id());
    // One match gives the singular text, two or more the plural. An empty list also takes the
    // singular, but the next line hides the entry then.
    setText(ids_.size() < 2 ? QObject::tr("Upgrade Transformer...") : tr("Upgrade All Transformers..."));
    setVisible(!ids_.isEmpty());
}

void BatchUpgradeTransformerAction::onTriggered()
{
    const QList<TLTransformerNode*> nodes = transformerupgrade::transformersOf(doc_, ids_);
    transformerupgrade::upgradeTransformerList(transformerupgrade::sortTransformers(nodes), superDoc_, tr("All"));
}

#include "moc_batchupgradetransformeraction.cpp"
