/*
 * Represents one transformer by values copied when the item is built: name, id, icon and
 * availability. Building the parameter folder still reads the node itself, while the menu and the
 * Enter key work through the document and the id.
 */
#include "tlworkspacedocumenttransformeritem.h"

#include "tlworkspacedocumentcategorizedparametersitem.h"

#include "actions/upgradetransformeraction.h"
#include "app/tlapp.h"
#include "parameters/tldialogeditor.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tltransformernode.h"

#include <QMenu>

TLWorkspaceDocumentTransformerItem::TLWorkspaceDocumentTransformerItem(TLTransformerNode* node,
                                                                       TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentItem(parent),
      doc_(node->document()),
      node_(node),
      text_(node->name()),
      id_(node->id()),
      available_(node->isAvailable())
{
    const QString path = QString::fromLatin1(node->isJunction() ? qzyvres::Icon::kTransformerNative
                                                                : qzyvres::Icon::kTransformer);
    icon_ = node->isEnabled() ? QZYVResourceManager::getResourceIcon(path)
                              : QZYVResourceManager::getDisabledResourceIcon(path);
}

void TLWorkspaceDocumentTransformerItem::buildChildItems()
{
    // Must agree with childCount(), which reports 0 for an unavailable transformer.
    if (!available_)
        return;
    appendChild(std::make_unique<TLWorkspaceDocumentCategorizedParametersItem>(
        node_, node_->parameterNames(), QString(), QString::fromLatin1(qzyvres::Icon::kParameterMoss), this));
}

std::unique_ptr<QMenu> TLWorkspaceDocumentTransformerItem::contextMenu()
{
    // Shown for a transformer inside a collapsed bookmark; elsewhere the tree shows the canvas's own menu.
    auto menu = std::make_unique<QMenu>();
    // The menu is the action's parent, so the action is deleted with it.
    menu->addAction(new UpgradeTransformerAction(doc_, id_, menu.get()));
    return menu;
}

bool TLWorkspaceDocumentTransformerItem::onEnterPressed()
{
    // Looked up afresh by id, so node_ is not followed here; an id that no longer names an object
    // returns false.
    TLObject* object = doc_ ? doc_->objectWithID(id_) : nullptr;
    if (!object)
        return false;
    // The transformer's parameter dialog; an accepted edit is one undo step.
    if (auto* node = dynamic_cast<TLTransformerNode*>(object)) {
        TLDialogEditor editor(TLApp::instance_ ? TLApp::instance_->getMainParent() : nullptr);
        editor.editTransformerParameters(node, QString(), false);
    }
    // Also reached when the dialog was cancelled, or when the object is not a transformer and no
    // dialog opened.
    return true;
}
