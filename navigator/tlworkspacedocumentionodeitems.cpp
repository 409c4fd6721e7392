#include "tlworkspacedocumentionodeitems.h"

#include "tlnaturalsortobjects.h"
#include "tlworkspacedocumentionodeitem.h"

#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "wsmodel/tlsubdocionode.h"

#include <QObject>

TLWorkspaceDocumentIONodeItems::TLWorkspaceDocumentIONodeItems(const QString& title,
                                                               const QList<TLSubDocIONode*>& nodes,
                                                               TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentItem(parent),
      title_(title),
      nodes_(nodes),
      icon_(QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kTransformer)))
{
}

void TLWorkspaceDocumentIONodeItems::buildChildItems()
{
    for (TLSubDocIONode* n : std::as_const(nodes_))
        appendChild(std::make_unique<TLWorkspaceDocumentIONodeItem>(n, this));
}

TLWorkspaceDocumentInputIONodeItems::TLWorkspaceDocumentInputIONodeItems(TLDoc&, const QList<TLSubDocIONode*>& nodes,
                                                                         TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentIONodeItems(QObject::tr("Inputs"), nodes, parent)
{
}

TLWorkspaceDocumentOutputIONodeItems::TLWorkspaceDocumentOutputIONodeItems(const QList<TLSubDocIONode*>& nodes,
                                                                           TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentIONodeItems(QObject::tr("Outputs"), nodes, parent)
{
}
