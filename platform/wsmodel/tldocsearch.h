// The search of one document: what was asked and what was found, by group ("context"). A plain
// text matches as a substring (letter case ignored); text starting with "**" is a wildcard
// pattern (* any run, ? one character) that must match a whole name or value; text starting with
// "''" is terms joined by AND, OR and NOT (NOT binds tightest, then AND, which may be left out,
// then OR; parentheses group; "quoted phrases" are one term). A transformer is matched by its name
// and type together, a dataset by its keyword, format and dataset together.
//
// Results are object ids: nodes by their own id, and, so that one list can hold them all,
// workspace parameters as 50,000,000 + their place, datasets as 60,000,000 + their place and user
// parameters as 100,000,000 + their place.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>
#include <functional>
#include <memory>

class TLDoc;
class TLMainDoc;

class TLDocSearch
{
public:
    static constexpr int kWorkspaceParameterBase = 50000000;
    static constexpr int kDatasetBase = 60000000;
    static constexpr int kGlobalParameterBase = 100000000;

    // Group names.
    static QString transformersContext();
    static QString ioNodesContext();
    static QString featureTypesContext();
    static QString bookmarksContext();
    static QString loopsContext();
    static QString annotationsContext();
    static QString datasetsContext();
    static QString parameterNamesContext();
    static QString parameterValuesContext();
    static QString attributeNamesContext();

    // A test for one text, or none when the query cannot be read (then nothing matches).
    using Matcher = std::function<bool(const QString&)>;
    static Matcher compile(const QString& query);

    void run(const TLDoc* doc, const QString& text);
    // Matches the kept text again against the dataset `keyword` of `doc` alone and puts its result
    // in or out of each group accordingly; nothing when no search is kept.
    void refreshDataset(const TLDoc* doc, const QString& keyword);
    void clear();
    QString text(bool display) const;
    QStringList contexts() const;
    // Nodes in id order, then workspace parameters, datasets and user parameters by place.
    QList<unsigned long long> results(const QString& context) const;

private:
    // The results of one group in four runs: nodes, workspace parameters, datasets, user parameters.
    enum Run { Objects, WorkspaceParameters, Datasets, GlobalParameters };
    using Runs = std::array<QList<unsigned long long>, 4>;
    using Found = std::function<void(const QString& context, unsigned long long id)>;
    // The test for the kept or given text, or none when nothing can match.
    static Matcher matcherFor(const QString& text);
    static void matchDataset(const TLMainDoc* main, const QString& keyword, unsigned long long id,
                             const Matcher& matches, const Found& found);

    QString text_;
    QHash<QString, Runs> results_;
};
