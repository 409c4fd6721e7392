// A trust group of the examples browser: "Featured Examples" (publishers of trust 4 and 5), "Verified"
// (3) or "Community" (any other). It owns its examples.
#pragma once

#include "gallery/tltemplateitem.h"
#include "server/cache.h"

#include <QCoreApplication>

#include <memory>
#include <vector>

class TLTemplateInfoItem;
class TLTemplateRootItem;

class TLTemplateGroupItem : public TLTemplateItem
{
    Q_DECLARE_TR_FUNCTIONS(TLTemplateGroupItem)

public:
    TLTemplateGroupItem(const TLTemplateRootItem& parent, zyv::pellox_rest_api::Cache::PublisherTrustLevel level);
    ~TLTemplateGroupItem() override;

    const QString& display() const override { return display_; }
    const QIcon& decoration() const override;
    const Qt::ItemFlags& flags() const override;
    QFont font() const override;

    // "Featured Examples", "Verified" or "Community", untranslated (telemetry).
    QString untranslatedName() const;
    static QString untranslatedName(int level);
    zyv::pellox_rest_api::Cache::PublisherTrustLevel trustLevel() const { return level_; }
    const TLTemplateRootItem* parentItem() const { return parent_; }

    void appendChild(std::unique_ptr<TLTemplateInfoItem> example);
    int childCount() const;
    TLTemplateInfoItem* leafItem(int row) const;
    void deleteChildren();
    // Position among the root's groups; -1 when the root does not hold it.
    int row() const { return row_; }
    void setRow(int row) { row_ = row; }

private:
    zyv::pellox_rest_api::Cache::PublisherTrustLevel level_;
    std::vector<std::unique_ptr<TLTemplateInfoItem>> examples_;
    const TLTemplateRootItem* parent_;
    QString display_;
    int row_ = -1;
};
