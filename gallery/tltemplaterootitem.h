// The invisible root of the examples browser's tree: it owns the trust groups.
#pragma once

#include "gallery/tltemplateitem.h"

#include <memory>
#include <vector>

class TLTemplateGroupItem;

class TLTemplateRootItem : public TLTemplateItem
{
public:
    TLTemplateRootItem();
    ~TLTemplateRootItem() override;

    const QString& display() const override;
    const QIcon& decoration() const override;
    const Qt::ItemFlags& flags() const override;

    void appendChild(std::unique_ptr<TLTemplateGroupItem> group);
    int childCount() const;
    // Null outside the range.
    TLTemplateGroupItem* groupItem(int row) const;
    // Every example of every group, then the groups.
    void deleteChildren();

private:
    std::vector<std::unique_ptr<TLTemplateGroupItem>> groups_;
};
