// A leaf of the quick-add tree standing for a custom transformer: a definition of the catalogue (linked,
// embedded-kind or packaged) or a custom transformer embedded in the open workspace.
#pragma once

#include "componentindex/tltranslationcomponentitem.h"

class TLSubDoc;
class TransformerCfg;

class TLTranslationComponentCustomTransformerItem : public TLTranslationComponentItem
{
public:
    TLTranslationComponentCustomTransformerItem(const TransformerCfg& cfg, TLTranslationComponentItem* parent);
    TLTranslationComponentCustomTransformerItem(const TLSubDoc& subDocument, TLTranslationComponentItem* parent);
    ~TLTranslationComponentCustomTransformerItem() override;

    QString display() const override { return displayText; }
    QString name() const override { return transformerName; }
    QIcon decoration() const override { return icon; }
    TLQuickAddFilters typeTrust() const override;

    // Whether inserting it places the workspace's embedded custom transformer.
    bool isEmbedded() const { return embedded; }

private:
    QString displayText;
    QString transformerName;
    QIcon icon;
    bool embedded = false;
    int processingType = 3;
};
