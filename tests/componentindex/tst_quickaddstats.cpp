/*
 * Drives the quick-add statistics recorder as the popup would and checks the records that reach
 * the telemetry sink. A search opens with its first phrase, is updated by later phrases, and ends
 * through a selection, a closed dialog, scanning, browsing or an empty result. Ended searches wait
 * in the recorder until it is flushed or destroyed; open and invalidated ones are dropped. The
 * sink is shared by the whole process, so it is cleared before each test.
 */
#include "zyvtest.h"

#include "componentindex/tlquickaddstatsrecorder.h"
#include "telemetry/izyvusagestatssession.h"
#include "telemetry/telemetrysink.h"

#include <QJsonArray>
#include <QJsonObject>

using zyv::internal::_v0::telemetry::TelemetryRecord;
using zyv::internal::_v0::telemetry::TelemetrySink;

namespace {

// The quick-search records the usage-statistics session received, oldest first.
QList<QJsonObject> loggedSearches()
{
    // The sink may hold other events as well. Filtering by name lets the tests count searches
    // exactly.
    QList<QJsonObject> searches;
    for (const TelemetryRecord& record : TelemetrySink::instance().recordedEvents())
        if (record.event == QLatin1String("quick_search"))
            searches << record.attributes;
    return searches;
}

} // namespace

// What the usage statistics keep of each quick-add search and when they hand it on.
class TestQuickAddStats : public QObject
{
    Q_OBJECT

private slots:
    // A failure here stops the whole class, since without a session there would be no records to
    // compare.
    void initTestCase() { QVERIFY(IZYVUsageStatsSession::startSession()); }
    void init() { TelemetrySink::instance().clearRecordedEvents(); }

    void phraseThenChoice()
    {
        using Proxy = TLTranslationComponentProxyModel;
        {
            // The inner block ends the recorder's life before the records are read. No flush() is
            // called in this test, so the one record must be sent by the destructor.
            TLQuickAddStatsRecorder recorder;
            recorder.dialogShown();
            recorder.recordSearchPhrase(QStringLiteral("c"), 40, Proxy::Relevance, Official, {});
            const QString id = recorder.activeSearchId();
            QVERIFY(!id.isEmpty());
            // Another phrase while a search is open continues it under the same id and overwrites
            // its words and count. The record therefore shows "cr" and 12, with no trace of "c"
            // and 40.
            recorder.recordSearchPhrase(QStringLiteral("cr"), 12, Proxy::Relevance, Official, {});
            QCOMPARE(recorder.activeSearchId(), id);
            // Ends the search, which empties the active id. The hide that follows finds nothing
            // open, so the record keeps ItemSelected as its end.
            recorder.itemSelected(QStringLiteral("Creator"), TLQuickAddFilters(Official) | Transformer, 3);
            QVERIFY(recorder.activeSearchId().isEmpty());
            // A second end of the same search is ignored.
            recorder.dialogHidden();
            QVERIFY(loggedSearches().isEmpty()); // not sent before a flush
        }
        const QList<QJsonObject> searches = loggedSearches();
        QCOMPARE(searches.size(), 1);
        const QJsonObject search = searches.first();
        QCOMPARE(search.value("search_words").toArray(), QJsonArray{"cr"});
        QCOMPARE(search.value("end_action").toString(), QStringLiteral("ItemSelected"));
        QCOMPARE(search.value("selected_item").toString(), QStringLiteral("Creator"));
        QCOMPARE(search.value("selected_component_type").toString(), QStringLiteral("Transformer"));
        QCOMPARE(search.value("selected_row").toInt(), 3);
        QCOMPARE(search.value("sort_mode").toString(), QStringLiteral("Relevance"));
        QCOMPARE(search.value("result_count").toInt(), 12);
        // The tags come from the filters of the search, which were only Official. The selected
        // item's Transformer flag appears as its component type and adds no tag.
        QCOMPARE(search.value("tags").toObject(), (QJsonObject{{"Official", "verification"}}));
    }

    void endActions_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("endAction");
        QTest::newRow("closed") << "hidden" << "DialogHidden";
        QTest::newRow("scanning") << "scanning" << "UserScanning";
        QTest::newRow("browsing") << "browsing" << "UserBrowsing";
        QTest::newRow("nothing found") << "noresults" << "NoResults";
    }

    void endActions()
    {
        QFETCH(QString, how);
        QFETCH(QString, endAction);
        TLQuickAddStatsRecorder recorder;
        // A count of zero ends the search by itself. That row therefore has no branch below, while
        // the others start with 5 results and need a call to end them.
        recorder.recordSearchPhrase(QStringLiteral("zz"), how == QLatin1String("noresults") ? 0 : 5,
                                    TLTranslationComponentProxyModel::Alphabetical, NoFilters, {});
        if (how == QLatin1String("hidden"))
            recorder.dialogHidden();
        else if (how == QLatin1String("scanning"))
            recorder.userScanning();
        else if (how == QLatin1String("browsing"))
            recorder.userBrowsing();
        // Checked before the flush, because a flush would also drop a search that was still open
        // and hide the missing end.
        QVERIFY(recorder.activeSearchId().isEmpty());
        recorder.flush();
        const QList<QJsonObject> searches = loggedSearches();
        QCOMPARE(searches.size(), 1);
        QCOMPARE(searches.first().value("end_action").toString(), endAction);
        QCOMPARE(searches.first().value("sort_mode").toString(), QStringLiteral("Alphabetical"));
    }

    void wordsAndTags()
    {
        TLQuickAddStatsRecorder recorder;
        // Longer than the limit on a stored word: of the 300 letters, 255 are expected in the
        // record.
        const QString longWord(300, QLatin1Char('w'));
        recorder.recordSearchPhrase(QStringLiteral("  attribute   ") + longWord, 2,
                                    TLTranslationComponentProxyModel::Popularity,
                                    TLQuickAddFilters(Verified) | Community | Source,
                                    {QStringLiteral("Geometry"), QStringLiteral("Strings")});
        recorder.dialogHidden();
        recorder.flush();
        const QJsonObject search = loggedSearches().value(0);
        // The leading and repeated spaces produce no empty words; just the two real ones remain,
        // in typed order.
        QCOMPARE(search.value("search_words").toArray(), (QJsonArray{"attribute", QString(255, QLatin1Char('w'))}));
        // Each tag is stored with its kind: the two category names, the two trust filters, and
        // Source as an object type.
        QCOMPARE(search.value("tags").toObject(), (QJsonObject{{"Geometry", "category"},
                                                               {"Strings", "category"},
                                                               {"Verified", "verification"},
                                                               {"Community", "verification"},
                                                               {"Source", "object_type"}}));
    }

    // Open searches are dropped by a flush, and a dropped (invalidated) search is never sent.
    void openAndInvalidatedSearchesAreNotSent()
    {
        TLQuickAddStatsRecorder recorder;
        recorder.recordSearchPhrase(QStringLiteral("open"), 5, TLTranslationComponentProxyModel::Relevance, {}, {});
        // Nothing has ended this search, so the flush discards it instead of sending it with an
        // end made up for it.
        recorder.flush();
        QVERIFY(loggedSearches().isEmpty());
        recorder.recordSearchPhrase(QString(), 5, TLTranslationComponentProxyModel::Relevance, {}, {});
        recorder.recordSearchPhrase(QStringLiteral("custom"), 5, TLTranslationComponentProxyModel::Relevance, {}, {});
        recorder.invalidateActiveSearch();
        // Comes after the invalidation, so there is no search left for this selection to end, and
        // the flush has nothing to send.
        recorder.itemSelected(QStringLiteral("Mine"), Transformer, 1);
        recorder.flush();
        QVERIFY(loggedSearches().isEmpty());
    }

    void dialogInstanceCounts()
    {
        TLQuickAddStatsRecorder recorder;
        recorder.recordSearchPhrase(QStringLiteral("a"), 5, TLTranslationComponentProxyModel::Relevance, {}, {});
        recorder.dialogHidden();
        recorder.flush();
        // The first search supplies the starting number, since the test assumes no fixed value for
        // a counter that earlier recorders may have advanced.
        const int before = loggedSearches().value(0).value("dialog_instance_id").toInt();
        // Cleared so that the first record read below is the second search and not this one again.
        TelemetrySink::instance().clearRecordedEvents();
        recorder.dialogShown();
        recorder.dialogShown();
        recorder.recordSearchPhrase(QStringLiteral("b"), 5, TLTranslationComponentProxyModel::Relevance, {}, {});
        recorder.dialogHidden();
        recorder.flush();
        // Two shows raise the number by two although only one search was made, so it counts
        // openings of the dialog and not searches.
        QCOMPARE(loggedSearches().value(0).value("dialog_instance_id").toInt(), before + 2);
    }
};

ZYV_TEST_MAIN(TestQuickAddStats)
#include "tst_quickaddstats.moc"
