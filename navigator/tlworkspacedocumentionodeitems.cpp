#include "tlworkspacedocumentionodeitems.h"

#include "tlnaturalsortobjects.h"
#include "tlworkspacedocumentionodeitem.h"

#include "actions/editinputionodeaction.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "wsmodel/tlsubdocionode.h"

#include <QObject>

TLWorkspaceDocumentIONodeItems::TLWorkspaceDocumentIONodeItems(QList<TLSubDocIONode*> nodes, const QString& title,
                                                               const QString& iconKey, TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentItem(parent),
      title_(title),
      icon_(QZYVResourceManager::getResourceIcon(iconKey)),
      nodes_(std::move(nodes))
{
    TLNaturalSortObjects(nodes_);
}

void TLWorkspaceDocumentIONodeItems::buildChildItems()
{
    for (TLSubDocIONode* n : std::as_const(nodes_))
        appendChild(std::make_unique<TLWorkspaceDocumentIONodeItem>(n, this));
}

TLWorkspaceDocumentInputIONodeItems::TLWorkspaceDocumentInputIONodeItems(TLDoc& doc, QList<TLSubDocIONode*> nodes,
                                                                         TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentIONodeItems(std::move(nodes), QObject::tr("Inputs"),
                                     QString::fromLatin1(qzyvres::Icon::kCustomTransformerInput), parent),
      doc_(doc)
{
}

std::unique_ptr<QMenu> TLWorkspaceDocumentInputIONodeItems::contextMenu()
{
    auto menu = std::make_unique<QMenu>();
    auto* expose = new EditInputIoNodeAction(&doc_, menu.get());
    if (expose->isVisible())
        menu->addAction(expose);
    else
        delete expose;
    return menu;
}

TLWorkspaceDocumentOutputIONodeItems::TLWorkspaceDocumentOutputIONodeItems(QList<TLSubDocIONode*> nodes,
                                                                           TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentIONodeItems(std::move(nodes), QObject::tr("Outputs"),
                                     QString::fromLatin1(qzyvres::Icon::kCustomTransformerOutput), parent)
{
}
