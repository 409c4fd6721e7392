#include "tlworkspacedocumentupgradeabletransformeritem.h"

#include "tlnaturalsortobjects.h"
#include "tlworkspacedocumenttransformeritem.h"

#include "actions/showtransformerchangesaction.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "wsmodel/tltransformernode.h"

#include <QMenu>

TLWorkspaceDocumentUpgradeableTransformerItem::TLWorkspaceDocumentUpgradeableTransformerItem(
    const QString& label, const QList<TLTransformerNode*>& nodes, TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentItem(parent),
      label_(label),
      icon_(QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kTransformerUpgradable))),
      nodes_(nodes)
{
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
    // Batch upgrades come with the canvas object actions.
    auto menu = std::make_unique<QMenu>();
    if (doc_)
        menu->addAction(new ShowTransformerChangesAction(doc_, id_, menu.get()));
    return menu;
}

QString TLWorkspaceDocumentUpgradeableTransformerItem::helpContext() const
{
    // The change log of the definition is registered with the help engine by the upgrade actions.
    return QString();
}
