/*
 * Builds the navigator's transformer folders from one template, whose kind selects title, icon,
 * children and context menu. Both constructors feed setNodes(), which keeps either a list of nodes
 * with their ids or, for the upgradeable kind, groups of nodes under a label. childCount() and
 * buildChildItems() read that stored result, so they have to branch on the kind in the same way.
 * The menu works on the document taken from the first node and on the ids recorded at that time.
 */
#include "tlworkspacedocumenttransformersitem.h"

#include "actions/batchupgradetransformeraction.h"
#include "actions/enabledisableaction.h"
#include "actions/setcreatororderaction.h"

#include "tlnaturalsortobjects.h"
#include "tlsuperdocview.h"
#include "tlworkspacedocumenttransformeritem.h"
#include "tlworkspacedocumentupgradeabletransformeritem.h"

#include "catalogue/transformercfg.h"
#include "catalogue/transformermgr.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "uicore/naturalsort.h"
#include "wsmodel/tltransformernode.h"

#include <QKeySequence>
#include <QMenu>
#include <QObject>

template <TLWorkspaceDocumentTransformerType kind>
int TLWorkspaceDocumentTransformersItem<kind>::ChildInfo::upgradeNodeCount() const
{
    // Counts transformers, not labels: two labels with 3 and 1 nodes give 4 here, while
    // childCount() gives 2.
    int count = 0;
    for (auto it = upgradeGroups.cbegin(); it != upgradeGroups.cend(); ++it)
        count += int(it.value().size());
    return count;
}

template <TLWorkspaceDocumentTransformerType kind>
TLWorkspaceDocumentTransformersItem<kind>::TLWorkspaceDocumentTransformersItem(const QList<TLTransformerNode*>& nodes,
                                                                               TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentItem(parent)
{
    setNodes(nodes, false);
}

template <TLWorkspaceDocumentTransformerType kind>
TLWorkspaceDocumentTransformersItem<kind>::TLWorkspaceDocumentTransformersItem(TLNodesInNaturalOrder,
                                                                               const QList<TLTransformerNode*>& nodes,
                                                                               TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentItem(parent)
{
    // The tag is the caller's promise that the nodes are already in natural order. They are not
    // checked, so an unsorted list would be shown unsorted.
    setNodes(nodes, true);
}

template <TLWorkspaceDocumentTransformerType kind>
void TLWorkspaceDocumentTransformersItem<kind>::setNodes(const QList<TLTransformerNode*>& nodes, bool sorted)
{
    using Icon = qzyvres::Icon;
    switch (kind) {
    case AllTransformers:
        title_ = TLTransformerNode::getContext();
        icon_ = QZYVResourceManager::getResourceIcon(QString::fromLatin1(Icon::kTransformer));
        break;
    case IncompleteTransformers:
        title_ = QObject::tr("Incomplete Transformers");
        icon_ = QZYVResourceManager::getResourceIcon(QString::fromLatin1(Icon::kTransformerIncomplete));
        break;
    case DisabledTransformers:
        title_ = QObject::tr("Disabled Transformers");
        icon_ = QZYVResourceManager::getDisabledResourceIcon(QString::fromLatin1(Icon::kTransformer));
        break;
    case UpgradeableTransformers:
        title_ = QObject::tr("Upgradeable Transformers");
        icon_ = QZYVResourceManager::getResourceIcon(QString::fromLatin1(Icon::kTransformerUpgradable));
        break;
    case UnavailableTransformers:
        title_ = QObject::tr("Unavailable Transformers");
        icon_ = QZYVResourceManager::getResourceIcon(QString::fromLatin1(Icon::kTransformerMissing));
        break;
    }
    // The first node supplies the document for the whole folder. An empty list assigns none, which
    // is why contextMenu() tests doc_ before using it.
    if (!nodes.isEmpty())
        doc_ = nodes.first()->document();
    // This kind fills only the groups; the node list and ids_ stay empty, and the sorted flag has
    // no effect because buildChildItems() sorts the labels.
    if (kind == UpgradeableTransformers) {
        info_.upgradeGroups = upgradeGroups(nodes);
        return;
    }
    info_.nodes = nodes;
    if (!sorted)
        TLNaturalSortObjects(info_.nodes);
    // Collected after the sort, so the ids stand in the order of the rows.
    ids_.reserve(info_.nodes.size());
    for (const TLTransformerNode* n : std::as_const(info_.nodes))
        ids_.append(n->id());
}

template <TLWorkspaceDocumentTransformerType kind>
QString TLWorkspaceDocumentTransformersItem<kind>::upgradeLabel(const TLTransformerNode* node)
{
    // The definition can be null; the label then uses the type name stored on the node, and the
    // replacement's name below stays empty.
    const TransformerCfg* cfg = node->transformerCfg();
    QString name = node->transformerTypeName();
    if (cfg)
        name = node->subDocument() ? cfg->getFullName() : cfg->getName();
    // Deprecated by the workspace or by the catalogue's definition: the label names the replacement.
    if (node->deprecated() || (cfg && cfg->isDeprecated()))
        return name + QLatin1Char(' ')
            + QObject::tr("[Version %1 - Replaced by: %2]")
                  .arg(node->version())
                  .arg(cfg ? cfg->upgradeTransformerName() : QString());
    // The node's own version stands in when the catalogue finds no definition. A node at version 2
    // with a catalogue version of 5 reads "[Version 2 - Latest Version is 5]"; without a
    // definition it reads "[Version 2 - Latest Version is 2]".
    int newest = node->version();
    if (const TransformerCfg* latest = TransformerMgr::instance().getTransformer(name, -1))
        newest = latest->getVersion();
    return name + QLatin1Char(' ') + QObject::tr("[Version %1 - Latest Version is %2]").arg(node->version()).arg(newest);
}

template <TLWorkspaceDocumentTransformerType kind>
QHash<QString, QList<TLTransformerNode*>>
TLWorkspaceDocumentTransformersItem<kind>::upgradeGroups(const QList<TLTransformerNode*>& nodes)
{
    QHash<QString, QList<TLTransformerNode*>> groups;
    // The label is the key and contains the version, so versions 1 and 2 of the same type land in
    // separate groups. Within a group the nodes keep the order of the list passed in.
    for (TLTransformerNode* n : nodes)
        groups[upgradeLabel(n)].append(n);
    return groups;
}

template <TLWorkspaceDocumentTransformerType kind>
int TLWorkspaceDocumentTransformersItem<kind>::childCount() const
{
    // Has to equal the number of children buildChildItems() appends: one per label for the
    // upgradeable kind, one per node otherwise.
    return kind == UpgradeableTransformers ? info_.upgradeGroupCount() : int(info_.nodes.size());
}

template <TLWorkspaceDocumentTransformerType kind>
void TLWorkspaceDocumentTransformersItem<kind>::buildChildItems()
{
    if (kind == UpgradeableTransformers) {
        QStringList labels = info_.upgradeGroups.keys();
        // A QHash returns its keys in no particular order, so without this sort the rows could
        // change places between rebuilds.
        ui::core::naturalSortStringList(labels);
        for (const QString& label : labels)
            appendChild(
                std::make_unique<TLWorkspaceDocumentUpgradeableTransformerItem>(label, info_.upgradeGroups.value(label), this));
        return;
    }
    for (TLTransformerNode* n : std::as_const(info_.nodes))
        appendChild(std::make_unique<TLWorkspaceDocumentTransformerItem>(n, this));
}

template <TLWorkspaceDocumentTransformerType kind>
QString TLWorkspaceDocumentTransformersItem<kind>::displaySuffix() const
{
    // The suffix shows the number of transformers, which can be higher than the number of label
    // rows below the folder.
    if (kind == UpgradeableTransformers)
        return QStringLiteral(" (%0)").arg(info_.upgradeNodeCount());
    return TLWorkspaceDocumentItem::displaySuffix();
}

template <TLWorkspaceDocumentTransformerType kind>
std::unique_ptr<QMenu> TLWorkspaceDocumentTransformersItem<kind>::contextMenu()
{
    // The folder of the upgradeable transformers offers their upgrade; an empty menu is not shown.
    auto menu = std::make_unique<QMenu>();
    if (kind == UpgradeableTransformers && doc_)
        menu->addAction(new BatchUpgradeTransformerAction(doc_, menu.get()));
    if (kind == AllTransformers && doc_) {
        auto* order = new SetCreatorOrderAction(doc_, menu.get());
        // The state has to be updated before isVisible() is read. An action that is not added
        // remains a child of the menu and is deleted with it.
        order->updateState();
        if (order->isVisible())
            menu->addAction(order);
    } else if (kind == DisabledTransformers) {
        // Enables the transformers listed when the folder was built, in their order; it hides itself
        // once none of them is left disabled.
        TLSuperDocView* view = superView();
        // The ids are handed over instead of node pointers, so the menu does not depend on the
        // nodes listed at build time still existing. Without a view the action gets a null canvas.
        auto* enable = new EnableDisableAction(view ? view->currentCanvas() : nullptr, ids_,
                                               TLObjProps::ObjectType::Transformer, true, QObject::tr("Bookmark"),
                                               menu.get());
        enable->setText(QObject::tr("Enable All Transformers"));
        // An empty key sequence leaves this entry without a shortcut.
        enable->setShortcut(QKeySequence());
        enable->updateState();
        menu->addAction(enable);
    }
    return menu;
}

// The member templates are defined in this source file, so other files can link only against the
// kinds instantiated here. A new kind needs a line here and a case in setNodes(), or it gets no
// title and icon.
template class TLWorkspaceDocumentTransformersItem<AllTransformers>;
template class TLWorkspaceDocumentTransformersItem<IncompleteTransformers>;
template class TLWorkspaceDocumentTransformersItem<DisabledTransformers>;
template class TLWorkspaceDocumentTransformersItem<UpgradeableTransformers>;
template class TLWorkspaceDocumentTransformersItem<UnavailableTransformers>;
