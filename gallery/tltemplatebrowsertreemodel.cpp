/*
 * Serves a two-level tree, groups above examples, to Qt's views. When the remote template manager
 * reports a finished fetch, updateModel() resets the model, has makeGroups() create fresh groups
 * and files each example under one of them by its trust level. Every valid index carries a pointer
 * to its item, and item() with the two casts built on it tells groups from examples for the other
 * methods. Those pointers die with the items, so the tree must be replaced inside a model reset.
 */
#include "gallery/tltemplatebrowsertreemodel.h"

#include "gallery/tltemplategroupitem.h"
#include "gallery/tltemplateinfoitem.h"
#include "gallery/tltemplaterootitem.h"
#include "server/remotetemplatemanager.h"

using zyv::pellox_rest_api::Cache;
using zyv::pellox_rest_api::RemoteTemplateManager;

TLTemplateBrowserTreeModel::TLTemplateBrowserTreeModel(QObject* parent) : QAbstractItemModel(parent)
{
    connect(RemoteTemplateManager::instance(), &RemoteTemplateManager::finishedRemoteFetch, this,
            &TLTemplateBrowserTreeModel::updateModel);
    beginResetModel();
    root_ = std::make_unique<TLTemplateRootItem>();
    endResetModel();
}

// Defined here, where TLTemplateRootItem is complete, because the unique_ptr must be able to
// delete it.
TLTemplateBrowserTreeModel::~TLTemplateBrowserTreeModel() = default;

void TLTemplateBrowserTreeModel::reset()
{
    beginResetModel();
    root_ = std::make_unique<TLTemplateRootItem>();
    endResetModel();
}

// Must run between beginResetModel() and endResetModel(), since it destroys the items that
// existing indexes point to. The three references receive the rows of the new groups: childCount()
// is read before each append, which gives 0, 1 and 2 in the order of the table.
void TLTemplateBrowserTreeModel::makeGroups(int& featuredRow, int& verifiedRow, int& communityRow)
{
    root_->deleteChildren();
    const std::pair<Cache::PublisherTrustLevel, int*> groups[] = {
        {Cache::kTrustVerifiedPartner, &featuredRow}, {Cache::kTrustVerified, &verifiedRow}, {Cache::kTrustCommunity, &communityRow}};
    for (const auto& [level, row] : groups) {
        *row = root_->childCount();
        root_->appendChild(std::make_unique<TLTemplateGroupItem>(*root_, level));
    }
    // States of the groups of an earlier build would never match a group again.
    expansion_.clear();
    // index() already works during the reset because rowCount() counts the groups just appended.
    for (int row = 0; row < root_->childCount(); ++row)
        expansion_.insert(index(row, 0), false);
}

void TLTemplateBrowserTreeModel::updateModel()
{
    RemoteTemplateManager* manager = RemoteTemplateManager::instance();
    // Until a fetch has finished, the present tree stays untouched.
    if (!manager->finished())
        return;
    const QList<zyv::pellox_rest_api::TemplateInfo> examples = manager->templateList();
    beginResetModel();
    int featured = 0;
    int verified = 0;
    int community = 0;
    makeGroups(featured, verified, community);
    for (const zyv::pellox_rest_api::TemplateInfo& info : examples) {
        // Trust 5 or 4 goes to the featured group, 3 to the verified one, and 2 or less to the
        // community one.
        const int row = info.trustLevel >= 4 ? featured : info.trustLevel == 3 ? verified : community;
        TLTemplateGroupItem* group = root_->groupItem(row);
        auto example = std::make_unique<TLTemplateInfoItem>(*group);
        example->setTemplateInfo(info);
        group->appendChild(std::move(example));
    }
    endResetModel();
}

void TLTemplateBrowserTreeModel::toggleGroupExpanded(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    expansion_[index] = !expansion_.value(index, false);
}

TLTemplateItem* TLTemplateBrowserTreeModel::item(const QModelIndex& index) const
{
    // The void pointer must be read back as the type it was stored as, which is why the
    // createIndex() calls cast to TLTemplateItem* first.
    return index.isValid() ? static_cast<TLTemplateItem*>(index.internalPointer()) : nullptr;
}

TLTemplateInfoItem* TLTemplateBrowserTreeModel::getItemLeaf(const QModelIndex& index) const
{
    return dynamic_cast<TLTemplateInfoItem*>(item(index));
}

TLTemplateGroupItem* TLTemplateBrowserTreeModel::getItemGroup(const QModelIndex& index) const
{
    return dynamic_cast<TLTemplateGroupItem*>(item(index));
}

QModelIndex TLTemplateBrowserTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    if (TLTemplateGroupItem* group = getItemGroup(parent)) {
        TLTemplateInfoItem* example = group->leafItem(row);
        return example ? createIndex(row, column, static_cast<TLTemplateItem*>(example)) : QModelIndex();
    }
    // A valid parent that is not a group is an example, and examples have no children.
    if (parent.isValid())
        return QModelIndex();
    TLTemplateGroupItem* group = root_->groupItem(row);
    return group ? createIndex(row, column, static_cast<TLTemplateItem*>(group)) : QModelIndex();
}

// For a group the leaf cast yields null, so it reports no parent and counts as top level. An
// example's parent index is built from the group's own row and pointer, so it equals the one
// index() returns for that group.
QModelIndex TLTemplateBrowserTreeModel::parent(const QModelIndex& index) const
{
    const TLTemplateInfoItem* example = getItemLeaf(index);
    if (!example || !example->parentItem())
        return QModelIndex();
    const TLTemplateGroupItem* group = example->parentItem();
    return createIndex(group->row(), 0, static_cast<TLTemplateItem*>(const_cast<TLTemplateGroupItem*>(group)));
}

int TLTemplateBrowserTreeModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return root_ ? root_->childCount() : 0;
    if (const TLTemplateGroupItem* group = getItemGroup(parent))
        return group->childCount();
    return 0;
}

int TLTemplateBrowserTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant TLTemplateBrowserTreeModel::data(const QModelIndex& index, int role) const
{
    const TLTemplateItem* it = item(index);
    if (!it)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: return it->display();
    case Qt::DecorationRole: return it->decoration();
    case Qt::FontRole: return it->font();
    case kCompletionRole: {
        const auto* example = dynamic_cast<const TLTemplateInfoItem*>(it);
        return example ? example->completionRole() : QString();
    }
    case kTrustRole: {
        // The trust is read from the group, not from the example's record: a group level of 4
        // gives 3, a level of 3 gives 2, and a lower one gives 1.
        const auto* example = dynamic_cast<const TLTemplateInfoItem*>(it);
        if (!example || !example->parentItem())
            return 0;
        const int level = example->parentItem()->trustLevel();
        return level >= 4 ? 3 : level == 3 ? 2 : 1;
    }
    default: return QVariant();
    }
}

QVariant TLTemplateBrowserTreeModel::headerData(int, Qt::Orientation, int) const
{
    return QVariant();
}

Qt::ItemFlags TLTemplateBrowserTreeModel::flags(const QModelIndex& index) const
{
    const TLTemplateItem* it = item(index);
    return it ? it->flags() : Qt::NoItemFlags;
}
