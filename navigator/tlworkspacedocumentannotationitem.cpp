#include "tlworkspacedocumentannotationitem.h"

#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "wsmodel/tlcommentnode.h"

#include <QTextDocumentFragment>

TLWorkspaceDocumentAnnotationItem::TLWorkspaceDocumentAnnotationItem(TLCommentNode* node, TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentLeafItem(QTextDocumentFragment::fromHtml(node->text()).toPlainText().simplified(), QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kGenericAnnotation)), node->id(), parent)
{
}
