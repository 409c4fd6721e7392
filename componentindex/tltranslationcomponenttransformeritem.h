// A leaf of the quick-add tree standing for a transformer: one of the transformer catalogue (official)
// or an entry of the Pellox catalogue.
#pragma once

#include "componentindex/tltranslationcomponentitem.h"

class TransformerCfg;

class TLTranslationComponentTransformerItem : public TLTranslationComponentItem
{
public:
    TLTranslationComponentTransformerItem(const TransformerCfg& cfg, TLTranslationComponentItem* parent);
    TLTranslationComponentTransformerItem(const zyv::pellox_rest_api::Cache::Document& document,
                                          const zyv::pellox_rest_api::Cache::Publisher& publisher,
                                          TLTranslationComponentItem* parent);
    ~TLTranslationComponentTransformerItem() override;

    QString display() const override { return displayText; }
    QString name() const override { return transformerName; }
    bool enabled() const override { return itemEnabled; }
    QIcon decoration() const override;
    TLQuickAddFilters typeTrust() const override;
    QList<QString> errorMessages() const override;

private:
    QString displayText;
    QString transformerName;
    // Data-processing types: 0 source, 1 destination, 2 both, 3 neither. Never empty.
    QList<int> processingTypes;
    bool itemEnabled = true;
    QList<QString> errorList;
};

// The icon of a catalogue definition's kind: 0 and 1 native, 2 embedded, 3 linked, else none.
QIcon transformerKindIcon(int kind);
