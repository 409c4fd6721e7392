/*
 * Drives a TLTranslationComponentModel through its proxy and checks the visible rows, the counts
 * and the emitted signals after changes of phrase, filter, context and sort mode. initTestCase
 * writes a small Pellox catalogue before the first model is built, and init then makes a new model
 * and proxy for each test function and data row, so that filters do not carry over. shownItems
 * turns the proxy's tree into a list of display texts, which the tests search by name or compare
 * as a whole. The query runner is static and not covered by init, so the test that replaces it
 * also removes it.
 */
#include "zyvtest.h"

#include "componentfixture.h"
#include "componentindex/tltranslationcomponentmodel.h"
#include "componentindex/tltranslationcomponentindex.h"
#include "componentindex/tltranslationcomponentproxymodel.h"
#include "componentindex/tltranslationcomponentquery.h"
#include "server/cache.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStack>

namespace {

// A Pellox catalogue with verified and community transformers whose download counts order them.
QJsonObject proxyPelloxCatalogue()
{
    // Name and title are the same, so the tests can look an entry up by its display text. The
    // shared "Geometry" category gives categoryFilterAndCounts its lower bound of 4.
    const auto entry = [](const char* name, const char* publisher, int downloads) {
        return QJsonObject{{"name", name},
                           {"title", name},
                           {"publisher", publisher},
                           {"downloads", downloads},
                           {"categories", QJsonArray{"Geometry"}}};
    };
    return QJsonObject{
        {"publishers", QJsonArray{QJsonObject{{"id", "ver"}, {"name", "Verified Maker"}, {"trust", 3}},
                                  QJsonObject{{"id", "com"}, {"name", "Community Maker"}, {"trust", 1}}}},
        {"transformers", QJsonArray{entry("PxTool2", "ver", 50), entry("PxTool10", "ver", 50),
                                    entry("PxPopular", "ver", 900), entry("PxCommunal", "com", 7)}}};
}

// Display texts of the shown rows, groups excluded, in pre-order.
QStringList shownItems(const TLTranslationComponentProxyModel& proxy)
{
    // Walks the tree with an explicit stack. Rows are pushed last to first, so row 0 is popped
    // first and the list follows the order on screen.
    QStringList shown;
    QStack<QModelIndex> stack;
    for (int row = proxy.rowCount() - 1; row >= 0; --row)
        stack.push(proxy.index(row, 0));
    while (!stack.isEmpty()) {
        const QModelIndex index = stack.pop();
        // Having no children is not enough to be an item: a group could be empty too, but groups
        // are not selectable.
        if (proxy.rowCount(index) == 0 && proxy.flags(index).testFlag(Qt::ItemIsSelectable))
            shown << index.data().toString();
        for (int row = proxy.rowCount(index) - 1; row >= 0; --row)
            stack.push(proxy.index(row, 0, index));
    }
    return shown;
}

} // namespace

// The quick-add proxy: phrase, context, type/trust and category filters, the chip counts gathered while
// filtering, the three sort orders and the flattened positions.
class TestComponentProxy : public QObject
{
    Q_OBJECT

private:
    // The proxy is constructed with a reference to this model, so the model has to outlive it.
    // Being declared first, it is destroyed last.
    std::unique_ptr<TLTranslationComponentModel> model;
    std::unique_ptr<TLTranslationComponentProxyModel> proxy;

    void makeProxy()
    {
        // The old proxy goes first; replacing the model while that proxy still exists would leave
        // it with a destroyed source.
        proxy.reset();
        model = std::make_unique<TLTranslationComponentModel>();
        proxy = std::make_unique<TLTranslationComponentProxyModel>(*model, nullptr);
        proxy->setSourceModel(model.get());
    }

private slots:
    void initTestCase()
    {
        // Has to happen before init() builds the first model, or the Px entries would be missing
        // from its rows.
        componentfixture::writePelloxCatalogue(proxyPelloxCatalogue());
        QVERIFY(zyv::pellox_rest_api::Cache::instance_);
    }

    void init() { makeProxy(); }

    void cleanup()
    {
        // Same order as in makeProxy(): the proxy before the model it refers to.
        proxy.reset();
        model.reset();
    }

    // The proxy starts in relevance order, where the list is flat and readers and writers carry
    // their direction in brackets; the names below depend on that.
    void typeTrustFilter_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("no filter") << 0 << QStringList{"Creator", "Comma Separated Value (CSV) [Reader]", "Comma Separated Value (CSV) [Writer]", "PxPopular"}
                                   << QStringList{};
        QTest::newRow("source alone: readers, no writers, no plain transformers")
            << int(Source) << QStringList{"Comma Separated Value (CSV) [Reader]"} << QStringList{"Comma Separated Value (CSV) [Writer]", "Creator"};
        QTest::newRow("destination alone") << int(Destination) << QStringList{"Comma Separated Value (CSV) [Writer]"}
                                           << QStringList{"Comma Separated Value (CSV) [Reader]", "Creator"};
        QTest::newRow("transformer alone") << int(Transformer) << QStringList{"Creator", "PxPopular"}
                                           << QStringList{"Comma Separated Value (CSV) [Reader]", "Comma Separated Value (CSV) [Writer]"};
        QTest::newRow("verified alone") << int(Verified) << QStringList{"PxPopular", "PxTool2"}
                                        << QStringList{"Creator", "PxCommunal", "Comma Separated Value (CSV) [Reader]"};
        // Type and trust must both match: PxPopular is a transformer but verified, and Creator is
        // a transformer but not from the community, so both drop out.
        QTest::newRow("community and transformer") << int(Community | Transformer) << QStringList{"PxCommunal"}
                                                   << QStringList{"PxPopular", "Creator", "Comma Separated Value (CSV) [Reader]"};
    }

    void typeTrustFilter()
    {
        QFETCH(int, filter);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        // The proxy is fresh for this row, so the filter acts on the full list without any phrase.
        proxy->updateTypeTrustFilter(TLQuickAddFilters::fromInt(filter));
        const QStringList shown = shownItems(*proxy);
        for (const QString& name : present)
            QVERIFY2(shown.contains(name), qPrintable(name));
        for (const QString& name : absent)
            QVERIFY2(!shown.contains(name), qPrintable(name));
    }

    // The category counts are those of the rows each phrase shows, phrase after phrase, and again after a
    // rebuild that makes every item anew.
    void categoryCountsFollowPhrasesAndRebuilds()
    {
        // Counts again from the visible rows, independently of the proxy's own counters. An item
        // in two categories adds one to each. The result is comparable because this test sets no
        // type, trust or category filter, which would hide rows without lowering the counters.
        const auto shownCategoryCounts = [this] {
            QHash<QString, int> counts;
            QStack<QModelIndex> stack;
            for (int row = proxy->rowCount() - 1; row >= 0; --row)
                stack.push(proxy->index(row, 0));
            while (!stack.isEmpty()) {
                const QModelIndex index = stack.pop();
                if (proxy->rowCount(index) == 0 && proxy->flags(index).testFlag(Qt::ItemIsSelectable))
                    for (const QString& category : model->getItem(proxy->mapToSource(index))->categories)
                        ++counts[category];
                for (int row = proxy->rowCount(index) - 1; row >= 0; --row)
                    stack.push(proxy->index(row, 0, index));
            }
            return counts;
        };
        // Collects the categories seen so far, so that one that vanishes is still checked against
        // 0. After "px" has brought in "Geometry", the phrase "zzzz" must bring its count back to
        // 0. "NoSuchCategory" is never shown and must stay at 0 throughout.
        QSet<QString> everyCategory{QStringLiteral("NoSuchCategory")};
        for (const QString& phrase : {"", "px", "csv", "pxpop", "", "zzzz", "px"}) {
            // The rebuild happens while the phrase "csv" is still set; the next phrase then has to
            // count the new items without remains of the old ones.
            if (phrase == QLatin1String("pxpop"))
                proxy->reset(TLTranslationComponentModel::RebuildIndex);
            proxy->setCompletionText(phrase);
            const QHash<QString, int> expected = shownCategoryCounts();
            for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
                everyCategory.insert(it.key());
            for (const QString& category : everyCategory)
                QVERIFY2(proxy->itemCategoryCount(category) == expected.value(category, 0),
                         qPrintable(QStringLiteral("%1 after \"%2\": %3, shown %4")
                                        .arg(category, phrase)
                                        .arg(proxy->itemCategoryCount(category))
                                        .arg(expected.value(category, 0))));
        }
        // Guards against a hollow pass: without the Px entries the loop might have had little to
        // compare.
        QVERIFY(everyCategory.contains(QStringLiteral("Geometry")));
    }

    // Counts tell what each chip would show for the phrase and context, whatever the chips filter.
    void countsIgnoreTypeTrustFilter()
    {
        proxy->setCompletionText(QStringLiteral("csv"));
        const int sources = proxy->itemTypeTrustCount(Source);
        const int destinations = proxy->itemTypeTrustCount(Destination);
        QVERIFY(sources >= 1);
        QVERIFY(destinations >= 1);
        // Created after the phrase is set, so it records just the update caused by the filter
        // change.
        QSignalSpy updates(proxy.get(), &TLTranslationComponentProxyModel::proxyUpdateCompleted);
        proxy->updateTypeTrustFilter(Source);
        QCOMPARE(updates.count(), 1);
        QCOMPARE(proxy->itemTypeTrustCount(Source), sources);
        // The writers are hidden by now, yet their count stays the same, so a chip can still tell
        // how many rows it would bring back.
        QCOMPARE(proxy->itemTypeTrustCount(Destination), destinations);
        QVERIFY(!shownItems(*proxy).contains(QStringLiteral("Comma Separated Value (CSV) [Writer]")));
    }

    void categoryFilterAndCounts()
    {
        proxy->setCompletionText(QString());
        // Read before the filter is set, to show further down that filtering by a category leaves
        // its own count unchanged.
        const int geometry = proxy->itemCategoryCount(QStringLiteral("Geometry"));
        QVERIFY(geometry >= 4);
        proxy->updateCategoryFilter(QStringLiteral("Geometry"), true);
        const QStringList shown = shownItems(*proxy);
        QVERIFY(shown.contains(QStringLiteral("PxPopular")));
        QVERIFY(!shown.contains(QStringLiteral("Comma Separated Value (CSV) [Reader]")));
        QCOMPARE(proxy->itemCategoryCount(QStringLiteral("Geometry")), geometry);
        QCOMPARE(proxy->itemCategoryCount(QStringLiteral("NoSuchCategory")), 0);
        // Adding the same category again changes nothing and re-filters nothing.
        QSignalSpy updates(proxy.get(), &TLTranslationComponentProxyModel::proxyUpdateCompleted);
        proxy->updateCategoryFilter(QStringLiteral("Geometry"), true);
        // The second argument says whether to add or remove. "Other" was never added, so removing
        // it must not filter again either.
        proxy->updateCategoryFilter(QStringLiteral("Other"), false);
        QCOMPARE(updates.count(), 0);
    }

    void phraseFilter()
    {
        proxy->setCompletionText(QString());
        QVERIFY(!proxy->hasResultExplanations());
        // With an invalid index the function returns the total number of visible rows, used here
        // as the reference for the narrowed and the restored list.
        const int all = proxy->flattenedRowCount(QModelIndex());
        proxy->setCompletionText(QStringLiteral("creator"));
        QVERIFY(shownItems(*proxy).contains(QStringLiteral("Creator")));
        QVERIFY(proxy->flattenedRowCount(QModelIndex()) < all);
        proxy->setCompletionText(QStringLiteral("zzqqxx"));
        QCOMPARE(proxy->rowCount(), 0);
        // With no row left, the counters must fall to 0 and not keep the values of the phrase
        // before.
        for (const TLQuickAddFilter flag : {Official, Verified, Community, Transformer, Source, Destination})
            QCOMPARE(proxy->itemTypeTrustCount(flag), 0);
        proxy->setCompletionText(QString());
        QCOMPARE(proxy->flattenedRowCount(QModelIndex()), all);
    }

    // A phrase that gives no query rebuilds the model once; further failing phrases do not rebuild again
    // until a query succeeds.
    void failedQueryRebuildsOnce()
    {
        // A query that cannot run, as when the index is broken.
        TLTranslationComponentProxyModel::setQueryRunner(
            [](TLTranslationComponentIndex& index, const QString& phrase) {
                // Both return statements need the same type, because the lambda's return type is
                // deduced; hence an empty optional of the query's own result type. Phrases
                // starting with "!" fail, others run a real query.
                std::optional<TLTranslationComponentQuery::Result> none;
                if (!phrase.startsWith(QLatin1Char('!'))) {
                    TLTranslationComponentQuery query(index, phrase);
                    return query.exec();
                }
                return none;
            });
        QSignalSpy resets(model.get(), &QAbstractItemModel::modelReset);
        proxy->setCompletionText(QStringLiteral("!!"));
        QCOMPARE(resets.count(), 1);
        // The flag is what holds back further rebuilds. The first failing phrase sets it, so the
        // next two leave the reset count at 1.
        QVERIFY(proxy->rebuiltAfterFailedQuery());
        proxy->setCompletionText(QStringLiteral("!!!"));
        proxy->setCompletionText(QStringLiteral("!!!!"));
        QCOMPARE(resets.count(), 1);
        // No phrase filter meanwhile: everything is listed.
        QVERIFY(shownItems(*proxy).contains(QStringLiteral("Creator")));
        // A working query clears the flag, and so the failure after it may rebuild again: the
        // count goes from 1 to 2.
        proxy->setCompletionText(QStringLiteral("creator"));
        QVERIFY(!proxy->rebuiltAfterFailedQuery());
        proxy->setCompletionText(QStringLiteral("!!"));
        QCOMPARE(resets.count(), 2);
        // The runner is static and would stay in force for the proxies of later tests, so it is
        // taken out here.
        TLTranslationComponentProxyModel::setQueryRunner(nullptr);
    }

    void contextFilter()
    {
        // An active context hides readers and writers as a whole, whatever its name; switching it
        // off below brings them back.
        proxy->setContextFilter(true, QStringLiteral("Creator"));
        const QStringList shown = shownItems(*proxy);
        QVERIFY(!shown.contains(QStringLiteral("Comma Separated Value (CSV) [Reader]")));
        QVERIFY(!shown.contains(QStringLiteral("Comma Separated Value (CSV) [Writer]")));
        // Only an embedded custom transformer of that name is hidden; the catalogue's Creator stays.
        QVERIFY(shown.contains(QStringLiteral("Creator")));
        proxy->setContextFilter(false, QString());
        QVERIFY(shownItems(*proxy).contains(QStringLiteral("Comma Separated Value (CSV) [Reader]")));
    }

    void autoRefreshOff()
    {
        QSignalSpy updates(proxy.get(), &TLTranslationComponentProxyModel::proxyUpdateCompleted);
        // While this is false, a new filter is stored but not applied: typeTrustFilter() reports
        // it, yet no update is signalled.
        proxy->autoRefresh = false;
        proxy->updateTypeTrustFilter(Source);
        QCOMPARE(proxy->typeTrustFilter(), TLQuickAddFilters(Source));
        QCOMPARE(updates.count(), 0);
        proxy->autoRefresh = true;
        // Applies what was stored in the meantime and keeps the filter: there is one update in
        // total, and Creator is gone because Source is still in force.
        proxy->resetProxyState();
        QCOMPARE(updates.count(), 1);
        QVERIFY(!shownItems(*proxy).contains(QStringLiteral("Creator")));
    }

    void popularityOrder()
    {
        proxy->updateSortMode(TLTranslationComponentProxyModel::Popularity);
        QCOMPARE(model->grouping, GroupedGrouping);
        const QStringList shown = shownItems(*proxy);
        // Both names must be present. A missing a is caught by the first test, since its -1 would
        // otherwise sort before everything; a missing b gives -1, which no valid position is less
        // than.
        const auto before = [&shown](const char* a, const char* b) {
            return shown.indexOf(QLatin1String(a)) >= 0 && shown.indexOf(QLatin1String(a)) < shown.indexOf(QLatin1String(b));
        };
        // The three names belong to verified entries and so share one group. Their positions can
        // be compared even though shownItems lists one group after another.
        QVERIFY(before("PxPopular", "PxTool2"));
        // Equal downloads: natural order of the names.
        QVERIFY(before("PxTool2", "PxTool10"));
    }

    void sortModeSwitches()
    {
        QSignalSpy resets(model.get(), &QAbstractItemModel::modelReset);
        QCOMPARE(proxy->sortMode(), TLTranslationComponentProxyModel::Relevance);
        // Grouped: every top row is one of the six groups (empty groups are hidden).
        const auto grouped = [this] {
            if (proxy->rowCount() < 3 || proxy->rowCount() > 6)
                return false;
            for (int row = 0; row < proxy->rowCount(); ++row)
                if (proxy->rowCount(proxy->index(row, 0)) == 0)
                    return false;
            return true;
        };
        proxy->updateSortMode(TLTranslationComponentProxyModel::Alphabetical);
        QCOMPARE(resets.count(), 1);
        QVERIFY(grouped());
        proxy->updateSortMode(TLTranslationComponentProxyModel::Popularity);
        // Alphabetical and popularity order use the same grouped tree, so switching between them
        // sorts without resetting the model. Going to or from relevance changes between flat and
        // grouped and does reset it.
        QCOMPARE(resets.count(), 1);
        QVERIFY(grouped());
        proxy->updateSortMode(TLTranslationComponentProxyModel::Relevance);
        QCOMPARE(resets.count(), 2);
        QVERIFY(proxy->rowCount() > 6);
    }

    // A sort switch to or from relevance rebuilds the tree: the new items still follow the typed phrase,
    // and the relevance order comes back with its scores.
    void phraseSurvivesTreeRebuild()
    {
        proxy->setCompletionText(QStringLiteral("creator"));
        const QStringList relevance = shownItems(*proxy);
        QVERIFY(relevance.contains(QStringLiteral("Creator")));
        proxy->updateSortMode(TLTranslationComponentProxyModel::Alphabetical);
        QStringList alphabetical = shownItems(*proxy);
        QVERIFY(alphabetical.contains(QStringLiteral("Creator")));
        // The two modes order rows differently, so both lists are sorted before the comparison.
        // This works for phrases whose hits read the same in both modes; "csv" would not do, as
        // its official reader carries " [Reader]" in the flat list alone.
        QStringList sortedRelevance = relevance;
        sortedRelevance.sort();
        alphabetical.sort();
        QCOMPARE(alphabetical, sortedRelevance);
        proxy->updateSortMode(TLTranslationComponentProxyModel::Relevance);
        // Compared unsorted this time, so the order itself has to come back and not just the same
        // items.
        QCOMPARE(shownItems(*proxy), relevance);
        QVERIFY(proxy->itemTypeTrustCount(Transformer) > 0);
    }

    void flattenedRowCount()
    {
        // Alphabetical order gives a tree of groups and items, two levels deep, which the sums
        // below rely on.
        proxy->updateSortMode(TLTranslationComponentProxyModel::Alphabetical);
        const QModelIndex firstGroup = proxy->index(0, 0);
        const QModelIndex firstItem = proxy->index(0, 0, firstGroup);
        // Positions count from 1 and include group rows: the first group is 1 and its first item
        // 2.
        QCOMPARE(proxy->flattenedRowCount(firstItem), 2);
        int rows = 0;
        for (int group = 0; group < proxy->rowCount(); ++group)
            rows += 1 + proxy->rowCount(proxy->index(group, 0));
        QCOMPARE(proxy->flattenedRowCount(QModelIndex()), rows);
        const QModelIndex secondGroup = proxy->index(1, 0);
        // The first group and its n items take n + 1 positions, then come the second group's row
        // and its first item, hence n + 3. With 4 items in the first group that makes 7.
        QCOMPARE(proxy->flattenedRowCount(proxy->index(0, 0, secondGroup)), proxy->rowCount(firstGroup) + 3);
    }
};

ZYV_TEST_MAIN(TestComponentProxy)
#include "tst_componentproxy.moc"
