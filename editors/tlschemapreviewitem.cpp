/*
 * Builds and tears down the rows of a tree in which each item owns its children and keeps a plain
 * pointer back to its parent.
 */
#include "editors/tlschemapreviewitem.h"

TLSchemaPreviewItem::TLSchemaPreviewItem(const QList<QVariant>& data, TLSchemaPreviewItem* parent, bool bold)
    : itemData_(data),
      parent_(parent),
      bold_(bold)
{
}

TLSchemaPreviewItem::~TLSchemaPreviewItem()
{
    clearChildren();
}

void TLSchemaPreviewItem::appendChild(std::unique_ptr<TLSchemaPreviewItem> child)
{
    // The row is taken before the push, so the first child gets 0 and the third gets 2. It stays
    // right because children are only appended at the end or cleared all together.
    child->row_ = childCount();
    children_.push_back(std::move(child));
}

void TLSchemaPreviewItem::clearChildren()
{
    while (!children_.empty())
        children_.pop_back();
}

TLSchemaPreviewItem* TLSchemaPreviewItem::child(int row) const
{
    if (row < 0 || row >= childCount())
        return nullptr;
    return children_[size_t(row)].get();
}

QVariant TLSchemaPreviewItem::getProperty() const
{
    return itemData_.isEmpty() ? QVariant() : itemData_.first();
}

QVariant TLSchemaPreviewItem::getDataType() const
{
    return itemData_.size() >= 2 ? itemData_.at(1) : QVariant();
}
