#include "tlworkspacedocumentloopitem.h"

#include "tlworkspacedocumentcategorizedparametersitem.h"

#include "log/zyvnotbuilt.h"
#include "resources/qzyvresicon.h"
#include "wsmodel/tlloopnode.h"

TLWorkspaceDocumentLoopItem::TLWorkspaceDocumentLoopItem(TLDoc& doc, TLLoopNode* node, TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentContainerItem(doc, node, parent),
      node_(node)
{
}

void TLWorkspaceDocumentLoopItem::buildChildItems()
{
    appendChild(std::make_unique<TLWorkspaceDocumentCategorizedParametersItem>(
        node_, node_->getParameters(), QString(), QString::fromLatin1(qzyvres::Icon::kParameterMoss), this));
    TLWorkspaceDocumentContainerItem::buildChildItems();
}

QString TLWorkspaceDocumentLoopItem::displaySuffix() const
{
    const int count = TLWorkspaceDocumentContainerItem::childCount();
    return count > 0 ? QStringLiteral(" (%0)").arg(count) : QString();
}

bool TLWorkspaceDocumentLoopItem::onEnterPressed()
{
    ZYV_NOT_BUILT("the dialog editor's loop dialog");
    return true;
}
