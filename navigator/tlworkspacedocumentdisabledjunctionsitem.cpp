/*
 * Groups the disabled junctions it is given under one row and offers a single action that enables
 * them together. The list and its child rows are handled by the base template.
 */
#include "tlworkspacedocumentdisabledjunctionsitem.h"

#include "tlsuperdocview.h"

#include "actions/enabledisableaction.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "wsmodel/tltransformernode.h"

#include <QObject>

TLWorkspaceDocumentDisabledJunctionsItem::TLWorkspaceDocumentDisabledJunctionsItem(const QList<TLTransformerNode*>& objects, TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentObjectListItem(QObject::tr("Disabled Junctions"), QZYVResourceManager::getDisabledResourceIcon(QString::fromLatin1(qzyvres::Icon::kLink)), objects, parent)
{
}

std::unique_ptr<QMenu> TLWorkspaceDocumentDisabledJunctionsItem::contextMenu()
{
    if (readOnly())
        return nullptr;
    // The ids are gathered when the menu is opened, so the action covers the junctions listed at
    // that moment.
    QList<unsigned long long> ids;
    for (const TLTransformerNode* node : objects())
        ids.append(node->id());
    auto menu = std::make_unique<QMenu>();
    // Without a view the action gets a null canvas. The flag true asks for enabling, not
    // disabling.
    auto* enable = new EnableDisableAction(superView() ? superView()->currentCanvas() : nullptr, ids,
                                           TLObjProps::Transformer, true, QString(), menu.get());
    enable->setText(QObject::tr("Enable All Junctions"));
    enable->setShortcut(QKeySequence());
    menu->addAction(enable);
    return menu;
}
