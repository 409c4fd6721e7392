// The popularity ranks of official components (rank 1 the most used), read once from the rank database
// <product home>/ranks/translation_component_ranks.db (tables transformer_ranks, reader_ranks and
// writer_ranks, columns name and rank). Publishes the largest rank of each table to the items. A missing
// or unreadable file only means that no item has a rank of its own.
#pragma once

#include <QHash>
#include <QString>

#include <memory>

class TLTranslationComponentItem;

class TLTranslationComponentRankDb
{
public:
    TLTranslationComponentRankDb();
    ~TLTranslationComponentRankDb();
    TLTranslationComponentRankDb(const TLTranslationComponentRankDb&) = delete;
    TLTranslationComponentRankDb& operator=(const TLTranslationComponentRankDb&) = delete;

    // Loads the ranks, once per object.
    void init();
    void setTransformerRank(TLTranslationComponentItem& item) const;
    void setReaderRank(TLTranslationComponentItem& item) const;
    void setWriterRank(TLTranslationComponentItem& item) const;
    static void setRank(const QHash<QString, int>& ranks, TLTranslationComponentItem& item);

    const QHash<QString, int>& transformers() const { return transformerRanks; }
    const QHash<QString, int>& readers() const { return readerRanks; }
    const QHash<QString, int>& writers() const { return writerRanks; }

    class Impl;

private:
    std::unique_ptr<Impl> impl;
    bool loaded = false;
    QHash<QString, int> transformerRanks;
    QHash<QString, int> readerRanks;
    QHash<QString, int> writerRanks;
};
