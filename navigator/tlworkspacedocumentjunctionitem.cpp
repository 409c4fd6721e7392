/*
 * Fills a leaf row from a node's name, id and enabled state; the state picks the normal or
 * disabled link icon once, at construction.
 */
#include "tlworkspacedocumentjunctionitem.h"

#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "wsmodel/tltransformernode.h"

TLWorkspaceDocumentJunctionItem::TLWorkspaceDocumentJunctionItem(TLTransformerNode* node, TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentLeafItem(node->name(), node->isEnabled() ? QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kLink)) : QZYVResourceManager::getDisabledResourceIcon(QString::fromLatin1(qzyvres::Icon::kLink)), node->id(), parent)
{
}
