#include "tltranslationcomponentquery.h"

#include "componentindex/tltranslationcomponentindex.h"
#include "uicore/settingsmanager.h"
#include "uicore/textutil.h"
#include "widgets/qzyvcompleter.h"

// The library's own headers need its umbrella header first.
#include <LuceneHeaders.h>

#include <ConstantScoreQuery.h>
#include <FieldCache.h>
#include <Filter.h>
#include <FilteredTermEnum.h>
#include <FuzzyQuery.h>
#include <MultiTermQuery.h>
#include <OpenBitSet.h>
#include <PhraseQuery.h>
#include <StringReader.h>
#include <TermAttribute.h>
#include <TermDocs.h>
#include <TermEnum.h>
#include <WildcardQuery.h>

#include <boost/regex.hpp>

#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <tuple>

// The terms of one field of one segment with the documents of each, read once per reader.
struct TLComponentFieldTerms
{
    std::vector<Lucene::String> terms;
    std::vector<std::vector<int32_t>> docs;
};

// The terms of one field that the last word of one kind of clause matched (positions in the field's term
// list). A clause whose match is kept by every longer word (a prefix, a substring, a camel-case pattern
// anchored at the start) tests only these terms when the next word extends this one, as typing does.
struct TLComponentTermMatches
{
    Lucene::String word;
    std::vector<std::size_t> terms;
};

// The reader and searcher of the last committed index, kept until the next commit or reset, and the
// term lists of the fields that the substring and camel-case clauses test.
struct TLTranslationComponentSearchCache
{
    Lucene::IndexReaderPtr reader;
    Lucene::IndexSearcherPtr searcher;
    std::map<std::pair<const Lucene::IndexReader*, Lucene::String>, TLComponentFieldTerms> fields;
    // By reader, field, clause kind and the word's place in the phrase.
    std::map<std::tuple<const Lucene::IndexReader*, Lucene::String, int, int>, TLComponentTermMatches> lastMatches;
    // What the collector needs of each document of a segment: id, stored weight factor, display text.
    struct SegmentValues
    {
        std::vector<QString> ids;
        std::vector<double> weights;
        std::vector<bool> weighted;
        std::vector<QString> names;
    };
    std::map<const Lucene::IndexReader*, SegmentValues> segments;
};

namespace {

double numberSetting(const char* key, double fallback)
{
    const QString text = ui::core::SettingsManager::getInternalVornixDeveloperModeParam(QLatin1String(key), QString());
    bool ok = false;
    const double value = text.toDouble(&ok);
    return !text.isEmpty() && ok ? value : fallback;
}

// The tunables of the query, read once per process.
struct QuerySettings
{
    double nameFuzzy = numberSetting("QuickAddRelevanceModeNameFuzzyQuery", 6.5);
    double namePrefix = numberSetting("QuickAddRelevanceModeNamePrefixQuery", 8.5);
    double nameContains = numberSetting("QuickAddRelevanceModeNameContainsQuery", 7.5);
    double nameCamelCase = numberSetting("QuickAddRelevanceModeNameCamelCaseRegexQuery", 5.5);
    double nameStem = numberSetting("QuickAddRelevanceModeNameStemQuery", 9.5);
    // Boost of the fuzzy clause on the name's words; 0 or less leaves the clause out.
    double nameWordsFuzzy = numberSetting("QuickAddRelevanceModeNameWordsFuzzyQuery", nameFuzzy);
    double aliasFuzzy = numberSetting("QuickAddRelevanceModeAliasFuzzyQuery", 3.1);
    double aliasPrefix = numberSetting("QuickAddRelevanceModeAliasPrefixQuery", 3.3);
    double aliasContains = numberSetting("QuickAddRelevanceModeAliasContainsQuery", 3.2);
    double keywordFuzzy = numberSetting("QuickAddRelevanceModeKeywordFuzzyQuery", 0.2);
    double keywordPrefix = numberSetting("QuickAddRelevanceModeKeywordPrefixQuery", 0.4);
    double keywordContains = numberSetting("QuickAddRelevanceModeKeywordContainsQuery", 0.3);
    double fileExt = numberSetting("QuickAddRelevanceModeFileExtQuery", 1.2);
    double category = numberSetting("QuickAddRelevanceModeCategoryQuery", 2.1);
    double localizedCategory = numberSetting("QuickAddRelevanceModeCategoryLocalizedQuery", 2.2);
    double minimumSimilarity = numberSetting("QuickAddRelevanceModeFuzzyQueryMinimumSimilarity", 0.6);
    double prefixRatio = numberSetting("QuickAddRelevanceModeFuzzyQueryTermPrefixRatio", 0.3);
    bool combineWithAnd = ui::core::SettingsManager::getInternalVornixDeveloperModeParam(
                              QStringLiteral("QuickAddRelevanceModeQueryCombinationLogic"), QStringLiteral("AND"))
        == QLatin1String("AND");
    int descriptionSlop = int(numberSetting("QuickAddRelevanceModeDescriptionQuerySlop", 3));
    double description = numberSetting("QuickAddRelevanceModeDescriptionQuery", 0.1);
};

const QuerySettings& settings()
{
    static const QuerySettings values;
    return values;
}

int32_t prefixLength(const Lucene::String& term)
{
    return int32_t(std::ceil(double(term.size()) * settings().prefixRatio));
}

// Terms of one field that a test accepts: the camel-case clause (a regular expression, searched so that
// "^" anchors it) and the substring clauses (what the wildcard "*text*" finds, without its pattern walk).
using TermTest = std::function<bool(const Lucene::String& text)>;

const TLComponentFieldTerms& fieldTerms(TLTranslationComponentSearchCache& cache, const Lucene::IndexReaderPtr& reader,
                                        const Lucene::String& field)
{
    const auto key = std::make_pair(static_cast<const Lucene::IndexReader*>(reader.get()), field);
    auto it = cache.fields.find(key);
    if (it != cache.fields.end())
        return it->second;
    TLComponentFieldTerms& entry = cache.fields[key];
    Lucene::TermEnumPtr terms = reader->terms(Lucene::newLucene<Lucene::Term>(field, L""));
    Lucene::TermDocsPtr docs = reader->termDocs();
    for (Lucene::TermPtr term = terms->term(); term && term->field() == field; term = terms->term()) {
        entry.terms.push_back(term->text());
        std::vector<int32_t> matching;
        docs->seek(term);
        while (docs->next())
            matching.push_back(docs->doc());
        entry.docs.push_back(std::move(matching));
        if (!terms->next())
            break;
    }
    terms->close();
    docs->close();
    return entry;
}

// Kinds of term tests whose matches only shrink as the word grows (see TLComponentTermMatches).
enum NarrowingTest { NotNarrowing = 0, ContainsWord = 1, CamelCaseWord = 2, PrefixWord = 3 };

// The documents whose field holds a term that a test accepts: what a multi-term query with a
// constant-score rewrite finds, tested against the cached term list instead of walking the dictionary.
class MatchingTermFilter : public Lucene::Filter
{
public:
    MatchingTermFilter(const TLTranslationComponentIndex& index, const Lucene::String& field, const TermTest& test,
                       NarrowingTest kind, const Lucene::String& word, int place)
        : index_(index),
          field_(field),
          test_(test),
          kind_(kind),
          word_(word),
          place_(place)
    { }

    Lucene::DocIdSetPtr getDocIdSet(const Lucene::IndexReaderPtr& reader) override
    {
        Lucene::OpenBitSetPtr bits = Lucene::newLucene<Lucene::OpenBitSet>(reader->maxDoc());
        std::shared_ptr<TLTranslationComponentSearchCache> cache = index_.searchCache();
        if (!cache)
            return bits;
        const TLComponentFieldTerms& terms = fieldTerms(*cache, reader, field_);
        const auto accept = [&](std::size_t i) {
            for (const int32_t doc : terms.docs[i])
                bits->set(doc);
        };
        if (kind_ == NotNarrowing) {
            for (std::size_t i = 0; i < terms.terms.size(); ++i)
                if (test_(terms.terms[i]))
                    accept(i);
            return bits;
        }
        TLComponentTermMatches& last =
            cache->lastMatches[std::make_tuple(static_cast<const Lucene::IndexReader*>(reader.get()), field_, int(kind_),
                                               place_)];
        const bool extends = !last.word.empty() && word_.size() >= last.word.size()
            && word_.compare(0, last.word.size(), last.word) == 0;
        std::vector<std::size_t> matched;
        if (extends) {
            for (const std::size_t i : last.terms)
                if (test_(terms.terms[i]))
                    matched.push_back(i);
        } else {
            for (std::size_t i = 0; i < terms.terms.size(); ++i)
                if (test_(terms.terms[i]))
                    matched.push_back(i);
        }
        for (const std::size_t i : matched)
            accept(i);
        last.word = word_;
        last.terms = std::move(matched);
        return bits;
    }

private:
    const TLTranslationComponentIndex& index_;
    Lucene::String field_;
    TermTest test_;
    NarrowingTest kind_;
    Lucene::String word_;
    int place_;
};

Lucene::QueryPtr matchingTermQuery(const TLTranslationComponentIndex& index, const wchar_t* field, const TermTest& test,
                                   NarrowingTest kind = NotNarrowing, const Lucene::String& word = Lucene::String(),
                                   int place = 0)
{
    return Lucene::newLucene<Lucene::ConstantScoreQuery>(
        Lucene::newLucene<MatchingTermFilter>(index, field, test, kind, word, place));
}

// The camel-case pattern of a word is the pattern of the word's first letters followed by more: a term
// that matches it, searched from the term's start, matches the pattern of every shorter start of the word.
Lucene::QueryPtr regexpQuery(const TLTranslationComponentIndex& index, const wchar_t* field,
                             const boost::wregex& expression, const Lucene::String& word, int place)
{
    return matchingTermQuery(index, field, [expression](const Lucene::String& text) {
        try {
            // Anchored at the term's start: the search does not try the later positions.
            return boost::regex_search(text, expression, boost::match_continuous);
        } catch (const std::exception&) {
            // The engine gave up on this term (too complex to match): not a match.
            return false;
        }
    }, CamelCaseWord, word, place);
}

// The camel-case pattern of a one-character word asks only for the term's first character, either case of
// a letter: that test, made straight, finds the same terms without running the expression over each.
Lucene::QueryPtr firstCharacterQuery(const TLTranslationComponentIndex& index, const wchar_t* field,
                                     const Lucene::String& word, int place)
{
    const char32_t c = char32_t(word.at(0));
    const QString lower = QString::fromUcs4(&c, 1).toLower();
    const QString upper = QString::fromUcs4(&c, 1).toUpper();
    const bool letter = lower != upper && lower.size() == 1 && upper.size() == 1;
    const wchar_t first = letter ? wchar_t(lower.at(0).unicode()) : wchar_t(c);
    const wchar_t second = letter ? wchar_t(upper.at(0).unicode()) : wchar_t(c);
    return matchingTermQuery(index, field, [first, second](const Lucene::String& text) {
        return !text.empty() && (text[0] == first || text[0] == second);
    }, CamelCaseWord, word, place);
}

class TLTranslationComponentCollector : public Lucene::Collector
{
public:
    TLTranslationComponentCollector(float learnedAliasFactor_, const QSet<QString>& learnedDisplayValues_,
                                    const TLTranslationComponentIndex& index_,
                                    TLTranslationComponentSearchCache* cache_)
        : learnedAliasFactor(learnedAliasFactor_),
          learnedDisplayValues(learnedDisplayValues_),
          index(index_),
          cache(*cache_)
    { }

    void setScorer(const Lucene::ScorerPtr& scorer_) override { scorer = scorer_; }

    void collect(int32_t doc) override
    {
        // Values are looked up with the segment's own document number; the whole-index number is kept
        // for explanations.
        const QString& id = segment->ids[std::size_t(doc)];
        double score = scorer->score();
        if (segment->weighted[std::size_t(doc)])
            score *= segment->weights[std::size_t(doc)];
        if (!learnedDisplayValues.isEmpty() && learnedDisplayValues.contains(segment->names[std::size_t(doc)]))
            score *= learnedAliasFactor;
        scores.insert(id, score);
        hits.push_back({id, doc + docBase, score});
    }

    void setNextReader(const Lucene::IndexReaderPtr& reader_, int32_t docBase_) override
    {
        reader = reader_;
        docBase = docBase_;
        TLTranslationComponentSearchCache::SegmentValues& values = cache.segments[reader.get()];
        const std::size_t count = std::size_t(reader->maxDoc());
        if (values.ids.size() != count) {
            const Lucene::Collection<Lucene::String> ids =
                Lucene::FieldCache::DEFAULT()->getStrings(reader, TLTranslationComponentIndex::kIdField);
            values.ids.assign(count, QString());
            values.weights.assign(count, 1.0);
            values.weighted.assign(count, false);
            values.names.assign(count, QString());
            for (std::size_t doc = 0; doc < count; ++doc) {
                const QString id = QString::fromStdWString(ids[int32_t(doc)]);
                bool ok = false;
                values.ids[doc] = id;
                values.weights[doc] = index.storedWeightFactor(id, &ok);
                values.weighted[doc] = ok;
                values.names[doc] = index.storedName(id);
            }
        }
        segment = &values;
    }

    bool acceptsDocsOutOfOrder() override { return true; }

    std::vector<TLTranslationComponentHit> hits;
    QHash<QString, double> scores;

private:
    Lucene::IndexReaderPtr reader;
    Lucene::ScorerPtr scorer;
    int32_t docBase = 0;
    double learnedAliasFactor;
    QSet<QString> learnedDisplayValues;
    const TLTranslationComponentIndex& index;
    TLTranslationComponentSearchCache& cache;
    const TLTranslationComponentSearchCache::SegmentValues* segment = nullptr;
};

void addClause(const Lucene::BooleanQueryPtr& into, const Lucene::QueryPtr& clause, double boost)
{
    clause->setBoost(boost);
    into->add(clause, Lucene::BooleanClause::SHOULD);
}

Lucene::QueryPtr containsQuery(const TLTranslationComponentIndex& index, const wchar_t* field,
                               const Lucene::String& term, int place)
{
    if (term.find_first_of(L"*?") != Lucene::String::npos)
        return Lucene::newLucene<Lucene::WildcardQuery>(Lucene::newLucene<Lucene::Term>(field, L"*" + term + L"*"));
    return matchingTermQuery(
        index, field, [term](const Lucene::String& text) { return text.find(term) != Lucene::String::npos; },
        ContainsWord, term, place);
}

// A fuzzy clause finds a term when its similarity to the word is above the minimum; one edit on a word of
// length L gives at best 1 - 1/L. A word too short for that finds only itself: a term query finds the same
// with the same score (the fuzzy clause scores an exact term by its boost alone) without walking every
// term that shares the word's prefix, which for a first letter is a large part of the index.
Lucene::QueryPtr fuzzyQuery(const Lucene::TermPtr& term, double minimumSimilarity, int32_t prefix = 0)
{
    const double length = double(term->text().size());
    if (length <= 0 || 1.0 - 1.0 / length <= minimumSimilarity)
        return Lucene::newLucene<Lucene::TermQuery>(term);
    return Lucene::newLucene<Lucene::FuzzyQuery>(term, minimumSimilarity, prefix);
}

// The terms that start with the word: what a prefix query finds, with the same constant score (its
// rewrite strips scores too), tested against the cached term list. A longer word keeps only the terms
// the shorter one found.
Lucene::QueryPtr prefixQuery(const TLTranslationComponentIndex& index, const wchar_t* field, const Lucene::String& word,
                             int place)
{
    return matchingTermQuery(
        index, field, [word](const Lucene::String& text) { return text.compare(0, word.size(), word) == 0; },
        PrefixWord, word, place);
}

Lucene::String firstToken(Lucene::Analyzer& analyzer, const wchar_t* field, const Lucene::String& text)
{
    Lucene::TokenStreamPtr stream = analyzer.tokenStream(field, Lucene::newLucene<Lucene::StringReader>(text));
    Lucene::TermAttributePtr term = stream->addAttribute<Lucene::TermAttribute>();
    stream->reset();
    Lucene::String token;
    if (stream->incrementToken())
        token = term->term();
    stream->close();
    return token;
}

// The camel-case expression of a word, anchored at the term's start; none when the engine rejects it.
// Compiling one costs more than testing it against every name, and typing asks again for the same words
// (the earlier words of the phrase at every key): the last ones made are kept, per thread.
std::optional<boost::wregex> camelCaseExpression(const Lucene::String& word)
{
    thread_local QHash<QString, std::optional<boost::wregex>> made;
    const QString key = QString::fromStdWString(word);
    if (const auto it = made.constFind(key); it != made.constEnd())
        return *it;
    std::optional<boost::wregex> expression;
    try {
        const QString camel = QZYVCompleter::toCamelCaseQRegExp(key).pattern();
        expression = boost::wregex((QStringLiteral("^(?:") + camel + QStringLiteral(")")).toStdWString());
    } catch (const boost::regex_error&) {
        expression.reset();
    }
    // Bounded: a long session of typing forgets the older words.
    if (made.size() >= 256)
        made.clear();
    made.insert(key, expression);
    return expression;
}

Lucene::BooleanQueryPtr createTermQuery(const TLTranslationComponentIndex& index, Lucene::Analyzer& stemmer,
                                        const std::vector<Lucene::String>& terms)
{
    using Index = TLTranslationComponentIndex;
    const QuerySettings& s = settings();
    Lucene::BooleanQueryPtr query = Lucene::newLucene<Lucene::BooleanQuery>();
    int place = -1;
    for (const Lucene::String& t : terms) {
        ++place;
        Lucene::BooleanQueryPtr inner = Lucene::newLucene<Lucene::BooleanQuery>();
        auto term = [&t](const wchar_t* field) { return Lucene::newLucene<Lucene::Term>(field, t); };
        addClause(inner, fuzzyQuery(term(Index::kNameField), s.minimumSimilarity, prefixLength(t)), s.nameFuzzy);
        addClause(inner, prefixQuery(index, Index::kNameField, t, place), s.namePrefix);
        addClause(inner, containsQuery(index, Index::kNameField, t, place), s.nameContains);
        // A pattern the engine rejects drops only the camel-case clause; the rest of the query runs.
        if (const std::optional<boost::wregex> expression = camelCaseExpression(t))
            addClause(inner,
                      t.size() == 1 ? firstCharacterQuery(index, Index::kNameCamelCaseRegexField, t, place)
                                    : regexpQuery(index, Index::kNameCamelCaseRegexField, *expression, t, place),
                      s.nameCamelCase);
        const Lucene::String stem = firstToken(stemmer, Index::kNameStemField, t);
        if (!stem.empty())
            addClause(
                inner,
                Lucene::newLucene<Lucene::TermQuery>(Lucene::newLucene<Lucene::Term>(Index::kNameStemField, stem)),
                s.nameStem);
        // A misspelt word still finds the name word it was meant for ("atribute" finds AttributeManager).
        if (s.nameWordsFuzzy > 0)
            addClause(inner, fuzzyQuery(term(Index::kNameWordsField), s.minimumSimilarity, 1), s.nameWordsFuzzy);
        addClause(inner, fuzzyQuery(term(Index::kAliasField), s.minimumSimilarity, prefixLength(t)), s.aliasFuzzy);
        addClause(inner, prefixQuery(index, Index::kAliasField, t, place), s.aliasPrefix);
        addClause(inner, containsQuery(index, Index::kAliasField, t, place), s.aliasContains);
        addClause(inner, fuzzyQuery(term(Index::kKeywordField), s.minimumSimilarity), s.keywordFuzzy);
        addClause(inner, prefixQuery(index, Index::kKeywordField, t, place), s.keywordPrefix);
        addClause(inner, containsQuery(index, Index::kKeywordField, t, place), s.keywordContains);
        addClause(inner, Lucene::newLucene<Lucene::TermQuery>(term(Index::kFileExtField)), s.fileExt);
        addClause(inner, Lucene::newLucene<Lucene::TermQuery>(term(Index::kCategoryField)), s.category);
        addClause(inner, Lucene::newLucene<Lucene::TermQuery>(term(Index::kLocalizedCategoryField)),
                  s.localizedCategory);
        query->add(inner, s.combineWithAnd ? Lucene::BooleanClause::MUST : Lucene::BooleanClause::SHOULD);
    }
    return query;
}

Lucene::PhraseQueryPtr createPhraseQuery(Lucene::Analyzer& analyzer, const std::vector<Lucene::String>& terms)
{
    Lucene::PhraseQueryPtr phrase = Lucene::newLucene<Lucene::PhraseQuery>();
    phrase->setSlop(settings().descriptionSlop);
    phrase->setBoost(settings().description);
    bool any = false;
    for (const Lucene::String& t : terms) {
        Lucene::TokenStreamPtr stream = analyzer.tokenStream(TLTranslationComponentIndex::kDescriptionEnglishField,
                                                             Lucene::newLucene<Lucene::StringReader>(t));
        Lucene::TermAttributePtr token = stream->addAttribute<Lucene::TermAttribute>();
        stream->reset();
        while (stream->incrementToken()) {
            phrase->add(
                Lucene::newLucene<Lucene::Term>(TLTranslationComponentIndex::kDescriptionEnglishField, token->term()));
            any = true;
        }
        stream->close();
    }
    return any ? phrase : Lucene::PhraseQueryPtr();
}

} // namespace

struct TLTranslationComponentQuery::Built
{
    Lucene::QueryPtr query;
};

TLTranslationComponentQuery::TLTranslationComponentQuery(TLTranslationComponentIndex& index_, const QString& text)
    : phrase(text.toLower()),
      learnedAliasFactor(index_.learnedAliasWeightFactor()),
      index(index_)
{
    try {
        std::vector<Lucene::String> terms;
        for (const QString& word : ui::core::sdfStringToList(phrase, ' ')) {
            // An empty word (a quoted "") would match every component: it is not a word.
            if (word.isEmpty() || int(terms.size()) >= kMaximumWords)
                continue;
            terms.push_back(word.toStdWString());
            const QString learned = index.learnedAliasDisplayValue(word);
            if (!learned.isEmpty())
                learnedDisplayValues.insert(learned);
        }
        if (!index.stemmingAnalyzer() || !index.descriptionAnalyzer())
            return;
        Lucene::BooleanQueryPtr top = Lucene::newLucene<Lucene::BooleanQuery>();
        top->add(createTermQuery(index, *index.stemmingAnalyzer(), terms), Lucene::BooleanClause::SHOULD);
        if (Lucene::PhraseQueryPtr description = createPhraseQuery(*index.descriptionAnalyzer(), terms))
            top->add(description, Lucene::BooleanClause::SHOULD);
        query = std::make_unique<Built>();
        query->query = top;
    } catch (const Lucene::LuceneException& error) {
        query.reset();
        logComponentIndexMessage(940357, 2, {QString::fromStdWString(error.getError())});
    }
}

TLTranslationComponentQuery::~TLTranslationComponentQuery() = default;

bool TLTranslationComponentQuery::matchExplanationEnabled()
{
    static const bool enabled =
        ui::core::stringToBoolean(ui::core::SettingsManager::getInternalVornixDeveloperModeParam(
            QStringLiteral("QuickAddEnableMatchExplanation"), QStringLiteral("false")));
    return enabled;
}

std::optional<TLTranslationComponentQuery::Result> TLTranslationComponentQuery::exec()
{
    if (!query || !index.directory())
        return std::nullopt;
    std::lock_guard<std::mutex> lock(index.mutex());
    try {
        std::shared_ptr<TLTranslationComponentSearchCache>& cache = index.searchCache();
        if (!cache) {
            auto fresh = std::make_shared<TLTranslationComponentSearchCache>();
            fresh->reader = Lucene::IndexReader::open(index.directory()->shared_from_this(), true);
            fresh->searcher = Lucene::newLucene<Lucene::IndexSearcher>(fresh->reader);
            cache = fresh;
        }
        auto collector = Lucene::newLucene<TLTranslationComponentCollector>(float(learnedAliasFactor),
                                                                            learnedDisplayValues, index, cache.get());
        cache->searcher->search(query->query, collector);
        Result result;
        result.hits = collector->hits;
        result.scores = collector->scores;
        if (matchExplanationEnabled()) {
            for (const TLTranslationComponentHit& hit : result.hits)
                result.explanations.insert(
                    hit.id, QString::fromStdWString(cache->searcher->explain(query->query, hit.doc)->toHtml()));
        }
        return result;
    } catch (const Lucene::LuceneException& error) {
        logComponentIndexMessage(940358, 2, {QString::fromStdWString(error.getError())});
        return std::nullopt;
    }
}
