#include "tlworkspacedocumentionodeitem.h"

#include "tlworkspacedocumentattributeitem.h"

#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlsubdocionode.h"

namespace {

QIcon ioNodeIcon(const TLSubDocIONode* node)
{
    const QString key = QString::fromLatin1(node->isSourceNode() ? qzyvres::Icon::kCustomTransformerInput
                                                                 : qzyvres::Icon::kCustomTransformerOutput);
    return node->isEnabled() ? QZYVResourceManager::getResourceIcon(key) : QZYVResourceManager::getDisabledResourceIcon(key);
}

} // namespace

TLWorkspaceDocumentIONodeItem::TLWorkspaceDocumentIONodeItem(TLSubDocIONode* node, TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentItem(parent),
      name_(node->name()),
      icon_(ioNodeIcon(node)),
      id_(node->id())
{
    for (const TLFeatureType* featureType : node->featureTypes())
        attributes_.append(featureType->attributes());
}

void TLWorkspaceDocumentIONodeItem::buildChildItems()
{
    for (TLAttribute* attribute : std::as_const(attributes_))
        appendChild(std::make_unique<TLWorkspaceDocumentAttributeItem>(attribute, this));
}
