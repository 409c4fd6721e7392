// One example of the examples browser: its catalogue record, and the lower-case text the filter and
// the completer search (its name, a blank, its description).
#pragma once

#include "gallery/tltemplateitem.h"
#include "server/templateinfo.h"

#include <QList>

class TLTemplateGroupItem;

class TLTemplateInfoItem : public TLTemplateItem
{
public:
    explicit TLTemplateInfoItem(const TLTemplateGroupItem& parent);
    ~TLTemplateInfoItem() override;

    const QString& display() const override { return info_.name; }
    const QIcon& decoration() const override;
    const Qt::ItemFlags& flags() const override;

    void setTemplateInfo(const zyv::pellox_rest_api::TemplateInfo& info);
    const zyv::pellox_rest_api::TemplateInfo& getTemplateInfo() const { return info_; }
    const QString& completionRole() const { return completion_; }
    const TLTemplateGroupItem* parentItem() const { return parent_; }
    // Position in its group, or -1.
    int row() const { return row_; }
    void setRow(int row) { row_ = row; }
    // True when there are no words or every word occurs in the completion text (the words are lower case).
    bool itemContainsText(const QList<QString>& words) const;

private:
    zyv::pellox_rest_api::TemplateInfo info_;
    const TLTemplateGroupItem* parent_;
    QString completion_;
    int row_ = -1;
};
