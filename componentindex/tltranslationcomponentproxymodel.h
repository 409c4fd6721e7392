// Decides which quick-add components the popup lists and in which order. It filters the component tree
// by the matches of the typed phrase (one component query per edit), by the editing context (no readers,
// writers or the definition itself inside a custom transformer), by the type and trust chips and by the
// category chips, and counts, while it filters, how many phrase-and-context matches each chip would show.
// Sorts alphabetically or by popularity (grouped tree) or by relevance (flat list). GUI thread only.
#pragma once

#include "componentindex/tlquickaddfilter.h"
#include "componentindex/tltranslationcomponentmodel.h"
#include "componentindex/tltranslationcomponentquery.h"
#include "widgets/ifilterpolicy.h"

#include <QHash>
#include <QSet>
#include <QSortFilterProxyModel>

#include <functional>
#include <optional>
#include <vector>

class TLTranslationComponentItem;

class TLTranslationComponentProxyModel : public QSortFilterProxyModel, public IFilterPolicy
{
    Q_OBJECT

public:
    enum SortMode { Alphabetical = 0, Popularity = 1, Relevance = 2 };
    Q_ENUM(SortMode)

    TLTranslationComponentProxyModel(TLTranslationComponentModel& model, QObject* parent);
    ~TLTranslationComponentProxyModel() override;

    // --- IFilterPolicy ----------------------------------------------------------------------------
    void setCompletionText(const QString& text) override;
    QAbstractItemModel* model() const override;

    // --- filters ----------------------------------------------------------------------------------
    void updateCategoryFilter(const QString& category, bool accepted);
    void updateTypeTrustFilter(TLQuickAddFilters filter);
    void setContextFilter(bool enabled, const QString& name);
    void updateSortMode(SortMode mode);

    const QSet<QString>& acceptedCategories() const { return categoryFilter; }
    TLQuickAddFilters typeTrustFilter() const { return typeTrust; }
    SortMode sortMode() const { return mode; }
    bool filterTypes() const;
    bool filterTrustLevels() const;
    int itemCategoryCount(const QString& category) const;
    int itemTypeTrustCount(TLQuickAddFilter flag) const;
    bool hasResultExplanations() const { return resultExplanations.has_value(); }
    QString resultExplanationHtml(const QModelIndex& proxyIndex) const;
    // The 1-based place of the row with index's id in the pre-order walk of the shown tree (groups count),
    // or the number of all shown rows for an invalid index or an id not shown.
    int flattenedRowCount(const QModelIndex& index) const;
    // Whether the last phrase found no usable query and the model was rebuilt for it; the rebuild is not
    // repeated for later phrases until a query succeeds again.
    bool rebuiltAfterFailedQuery() const { return failedQueryRebuilt; }
    // Runs the component query for a phrase; tests replace it to reach the failure path. Null restores
    // the real query.
    using QueryRunner = std::function<std::optional<TLTranslationComponentQuery::Result>(
        TLTranslationComponentIndex&, const QString&)>;
    static void setQueryRunner(QueryRunner runner);

    // --- refresh ----------------------------------------------------------------------------------
    void resetProxy();
    void resetProxyState();
    void resetFilters();
    void reset(TLTranslationComponentModel::ResetMode resetMode);
    void clearCachedData();

    // While false, the filter setters only store their values (see resetProxyState).
    bool autoRefresh = true;

Q_SIGNALS:
    void proxyUpdateCompleted();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    // Unless autoRefresh is off: clears the counts, filters (and sorts) again and reports the update.
    void refresh(bool resort);
    void refilter();
    void countRow(const TLTranslationComponentItem& item) const;
    // Filtering stops at the first accepted child of a group and Qt filters collapsed parts lazily: the
    // rows not filtered yet are counted here, once per cache generation.
    void ensureCounted() const;
    bool lessThanStandardGrouping(const TLTranslationComponentItem& left, const TLTranslationComponentItem& right) const;
    bool lessThanNoGrouping(const TLTranslationComponentItem& left, const TLTranslationComponentItem& right) const;
    bool lessThanPopularity(const TLTranslationComponentItem& left, const TLTranslationComponentItem& right) const;
    bool lessThanRelevance(const TLTranslationComponentItem& left, const TLTranslationComponentItem& right) const;
    static bool lessThanAlphabetical(const TLTranslationComponentItem& left, const TLTranslationComponentItem& right);

    // Writes the current phrase's scores into the matched items (see TLTranslationComponentItem::ProxyMarks);
    // again after every model reset, which makes new items.
    void markMatches();
    bool isFormatItem(const TLTranslationComponentItem& item) const;
    static TLQuickAddFilters flagsOf(const TLTranslationComponentItem& item);

    TLTranslationComponentModel& componentModel;
    // The rows counted in the current cache generation are the items whose count pass equals this one;
    // clearing the counts starts a new generation.
    mutable quint64 countPass = 1;
    // Items whose match pass equals this one match the current phrase.
    quint64 matchPass = 1;
    TLQuickAddFilters typeTrust = NoFilters;
    mutable QHash<TLQuickAddFilter, int> typeTrustCounts;
    QSet<QString> categoryFilter;
    // Counting is by number: every category met gets one for the proxy's life, the items keep theirs, and
    // the count of category n is categoryCounts[n] (absent numbers count 0).
    mutable QHash<QString, int> categoryIds;
    mutable std::vector<int> categoryCounts;
    mutable bool countsComplete = false;
    // The ids that match the phrase are the keys of relevanceScores (absent together); filtering reads
    // them from the items' marks.
    std::optional<QHash<QString, double>> relevanceScores;
    std::optional<QHash<QString, QString>> resultExplanations;
    bool contextFilterEnabled = false;
    QString contextName;
    SortMode mode = Relevance;
    bool failedQueryRebuilt = false;
};

Q_DECLARE_METATYPE(TLTranslationComponentProxyModel::SortMode)
