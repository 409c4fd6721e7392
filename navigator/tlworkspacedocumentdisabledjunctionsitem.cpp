#include "tlworkspacedocumentdisabledjunctionsitem.h"

#include "tlworkspacedocumentjunctionitem.h"

#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "wsmodel/tltransformernode.h"

#include <QObject>

TLWorkspaceDocumentDisabledJunctionsItem::TLWorkspaceDocumentDisabledJunctionsItem(const QList<TLTransformerNode*>& objects, TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentItem(parent),
      objects_(objects),
      icon_(QZYVResourceManager::getDisabledResourceIcon(QString::fromLatin1(qzyvres::Icon::kTransformerNative)))
{
}

QString TLWorkspaceDocumentDisabledJunctionsItem::displayText() const
{
    return QObject::tr("Disabled Junctions");
}

void TLWorkspaceDocumentDisabledJunctionsItem::buildChildItems()
{
    for (TLTransformerNode* o : std::as_const(objects_))
        appendChild(std::make_unique<TLWorkspaceDocumentJunctionItem>(o, this));
}
