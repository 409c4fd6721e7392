/*
 * Owns the groups in a vector whose order gives their rows, and answers the display calls with
 * empty values because no index ever points to the root.
 */
#include "gallery/tltemplaterootitem.h"

#include "gallery/tltemplategroupitem.h"

TLTemplateRootItem::TLTemplateRootItem() = default;

TLTemplateRootItem::~TLTemplateRootItem()
{
    deleteChildren();
}

const QString& TLTemplateRootItem::display() const
{
    static const QString kNone;
    return kNone;
}

const QIcon& TLTemplateRootItem::decoration() const
{
    static const QIcon kNone;
    return kNone;
}

const Qt::ItemFlags& TLTemplateRootItem::flags() const
{
    static const Qt::ItemFlags kNone = Qt::NoItemFlags;
    return kNone;
}

void TLTemplateRootItem::appendChild(std::unique_ptr<TLTemplateGroupItem> group)
{
    // The size before the push is the group's index: the first group gets row 0, the second row 1.
    group->setRow(int(groups_.size()));
    groups_.push_back(std::move(group));
}

int TLTemplateRootItem::childCount() const
{
    return int(groups_.size());
}

TLTemplateGroupItem* TLTemplateRootItem::groupItem(int row) const
{
    return row >= 0 && row < childCount() ? groups_[std::size_t(row)].get() : nullptr;
}

void TLTemplateRootItem::deleteChildren()
{
    // Examples keep a plain pointer to their group, so they are destroyed while that group still
    // exists.
    for (const std::unique_ptr<TLTemplateGroupItem>& group : groups_)
        group->deleteChildren();
    groups_.clear();
}
