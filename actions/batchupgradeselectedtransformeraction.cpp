/*
 * Narrows a selection to its upgradeable transformers when built, and upgrades them when
 * triggered. Between the two it holds identifiers, not node pointers: onTriggered() looks the
 * nodes up in the document again, sorts them and hands them to the shared upgrade routine with the
 * superdocument taken at construction.
 */
#include "actions/batchupgradeselectedtransformeraction.h"

#include "actions/transformerupgrade.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tltransformernode.h"

BatchUpgradeSelectedTransformerAction::BatchUpgradeSelectedTransformerAction(TLDoc* doc,
                                                                             const QList<unsigned long long>& ids,
                                                                             QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Upgrade Selected Transformers..."),
                                  QString::fromLatin1(kBatchUpgradeSelectedTransformerAction), parent),
      doc_(doc),
      superDoc_(doc ? doc->parent() : nullptr)
{
    for (const TLTransformerNode* node :
         transformerupgrade::filterTransformers(transformerupgrade::transformersOf(doc, ids), QString()))
        ids_.append(node->id());
    // A selection without an upgradeable transformer leaves ids_ empty, which hides the entry and
    // makes hasUpgradeableNode() answer false.
    setVisible(!ids_.isEmpty());
}

void BatchUpgradeSelectedTransformerAction::onTriggered()
{
    const QList<TLTransformerNode*> nodes = transformerupgrade::transformersOf(doc_, ids_);
    transformerupgrade::upgradeTransformerList(transformerupgrade::sortTransformers(nodes), superDoc_,
                                               tr("Selection"));
}

#include "moc_batchupgradeselectedtransformeraction.cpp"
