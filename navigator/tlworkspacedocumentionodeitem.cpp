#include "tlworkspacedocumentionodeitem.h"

#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "wsmodel/tlsubdocionode.h"

TLWorkspaceDocumentIONodeItem::TLWorkspaceDocumentIONodeItem(TLSubDocIONode* node, TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentLeafItem(node->name(), QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kTransformer)), node->id(), parent)
{
}
