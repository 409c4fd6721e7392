// The group rows of the quick-add tree and their six kinds: "Official Transformers", "Custom",
// "Official Readers", "Official Writers", "ZYV Pellox Verified" and "ZYV Pellox Community". One class:
// the kinds differ by their label and by the leaves each is made with from the lists the root
// collected.
#pragma once

#include "componentindex/tltranslationcomponentitem.h"

#include <QColor>

class TLSubDoc;
class TransformerCfg;

namespace ui::param::model {
class FormatUtil;
}

using PelloxDocuments = QList<zyv::pellox_rest_api::Cache::Document>;

class TLTranslationComponentGroupItem : public TLTranslationComponentItem
{
public:
    // The kinds, in the order the tree shows them (groupType() answers the number).
    enum Kind {
        OfficialTransformers = 1,
        Custom = 2,
        OfficialReaders = 3,
        OfficialWriters = 4,
        PelloxVerified = 5,
        PelloxCommunity = 6,
    };

    ~TLTranslationComponentGroupItem() override;

    // The catalogue's transformers, then the official ones of the Pellox cache.
    static std::unique_ptr<TLTranslationComponentGroupItem>
    officialTransformers(const QList<const TransformerCfg*>& definitions, const PelloxDocuments& pelloxTransformers,
                         TLTranslationComponentItem* parent);
    // Custom transformers (definitions, then those the workspace embeds), readers and writers.
    static std::unique_ptr<TLTranslationComponentGroupItem>
    custom(ui::param::model::FormatUtil& formats, const QList<const TransformerCfg*>& definitions,
           const QList<const TLSubDoc*>& subDocuments, const QList<QString>& readers, const QList<QString>& writers,
           TLTranslationComponentItem* parent);
    // OfficialReaders or OfficialWriters: the catalogue's formats of that direction, then the Pellox ones.
    static std::unique_ptr<TLTranslationComponentGroupItem>
    officialFormats(Kind kind, ui::param::model::FormatUtil& formats, const QList<QString>& names,
                    const PelloxDocuments& pelloxFormats, TLTranslationComponentItem* parent);
    // PelloxVerified or PelloxCommunity: the Pellox transformers, readers and writers of that trust.
    static std::unique_ptr<TLTranslationComponentGroupItem>
    pellox(Kind kind, ui::param::model::FormatUtil& formats, const PelloxDocuments& transformers,
           const PelloxDocuments& readers, const PelloxDocuments& writers, TLTranslationComponentItem* parent);

    Kind kind() const { return kind_; }
    QString display() const override;
    int groupType() const override { return kind_; }
    Qt::ItemFlags flags() const override;
    QIcon decoration() const override { return QIcon(); }
    QFont font() const override;
    bool isGroup() const override { return true; }
    // The theme's quick-add header colour; invalid when the theme's value is not a valid colour.
    virtual QColor background() const;

    void appendChildren(std::vector<std::unique_ptr<TLTranslationComponentItem>> children);

private:
    TLTranslationComponentGroupItem(Kind kind, TLTranslationComponentItem* parent);

    Kind kind_;
};
