#include "tlworkspacedocumentjunctionitem.h"

#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "wsmodel/tltransformernode.h"

TLWorkspaceDocumentJunctionItem::TLWorkspaceDocumentJunctionItem(TLTransformerNode* node, TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentLeafItem(node->name(), QZYVResourceManager::getDisabledResourceIcon(QString::fromLatin1(qzyvres::Icon::kTransformerNative)), node->id(), parent)
{
}
