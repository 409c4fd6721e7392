// The group rows of the quick-add tree and their six kinds: "Official Transformers", "Custom",
// "Official Readers", "Official Writers", "ZYV Pellox Verified" and "ZYV Pellox Community". Each kind
// builds its own leaves from the lists the root collected.
#pragma once

#include "componentindex/tltranslationcomponentitem.h"

#include <QColor>

class TLSubDoc;
class TransformerCfg;

namespace ui::param::model {
class FormatUtil;
}

class TLTranslationComponentGroupItem : public TLTranslationComponentItem
{
public:
    explicit TLTranslationComponentGroupItem(TLTranslationComponentItem* parent);
    ~TLTranslationComponentGroupItem() override;

    Qt::ItemFlags flags() const override;
    QIcon decoration() const override { return QIcon(); }
    QFont font() const override;
    bool isGroup() const override { return true; }
    // The theme's quick-add header colour; invalid when the theme's value is not a valid colour.
    virtual QColor background() const;

    void appendChildren(std::vector<std::unique_ptr<TLTranslationComponentItem>> children);
};

using PelloxDocuments = QList<zyv::pellox_rest_api::Cache::Document>;

class TLTranslationComponentOfficialTransformersItem : public TLTranslationComponentGroupItem
{
public:
    TLTranslationComponentOfficialTransformersItem(const QList<const TransformerCfg*>& definitions,
                                                   const PelloxDocuments& pelloxTransformers,
                                                   TLTranslationComponentItem* parent);
    QString display() const override;
    int groupType() const override { return 1; }
};

class TLTranslationComponentCustomItem : public TLTranslationComponentGroupItem
{
public:
    TLTranslationComponentCustomItem(ui::param::model::FormatUtil& formats,
                                     const QList<const TransformerCfg*>& definitions,
                                     const QList<const TLSubDoc*>& subDocuments, const QList<QString>& readers,
                                     const QList<QString>& writers, TLTranslationComponentItem* parent);
    QString display() const override;
    int groupType() const override { return 2; }
};

class TLTranslationComponentOfficialReadersItem : public TLTranslationComponentGroupItem
{
public:
    TLTranslationComponentOfficialReadersItem(ui::param::model::FormatUtil& formats, const QList<QString>& readers,
                                              const PelloxDocuments& pelloxReaders, TLTranslationComponentItem* parent);
    QString display() const override;
    int groupType() const override { return 3; }
};

class TLTranslationComponentOfficialWritersItem : public TLTranslationComponentGroupItem
{
public:
    TLTranslationComponentOfficialWritersItem(ui::param::model::FormatUtil& formats, const QList<QString>& writers,
                                              const PelloxDocuments& pelloxWriters, TLTranslationComponentItem* parent);
    QString display() const override;
    int groupType() const override { return 4; }
};

class TLTranslationComponentVerifiedItem : public TLTranslationComponentGroupItem
{
public:
    TLTranslationComponentVerifiedItem(ui::param::model::FormatUtil& formats, const PelloxDocuments& transformers,
                                       const PelloxDocuments& readers, const PelloxDocuments& writers,
                                       TLTranslationComponentItem* parent);
    QString display() const override;
    int groupType() const override { return 5; }
};

class TLTranslationComponentCommunityItem : public TLTranslationComponentGroupItem
{
public:
    TLTranslationComponentCommunityItem(ui::param::model::FormatUtil& formats, const PelloxDocuments& transformers,
                                        const PelloxDocuments& readers, const PelloxDocuments& writers,
                                        TLTranslationComponentItem* parent);
    QString display() const override;
    int groupType() const override { return 6; }
};
