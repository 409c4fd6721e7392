/*
 * Builds and maintains an in-memory Lucene index of component items, and computes for each item
 * the static weight that a query can multiply into its score. The constructor reads the boosts and
 * does no more; reset() must run before add(), remove() or commit() have any effect, since init(),
 * which it calls, creates the writer. After that, items are added or removed and a commit() makes
 * the changes visible to queries. Each add also records the id, weight and display text in plain
 * hashes, so that scoring can look them up without touching the documents. When the writer is
 * missing, these operations return without doing anything.
 */
#include "tltranslationcomponentindex.h"

#include "componentindex/tltranslationcomponentitem.h"
#include "log/qzyvlogmanager.h"
#include "uicore/databasefile.h"
#include "uicore/settingsmanager.h"
#include "uicore/textutil.h"
#include "widgets/qzyvuserhelpconfigfile.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

// The library's own headers need its umbrella header first.
#include <LuceneHeaders.h>

#include <KeywordAnalyzer.h>
#include <KeywordTokenizer.h>
#include <LowerCaseFilter.h>
#include <PerFieldAnalyzerWrapper.h>
#include <PorterStemFilter.h>
#include <RAMDirectory.h>
#include <StandardTokenizer.h>
#include <WhitespaceAnalyzer.h>

#include <memory>

// add() writes these fields and init() binds most of them to an analyzer. An analyzed field
// without a binding there, such as the localized category, falls to the wrapper's
// StandardAnalyzer, so a new field usually needs a change in both places.
const wchar_t* const TLTranslationComponentIndex::kIdField = L"id";
const wchar_t* const TLTranslationComponentIndex::kWeightFactorField = L"weightFactor";
const wchar_t* const TLTranslationComponentIndex::kNameField = L"name";
const wchar_t* const TLTranslationComponentIndex::kNameCamelCaseRegexField = L"nameCamelCaseRegex";
const wchar_t* const TLTranslationComponentIndex::kNameStemField = L"nameStem";
const wchar_t* const TLTranslationComponentIndex::kNameWordsField = L"nameWords";
const wchar_t* const TLTranslationComponentIndex::kAliasField = L"alias";
const wchar_t* const TLTranslationComponentIndex::kKeywordField = L"keyword";
const wchar_t* const TLTranslationComponentIndex::kFileExtField = L"fileExtension";
const wchar_t* const TLTranslationComponentIndex::kCategoryField = L"category";
const wchar_t* const TLTranslationComponentIndex::kLocalizedCategoryField = L"localizedCategory";
const wchar_t* const TLTranslationComponentIndex::kDescriptionEnglishField = L"description_en";

namespace {

// The whole input as one lower-cased token.
class LowerCaseKeywordAnalyzer : public Lucene::Analyzer
{
public:
    Lucene::TokenStreamPtr tokenStream(const Lucene::String& fieldName, const Lucene::ReaderPtr& reader) override
    {
        // Filters run from the inside out: the tokenizer emits the whole input as one token, then
        // it is lower-cased. "CSV Reader" becomes the single term "csv reader", so a match must
        // cover the blank too.
        return Lucene::newLucene<Lucene::LowerCaseFilter>(Lucene::newLucene<Lucene::KeywordTokenizer>(reader));
    }
};

// The whole input as one lower-cased token, reduced by the Porter stemmer.
class StemmingAnalyzer : public Lucene::Analyzer
{
public:
    Lucene::TokenStreamPtr tokenStream(const Lucene::String& fieldName, const Lucene::ReaderPtr& reader) override
    {
        // Lower-casing has to come before stemming, because the Porter stemmer works on lower-case
        // letters. "Readers" becomes "readers" and then "reader". As the name is one token, only
        // its end is stemmed.
        return Lucene::newLucene<Lucene::PorterStemFilter>(
            Lucene::newLucene<Lucene::LowerCaseFilter>(Lucene::newLucene<Lucene::KeywordTokenizer>(reader)));
    }
};

// English descriptions: standard tokens, lower-cased, no stop words.
class DescriptionAnalyzer : public Lucene::Analyzer
{
public:
    Lucene::TokenStreamPtr tokenStream(const Lucene::String& fieldName, const Lucene::ReaderPtr& reader) override
    {
        return Lucene::newLucene<Lucene::LowerCaseFilter>(
            Lucene::newLucene<Lucene::StandardTokenizer>(Lucene::LuceneVersion::LUCENE_CURRENT, reader));
    }
};

const QString kIndexLogSource = QStringLiteral("QuickAddSearch");

QString luceneError(const Lucene::LuceneException& error)
{
    return QString::fromStdWString(error.getError());
}

double numberSettingOr(const char* key, double fallback)
{
    const QString text = ui::core::SettingsManager::getInternalVornixDeveloperModeParam(QLatin1String(key), QString());
    bool ok = false;
    const double value = text.toDouble(&ok);
    return !text.isEmpty() && ok ? value : fallback;
}

Lucene::FieldPtr makeField(const wchar_t* name, const QString& value, bool analyzed, double boost)
{
    // A field that is not analyzed is indexed as one exact, case-sensitive term. The id depends on
    // this: remove() finds documents by a term that must equal the id character for character.
    Lucene::FieldPtr field =
        Lucene::newLucene<Lucene::Field>(name, value.toStdWString(), Lucene::Field::STORE_YES,
                                         analyzed ? Lucene::Field::INDEX_ANALYZED : Lucene::Field::INDEX_NOT_ANALYZED);
    // A boost of 0 leaves Lucene's default of 1.0 in place. add() passes 0 for the id, and a
    // search boost set to 0 in the settings therefore acts like 1.0 and does not silence the
    // field.
    if (boost > 0)
        field->setBoost(boost);
    return field;
}

double trustMultiplier(TLQuickAddFilters flags)
{
    // The first matching row wins, so the order matters if several trust flags are set: Official
    // together with Community gives 10.0. Flags without a trust level give 1.0, the same as
    // Community.
    static const std::pair<TLQuickAddFilter, double> kTrustTable[] = {
        {Official, 10.0}, {Verified, 1.5}, {Community, 1.0}};
    for (const auto& [flag, multiplier] : kTrustTable) {
        if (flags.testFlags(flag))
            return multiplier;
    }
    return 1.0;
}

double typeMultiplier(TLQuickAddFilters flags)
{
    // Read like the trust table, from the top: an item that is both Source and Destination counts
    // as Source and gets 1.5.
    static const std::pair<TLQuickAddFilter, double> kTypeTable[] = {
        {Transformer, 2.0}, {Source, 1.5}, {Destination, 1.0}};
    for (const auto& [flag, multiplier] : kTypeTable) {
        if (flags.testFlags(flag))
            return multiplier;
    }
    return 1.0;
}

} // namespace

void logComponentIndexMessage(int number, int level, const QStringList& parameters)
{
    // The parameters are inserted last, so a "%1" inside an error text stays as it is. Number
    // 940353 with "Foo" and "bad" gives "940353: Foo; bad". Without a log manager the message is
    // dropped.
    const QString text = QStringLiteral("%1: %2").arg(number).arg(parameters.join(QStringLiteral("; ")));
    if (QZYVLogManager* log = QZYVLogManager::instance())
        log->logMessage(text, level, kIndexLogSource);
}

// Keeps the Lucene smart pointers out of the header. Members are destroyed in reverse order, so
// the writer is released before the directory it writes to.
struct TLTranslationComponentIndex::Handles
{
    Lucene::DirectoryPtr directory;
    Lucene::IndexWriterPtr writer;
    Lucene::AnalyzerPtr stemmingAnalyzer;
    Lucene::AnalyzerPtr descriptionAnalyzer;
};

TLTranslationComponentIndex::TLTranslationComponentIndex() : handles(std::make_unique<Handles>())
{
    // The boosts are read once, here; a changed setting takes effect with the next index object.
    // The fallbacks repeat the member initialisers in the header and should be kept equal to them.
    searchBoostHigh = numberSettingOr("QuickAddRelevanceModeSearchBoostHigh", 1.6);
    searchBoostMedium = numberSettingOr("QuickAddRelevanceModeSearchBoostMedium", 1.3);
    searchBoostLow = numberSettingOr("QuickAddRelevanceModeSearchBoostLow", 1.0);
    weightBoostLearnedAlias = numberSettingOr("QuickAddRelevanceModeWeightBoostLearnedAliasFactor", 1000.0);
    weightBoostTrustLevel = numberSettingOr("QuickAddRelevanceModeWeightBoostTrustLevelFactor", 7.5);
    weightBoostType = numberSettingOr("QuickAddRelevanceModeWeightBoostTypeFactor", 5.0);
    weightBoostInstalled = numberSettingOr("QuickAddRelevanceModeWeightBoostInstalledFactor", 2.5);
    weightBoostPopularity = numberSettingOr("QuickAddRelevanceModeWeightBoostPopularityFactor", 10.0);
}

// Defined here because the unique_ptr needs the complete Handles type to delete it.
TLTranslationComponentIndex::~TLTranslationComponentIndex() = default;

Lucene::Directory* TLTranslationComponentIndex::directory() const
{
    // The pointer is borrowed from the handles. reset() replaces the object behind it, so callers
    // must not keep it across a reset.
    return handles->directory.get();
}

Lucene::Analyzer* TLTranslationComponentIndex::stemmingAnalyzer() const
{
    return handles->stemmingAnalyzer.get();
}

Lucene::Analyzer* TLTranslationComponentIndex::descriptionAnalyzer() const
{
    return handles->descriptionAnalyzer.get();
}

double TLTranslationComponentIndex::storedWeightFactor(const QString& id, bool* ok) const
{
    // An unknown id yields an empty string, which converts to 0 with *ok set to false; callers can
    // tell that from a real weight through ok.
    return storedWeights.value(id).toDouble(ok);
}

void TLTranslationComponentIndex::reset()
{
    // Ranks, download counts and the installed state can change between two builds, so cached
    // weights are dropped and add() computes them again.
    weightFactorCache.clear();
    searchCache_.reset();
    try {
        // The writer is closed before the directory, since closing it flushes pending changes into
        // that directory.
        if (handles->writer) {
            handles->writer->close();
            handles->writer.reset();
        }
        if (handles->directory) {
            handles->directory->close();
            handles->directory.reset();
        }
    } catch (const Lucene::LuceneException& error) {
        logComponentIndexMessage(940356, 2, {luceneError(error)});
    }
    // If a close above threw, the resets behind it were skipped. Repeating them here makes sure
    // init() starts without the old objects.
    handles->writer.reset();
    handles->directory.reset();
    init();
}

void TLTranslationComponentIndex::init()
{
    // Learned aliases of earlier sessions.
    {
        // insert() overwrites equal keys, so a stored alias replaces one held in memory for the
        // same word, while words that are not in the settings stay.
        std::unique_ptr<QSettings> settings(ui::core::SettingsManager::getTrellanSettings(nullptr));
        settings->beginGroup(QStringLiteral("Quick Add"));
        for (const QString& key : settings->childKeys())
            learningDictionary.insert(key, settings->value(key).toString());
    }

    // Transformer summaries of the help databases.
    if (helpSummaries.isEmpty()) {
        // The databases are read while the hash is empty, so later resets skip the file access. If
        // nothing could be read, the next reset tries again.
        const QString folder = QFileInfo(QZYVUserHelpConfigFile()).absolutePath();
        const QDir directory(folder);
        bool report = ui::core::SettingsManager::instance()->testMode();
        if (!report)
            report = ui::core::stringToBoolean(ui::core::SettingsManager::getInternalVornixDeveloperModeParam(
                QStringLiteral("ReportHelpDbErrors"), QStringLiteral("false")));
        static const QString kXformerHelpQuery =
            QStringLiteral("SELECT transformer_alias, transformerSummaryRaw FROM transformer_texts");
        const QStringList files = directory.entryList({QStringLiteral("*help_system.db")}, QDir::Files, QDir::NoSort);
        for (const QString& file : files) {
            ui::core::DatabaseFile database(QStringLiteral("%0/%1").arg(directory.absolutePath(), file));
            const std::optional<QString> openError = database.open(false);
            if (report && openError)
                logComponentIndexMessage(940350, 6, {*openError});
            const std::optional<QString> queryError =
                database.select(kXformerHelpQuery, {}, [this](const QList<QVariant>& row) {
                    if (row.size() != 2)
                        return false;
                    // The key is the alias without its first four characters; add() looks
                    // summaries up by the item's name, so the two must agree. A key found again in
                    // a later file replaces the earlier summary.
                    helpSummaries.insert(row[0].toString().mid(4), row[1].toString());
                    return true;
                });
            // The select runs even after a failed open. Its error is suppressed in that case, so
            // that one unreadable file gives one message.
            if (report && queryError && !openError)
                logComponentIndexMessage(940351, 6, {*queryError});
        }
    }

    // Analyzers, directory and writer.
    try {
        auto keywordAnalyzer = Lucene::newLucene<LowerCaseKeywordAnalyzer>();
        handles->stemmingAnalyzer = Lucene::newLucene<StemmingAnalyzer>();
        handles->descriptionAnalyzer = Lucene::newLucene<DescriptionAnalyzer>();
        handles->directory = Lucene::newLucene<Lucene::RAMDirectory>();
        // The wrapper chooses the analyzer by field name at indexing time. The stemming and
        // description analyzers are kept in the handles as well, so that queries can treat their
        // words the same way; with different treatment, terms would not meet.
        auto wrapper = Lucene::newLucene<Lucene::PerFieldAnalyzerWrapper>(
            Lucene::newLucene<Lucene::StandardAnalyzer>(Lucene::LuceneVersion::LUCENE_CURRENT));
        wrapper->addAnalyzer(kNameCamelCaseRegexField, Lucene::newLucene<Lucene::KeywordAnalyzer>());
        for (const wchar_t* field : {kNameField, kKeywordField, kAliasField, kFileExtField, kCategoryField})
            wrapper->addAnalyzer(field, keywordAnalyzer);
        wrapper->addAnalyzer(kNameStemField, handles->stemmingAnalyzer);
        wrapper->addAnalyzer(kNameWordsField, Lucene::newLucene<Lucene::WhitespaceAnalyzer>());
        wrapper->addAnalyzer(kDescriptionEnglishField, handles->descriptionAnalyzer);
        // The argument true creates a new, empty index. The LIMITED setting caps how many terms
        // Lucene takes from one field, which can cut the end of a very long description.
        handles->writer = Lucene::newLucene<Lucene::IndexWriter>(handles->directory, wrapper, true,
                                                                 Lucene::IndexWriter::MaxFieldLengthLIMITED);
    } catch (const Lucene::LuceneException& error) {
        // A null writer is the mark of a failed set-up: add(), remove() and commit() test it and
        // return.
        handles->writer.reset();
        logComponentIndexMessage(940352, 2, {luceneError(error)});
    }
}

QString TLTranslationComponentIndex::nameWords(const QString& display)
{
    QStringList words;
    QString current;
    auto flush = [&]() {
        if (!current.isEmpty())
            words.append(current.toLower());
        current.clear();
    };
    const QString text = display;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit()) {
            if (!current.isEmpty() && !current.back().isDigit())
                flush();
            current += c;
        } else if (c.isLetter()) {
            if (!current.isEmpty()) {
                const QChar previous = current.back();
                const bool nextIsLower = i + 1 < text.size() && text[i + 1].isLower();
                // A word ends after a digit, at a lower-to-upper change, or before the last
                // capital of a run when a lower-case letter follows. In "XMLReader" the "R"
                // follows "L" and precedes "e", so "XML" is flushed and the result is "xml
                // reader".
                if (previous.isDigit() || (c.isUpper() && previous.isLower())
                    || (c.isUpper() && previous.isUpper() && nextIsLower))
                    flush();
            }
            current += c;
        } else {
            flush();
        }
    }
    flush();
    return words.join(QLatin1Char(' '));
}

// Lucene does not replace a document with the same id. To refresh an item, remove() its id first,
// or a second document stands beside the old one.
void TLTranslationComponentIndex::add(const TLTranslationComponentItem& item)
{
    if (item.isGroup() || !handles->writer)
        return;
    const QString id = item.id();
    const QString display = item.display();
    try {
        Lucene::DocumentPtr document = Lucene::newLucene<Lucene::Document>();
        // Six significant digits are stored. With the default factors the largest product is 75 *
        // 10 * 3.75 * 100 = 281250, which still fits exactly.
        const QString weight = QString::number(weightFactor(item), 'g', 6);
        document->add(makeField(kIdField, id, false, 0));
        document->add(Lucene::newLucene<Lucene::Field>(kWeightFactorField, weight.toStdWString(),
                                                       Lucene::Field::STORE_YES, Lucene::Field::INDEX_NO));
        document->add(makeField(kNameField, display, true, searchBoostHigh));
        document->add(makeField(kNameCamelCaseRegexField, display, true, searchBoostMedium));
        document->add(makeField(kNameStemField, display, true, searchBoostHigh));
        document->add(makeField(kNameWordsField, nameWords(display), true, searchBoostMedium));
        // An alias equal to the display text is skipped because the name field already covers it,
        // with a higher default boost.
        for (const QString& alias : item.aliases) {
            if (alias != display)
                document->add(makeField(kAliasField, alias, true, searchBoostLow));
        }
        for (const QString& keyword : item.keywords)
            document->add(makeField(kKeywordField, keyword, true, searchBoostLow));
        for (const QString& extension : item.fileExtensions) {
            if (extension != QLatin1String("*"))
                document->add(makeField(kFileExtField, extension, true, searchBoostMedium));
        }
        for (const QString& category : item.categories)
            document->add(makeField(kCategoryField, category, true, searchBoostMedium));
        for (const QString& category : item.localizedCategories())
            document->add(makeField(kLocalizedCategoryField, category, true, searchBoostMedium));
        QString description;
        // Pellox items carry their own description. Other transformers take the summary from the
        // help databases, and other readers and writers get no description field.
        if (item.isPellox())
            description = item.description();
        else if (item.typeTrust().testFlag(Transformer))
            description = helpSummaries.value(item.name());
        if (!description.isEmpty())
            document->add(makeField(kDescriptionEnglishField, description, true, searchBoostLow));
        handles->writer->addDocument(document);
        // Recorded after addDocument() has succeeded, so an item that failed is not listed in
        // ids() and has no stored weight.
        indexedIds.insert(id);
        storedWeights.insert(id, weight);
        storedNames.insert(id, display);
    } catch (const Lucene::LuceneException& error) {
        logComponentIndexMessage(940353, 2, {display, luceneError(error)});
    }
}

// The loop erases from indexedIds while it walks the argument, so pass a separate set and not the
// reference that ids() returns. Lucene's readers see the deletions after the next commit(),
// whereas the hashes change at once.
void TLTranslationComponentIndex::remove(const QSet<QString>& ids)
{
    if (!handles->writer)
        return;
    try {
        for (const QString& id : ids) {
            handles->writer->deleteDocuments(Lucene::newLucene<Lucene::Term>(kIdField, id.toStdWString()));
            indexedIds.remove(id);
            storedWeights.remove(id);
            storedNames.remove(id);
        }
    } catch (const Lucene::LuceneException& error) {
        logComponentIndexMessage(940354, 2, {luceneError(error)});
    }
}

void TLTranslationComponentIndex::commit()
{
    // A query that holds this lock keeps its reader until it is done. If the commit throws, the
    // cache is left alone and queries go on with the earlier state.
    std::lock_guard<std::mutex> lock(mutex_);
    if (!handles->writer)
        return;
    try {
        handles->writer->commit();
        // Queries open a new reader at their next run, so they see what was just committed.
        searchCache_.reset();
    } catch (const Lucene::LuceneException& error) {
        logComponentIndexMessage(940355, 2, {luceneError(error)});
    }
}

// Multiplies four factors, so a low one scales the whole weight down. With the defaults, an
// installed official transformer of rank 1 gets (7.5 * 10) * (5 * 2) * (2.5 * 1.5) * (10 * 10) =
// 281250. The result is cached by id until reset(); changes to the item in between do not show.
double TLTranslationComponentIndex::weightFactor(const TLTranslationComponentItem& item) const
{
    const QString& id = item.id();
    const auto it = weightFactorCache.constFind(id);
    if (it != weightFactorCache.constEnd())
        return *it;
    const TLQuickAddFilters flags = item.typeTrust();
    const double trust = weightBoostTrustLevel * trustMultiplier(flags);
    const double type = weightBoostType * typeMultiplier(flags);
    const double installed = weightBoostInstalled * (item.installed ? 1.5 : 1.0);
    const double popularity = weightBoostPopularity * item.popularityFactor();
    const double weight = trust * type * installed * popularity;
    weightFactorCache.insert(id, weight);
    return weight;
}
