/*
 * Shows a loop as a container with one extra first row for its parameters, and opens its settings
 * on Enter.
 */
#include "tlworkspacedocumentloopitem.h"

#include "tlworkspacedocumentcategorizedparametersitem.h"

#include "app/tlapp.h"
#include "parameters/tldialogeditor.h"
#include "resources/qzyvresicon.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlloopnode.h"

TLWorkspaceDocumentLoopItem::TLWorkspaceDocumentLoopItem(TLDoc& doc, TLLoopNode* node, TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentContainerItem(doc, node, parent),
      node_(node)
{
}

void TLWorkspaceDocumentLoopItem::buildChildItems()
{
    // Appended before the base's children so that it gets row 0 and the members start at row 1,
    // matching the extra one in childCount().
    appendChild(std::make_unique<TLWorkspaceDocumentCategorizedParametersItem>(
        node_, node_->getParameters(), QString(), QString::fromLatin1(qzyvres::Icon::kParameterMoss), this));
    TLWorkspaceDocumentContainerItem::buildChildItems();
}

QString TLWorkspaceDocumentLoopItem::displaySuffix() const
{
    // Counts without the parameters row: 3 members give 4 rows but the suffix (3).
    const int count = TLWorkspaceDocumentContainerItem::childCount();
    return count > 0 ? QStringLiteral(" (%0)").arg(count) : QString();
}

bool TLWorkspaceDocumentLoopItem::onEnterPressed()
{
    // The loop's settings dialog; an accepted edit is one undo step.
    auto* loop = doc_ ? dynamic_cast<TLLoopNode*>(doc_->objectWithID(id_)) : nullptr;
    // The loop is looked up by id; if it is gone, the key counts as unhandled.
    if (!loop)
        return false;
    TLDialogEditor editor(TLApp::instance_ ? TLApp::instance_->getMainParent() : nullptr);
    editor.editLoop(loop, QString());
    return true;
}
