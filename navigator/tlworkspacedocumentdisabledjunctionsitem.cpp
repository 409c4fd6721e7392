#include "tlworkspacedocumentdisabledjunctionsitem.h"

#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "wsmodel/tltransformernode.h"

#include <QObject>

TLWorkspaceDocumentDisabledJunctionsItem::TLWorkspaceDocumentDisabledJunctionsItem(const QList<TLTransformerNode*>& objects, TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentObjectListItem(QObject::tr("Disabled Junctions"), QZYVResourceManager::getDisabledResourceIcon(QString::fromLatin1(qzyvres::Icon::kTransformerNative)), objects, parent)
{
}
