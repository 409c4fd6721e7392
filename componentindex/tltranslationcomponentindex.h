// The in-memory full-text index behind quick add: one document per component item with its names,
// camel-case name, stem, name words, aliases, keywords, file extensions, categories and English
// description, plus the item's weight factor, a static preference from trust, type, installation and
// popularity. Also holds the learned aliases (typed word -> display text chosen for it) and the
// transformer summaries of the help databases. Library errors are caught in every operation and
// logged by message number; none reaches the caller. GUI thread; the mutex serialises commit() against
// a running query. The full-text library stays behind this class and the query's implementation.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include <memory>
#include <mutex>

class TLTranslationComponentItem;
struct TLTranslationComponentSearchCache;

namespace Lucene {
class Analyzer;
class Directory;
} // namespace Lucene

class TLTranslationComponentIndex
{
public:
    static const wchar_t* const kIdField;
    static const wchar_t* const kWeightFactorField;
    static const wchar_t* const kNameField;
    static const wchar_t* const kNameCamelCaseRegexField;
    static const wchar_t* const kNameStemField;
    // The display text's words (split at case changes, digits and other characters), lower-cased:
    // lets a misspelt word find a name made of several words.
    static const wchar_t* const kNameWordsField;
    static const wchar_t* const kAliasField;
    static const wchar_t* const kKeywordField;
    static const wchar_t* const kFileExtField;
    static const wchar_t* const kCategoryField;
    static const wchar_t* const kLocalizedCategoryField;
    static const wchar_t* const kDescriptionEnglishField;

    TLTranslationComponentIndex();
    ~TLTranslationComponentIndex();
    TLTranslationComponentIndex(const TLTranslationComponentIndex&) = delete;
    TLTranslationComponentIndex& operator=(const TLTranslationComponentIndex&) = delete;

    // Throws the index away and builds an empty one (learned aliases, summaries and ids survive).
    void reset();
    void add(const TLTranslationComponentItem& item);
    void remove(const QSet<QString>& ids);
    void commit();
    const QSet<QString>& ids() const { return indexedIds; }

    void setLearningDictionary(const QHash<QString, QString>& dictionary) { learningDictionary = dictionary; }
    QString learnedAliasDisplayValue(const QString& word) const { return learningDictionary.value(word); }
    double learnedAliasWeightFactor() const { return weightBoostLearnedAlias; }
    double weightFactor(const TLTranslationComponentItem& item) const;
    const QHash<QString, QString>& summaries() const { return helpSummaries; }

    // Splits a display text into its lower-cased words, joined by blanks ("AttributeManager" gives
    // "attribute manager", "CSV2Reader" gives "csv 2 reader").
    static QString nameWords(const QString& display);

    // For the query: the library objects (null before the first reset or after a failed one), the lock,
    // the stored weight factor and display text of an indexed id, and the cache of the open reader,
    // which a commit or reset drops.
    Lucene::Directory* directory() const;
    Lucene::Analyzer* stemmingAnalyzer() const;
    Lucene::Analyzer* descriptionAnalyzer() const;
    std::mutex& mutex() const { return mutex_; }
    double storedWeightFactor(const QString& id, bool* ok) const;
    QString storedName(const QString& id) const { return storedNames.value(id); }
    std::shared_ptr<TLTranslationComponentSearchCache>& searchCache() const { return searchCache_; }

private:
    void init();

    struct Handles;
    std::unique_ptr<Handles> handles;
    mutable std::mutex mutex_;
    QHash<QString, QString> learningDictionary;
    QHash<QString, QString> helpSummaries;
    QSet<QString> indexedIds;
    mutable QHash<QString, double> weightFactorCache;
    // What each indexed id's document stores, kept beside it so that scoring needs no stored-field reads.
    QHash<QString, QString> storedWeights;
    QHash<QString, QString> storedNames;
    mutable std::shared_ptr<TLTranslationComponentSearchCache> searchCache_;
    double searchBoostHigh = 1.6;
    double searchBoostMedium = 1.3;
    double searchBoostLow = 1.0;
    double weightBoostLearnedAlias = 1000.0;
    double weightBoostTrustLevel = 7.5;
    double weightBoostType = 5.0;
    double weightBoostInstalled = 2.5;
    double weightBoostPopularity = 10.0;
};

// Logs a message of the search index or query to the engine log, by number, with its parameters.
void logComponentIndexMessage(int number, int level, const QStringList& parameters);
