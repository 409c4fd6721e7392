/*
 * Shows a set of transformers as one labelled row with a child row for each. The constructor sorts
 * the nodes and lets the first stand for the whole group: the menu actions and the help key work
 * from its id and document.
 */
#include "tlworkspacedocumentupgradeabletransformeritem.h"

#include "tlnaturalsortobjects.h"
#include "tlworkspacedocumenttransformeritem.h"

#include "actions/batchupgradetypedtransformeraction.h"
#include "actions/showtransformerchangesaction.h"
#include "catalogue/transformercfg.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "widgets/qzyvhelpengine.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tltransformernode.h"

#include <QMenu>

TLWorkspaceDocumentUpgradeableTransformerItem::TLWorkspaceDocumentUpgradeableTransformerItem(
    const QString& label, const QList<TLTransformerNode*>& nodes, TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentItem(parent),
      label_(label),
      icon_(QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kTransformerUpgradable))),
      nodes_(nodes)
{
    // Sorts the group's own list before first() is read below, so id_ belongs to the first child
    // row. An empty group keeps id_ 0 and a null doc_.
    TLNaturalSortObjects(nodes_);
    if (!nodes_.isEmpty()) {
        id_ = nodes_.first()->id();
        doc_ = nodes_.first()->document();
    }
}

void TLWorkspaceDocumentUpgradeableTransformerItem::buildChildItems()
{
    for (TLTransformerNode* n : std::as_const(nodes_))
        appendChild(std::make_unique<TLWorkspaceDocumentTransformerItem>(n, this));
}

std::unique_ptr<QMenu> TLWorkspaceDocumentUpgradeableTransformerItem::contextMenu()
{
    auto menu = std::make_unique<QMenu>();
    // Without a document the menu is returned empty, not null.
    if (doc_) {
        menu->addAction(new BatchUpgradeTypedTransformerAction(doc_, id_, true, menu.get()));
        menu->addAction(new ShowTransformerChangesAction(doc_, id_, menu.get()));
    }
    return menu;
}

// Looks the node up again by id instead of using nodes_. The log's HTML is registered under its
// keyword before the keyword is returned, so the help can resolve it.
QString TLWorkspaceDocumentUpgradeableTransformerItem::helpContext() const
{
    // The help key on the group shows the change log of its transformer definition.
    const auto* node = doc_ ? dynamic_cast<const TLTransformerNode*>(doc_->objectWithID(id_)) : nullptr;
    if (!node || !node->transformerCfg())
        return QString();
    const TransformerChangeLog log = TransformerCfg::transformerChangeLog(node->transformerCfg());
    QZYVHelpEngine::instance().addKeywordForHtml(log.keyword, log.html);
    return log.keyword;
}
