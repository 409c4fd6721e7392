// Turns the text typed into quick add into a weighted query over the component index and runs it: each
// word is looked for in the names (fuzzy, as prefix, as substring, as camel-case initials, by stem, and
// fuzzily among the name's words), aliases, keywords, file extensions, categories and localized
// categories, and the whole phrase in the English descriptions. A component's score is the library's
// relevance times its weight factor, times the learned-alias factor when the user chose it before for a
// word of the phrase. One query serves one exec(). Typed text is never parsed as query syntax.
#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class TLTranslationComponentIndex;

struct TLTranslationComponentHit
{
    QString id;
    // The document number in the whole index (for explanations).
    qint32 doc = 0;
    double score = 0.0;
};

class TLTranslationComponentQuery
{
public:
    struct Result
    {
        std::vector<TLTranslationComponentHit> hits;
        QHash<QString, double> scores;
        QHash<QString, QString> explanations;
    };

    TLTranslationComponentQuery(TLTranslationComponentIndex& index, const QString& phrase);
    ~TLTranslationComponentQuery();
    TLTranslationComponentQuery(const TLTranslationComponentQuery&) = delete;
    TLTranslationComponentQuery& operator=(const TLTranslationComponentQuery&) = delete;

    // None when the query could not be built or the search failed.
    std::optional<Result> exec();
    // Whether scores come with the library's explanation (developer setting).
    static bool matchExplanationEnabled();

    // Words of a phrase beyond this many are not searched for: a bound on the work a pasted text can cause.
    static constexpr int kMaximumWords = 64;

private:
    struct Built;
    QString phrase;
    double learnedAliasFactor = 1.0;
    QSet<QString> learnedDisplayValues;
    std::unique_ptr<Built> query;
    TLTranslationComponentIndex& index;
};
