/*
 * Keeps a menu entry in step with the upgradeable transformers of all documents in the view's
 * workspace. onAboutToShow() rebuilds one sorted list per document and sets visibility from their
 * total; onTriggered() rebuilds them once more and joins them into a single upgrade.
 */
#include "actions/batchupgradeworkspacetransformeraction.h"

#include "actions/transformerupgrade.h"
#include "navigator/tlsuperdocview.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"

#include <QMenu>

BatchUpgradeWorkspaceTransformerAction::BatchUpgradeWorkspaceTransformerAction(TLSuperDocView* view, QMenu* menu,
                                                                               QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Upgrade All Transformers in Workspace..."),
                                  QStringLiteral("BatchUpgradeWorkspaceTransformerAction"), parent),
      view_(view)
{
    if (menu)
        connect(menu, &QMenu::aboutToShow, this, &BatchUpgradeWorkspaceTransformerAction::onAboutToShow);
    // Settles the state at once, so the entry is also right when no menu was given or before the
    // menu first opens.
    onAboutToShow();
}

QList<TLTransformerNode*> BatchUpgradeWorkspaceTransformerAction::sortedUpgradeable(const TLDoc* doc)
{
    if (!doc)
        return {};
    return transformerupgrade::sortTransformers(transformerupgrade::filterTransformers(doc->transformerNodes(), QString()));
}

void BatchUpgradeWorkspaceTransformerAction::onAboutToShow()
{
    lists_.clear();
    qsizetype total = 0;
    const TLSuperDoc* superDoc = view_ ? view_->GetDocument() : nullptr;
    if (superDoc) {
        for (const TLDoc* doc : superDoc->documents()) {
            // A document with nothing to upgrade still adds an empty list, so the positions in
            // lists_ match the order of documents().
            lists_.push_back(sortedUpgradeable(doc));
            total += lists_.back().size();
        }
    }
    setVisible(total > 0);
    setEnabled(total > 0);
}

void BatchUpgradeWorkspaceTransformerAction::onTriggered()
{
    // lists_ holds plain node pointers, and the workspace may have changed since the menu opened,
    // so they are gathered afresh before use.
    onAboutToShow();
    QList<TLTransformerNode*> nodes;
    // Joining list after list keeps the sorted order within each document; nodes of different
    // documents are not sorted against each other.
    for (const QList<TLTransformerNode*>& list : lists_)
        nodes.append(list);
    if (TLSuperDoc* superDoc = view_ ? view_->GetDocument() : nullptr)
        transformerupgrade::upgradeTransformerList(nodes, superDoc, tr("All"));
}

#include "moc_batchupgradeworkspacetransformeraction.cpp"
