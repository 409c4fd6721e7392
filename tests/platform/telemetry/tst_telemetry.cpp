/*
 * Checks what telemetry writes and when. Events pass from a tracer's span to the shared sink,
 * which keeps the newest records in memory and appends each as a line of JSON to a file in the
 * folder named by ZYV_TEST_RECORD. Usage statistics have a session of their own but write to the
 * same file. Sessions, sink and counters are process-wide, so init() returns them to a blank state
 * before each row, and tests can then compare the complete file.
 */
#include "zyvtest.h"

#include "telemetry/qzyvtelemetrysession.h"
#include "telemetry/telemetrysink.h"
#include "telemetry/tracer.h"

#include <QFile>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

using namespace zyv::internal::_v0::telemetry;
namespace attr = zyv::internal::_v0::telemetry::event::attributes;

namespace {

// A file that cannot be opened gives an empty list, which usageStatistics() relies on to show that
// nothing was written. A line that is not valid JSON becomes an empty object and so fails the
// comparison instead of vanishing.
QList<QJsonObject> readLines(const QString& path)
{
    QList<QJsonObject> out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return out;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.isEmpty())
            out.append(QJsonDocument::fromJson(line).object());
    }
    return out;
}

// Builds a record as it is expected in the file. Whole objects are compared, so an extra field in
// a written record fails too, while the order of the keys does not matter.
QJsonObject line(const QString& span, const QString& event, const QJsonObject& attributes = {})
{
    return QJsonObject{{"span", span}, {"event", event}, {"attributes", attributes}};
}

} // namespace

class TestTelemetry : public QObject
{
    Q_OBJECT

    QTemporaryDir recordDir_;
    // Tests that need several looks at the file read it afresh each time through this path.
    QString file() const { return recordDir_.filePath(QStringLiteral("telemetry.jsonl")); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(recordDir_.isValid());
        qputenv("ZYV_TEST_RECORD", recordDir_.path().toLocal8Bit());
    }

    // Both sessions are ended before the clean-up, because ending one writes a closing record;
    // clearing first would leave that record for the next test. This also covers a test that
    // failed with its session still running.
    void init()
    {
        QZYVStopTelemetrySession();
        IZYVUsageStatsSession::endSession();
        TelemetrySink::instance().clearRecordedEvents();
        QFile::remove(file());
    }

    void eventsAreRecordedOnlyDuringTheSession()
    {
        QVERIFY(!QZYVTelemetrySessionActive());
        // Without a session startSpan() still returns a usable span; the event is dropped, and
        // addEvent() says so by returning false.
        QVERIFY(!getTracer()->startSpan(QStringLiteral("application"))->addEvent(QStringLiteral("early")));

        QZYVStartTelemetrySession();
        QZYVStartTelemetrySession(); // a second start changes nothing
        QVERIFY(QZYVTelemetrySessionActive());
        {
            // The span ends with this block, before the session does. The expected lines show that
            // its destruction writes no record.
            auto span = getTracer()->startSpan(QStringLiteral("application"));
            QVERIFY(span->addEvent(QStringLiteral("started"), {{"language", "en"}, {"monitor.count", 2}}));
        }
        QZYVStopTelemetrySession();
        QVERIFY(!getTracer()->startSpan(QStringLiteral("application"))->addEvent(QStringLiteral("late")));

        // "early" and "late" are missing here, and the doubled start has left a single
        // session_started.
        const QList<QJsonObject> expected{
            line("telemetry", "session_started"),
            line("application", "started", {{"language", "en"}, {"monitor.count", 2}}),
            line("telemetry", "session_stopped"),
        };
        QCOMPARE(readLines(file()), expected);

        const QList<TelemetryRecord> kept = TelemetrySink::instance().recordedEvents();
        // The sink's memory holds the same three records as the file, the session's own two
        // included.
        QCOMPARE(kept.size(), 3);
        QCOMPARE(kept.at(1).span, QStringLiteral("application"));
        QCOMPARE(kept.at(1).event, QStringLiteral("started"));
    }

    void attributeValues_data()
    {
        QTest::addColumn<AttributeValue>("value");
        QTest::addColumn<QJsonValue>("json");
        QTest::newRow("text") << AttributeValue(QStringLiteral("workspace")) << QJsonValue("workspace");
        // A string literal is a pointer, which C++ would also convert to bool; this row makes sure
        // it stays text.
        QTest::newRow("literal") << AttributeValue("Custom User Transformer") << QJsonValue("Custom User Transformer");
        // A null QString must become "" and not a JSON null.
        QTest::newRow("empty text stays text") << AttributeValue(QString()) << QJsonValue("");
        QTest::newRow("int") << AttributeValue(3) << QJsonValue(3);
        // 2 to the power of 40 is 1099511627776, which would not survive a detour through a 32-bit
        // int.
        QTest::newRow("64-bit") << AttributeValue(qint64(1) << 40) << QJsonValue(qint64(1) << 40);
        QTest::newRow("double") << AttributeValue(15.5) << QJsonValue(15.5);
        QTest::newRow("bool") << AttributeValue(true) << QJsonValue(true);
        QTest::newRow("json") << AttributeValue(QJsonObject{{"a", 1}}) << QJsonValue(QJsonObject{{"a", 1}});
        // Enumerators are recorded as their numbers, here 3 for StartView.
        QTest::newRow("component") << AttributeValue(ActionContextComponent::StartView) << QJsonValue(3);
        QTest::newRow("input") << AttributeValue(ActionContextInput(2)) << QJsonValue(2);
    }

    void attributeValues()
    {
        QFETCH(AttributeValue, value);
        QFETCH(QJsonValue, json);
        // The conversion is checked by itself first; the rest sends the same value through a span
        // and reads it back from the file's JSON text.
        QCOMPARE(value.toJson(), json);

        QZYVStartTelemetrySession();
        getTracer()->startSpan(QStringLiteral("document"))->addEvent(QStringLiteral("opened"), {{"key", value}});
        // The session is still running, so the last line is this event and not a session_stopped.
        QCOMPARE(readLines(file()).last().value("attributes").toObject().value("key"), json);
    }

    void spanAttributesAndEnd()
    {
        QZYVStartTelemetrySession();
        auto span = getTracer()->startSpan(
            QStringLiteral("examples"),
            {{attr::kActionContextComponent, ActionContextComponent::FileExamples}, {attr::kTab, "overview"}});
        // The event's own attributes win over the span's.
        QVERIFY(span->addEvent(QStringLiteral("item_viewed"), {{attr::kTab, "help"}, {attr::kItemName, "Demo"}}));
        // Affects later events only: item_viewed below has no query, while searched has one. The
        // "help" tab was limited to its one event, so searched shows the span's "overview" again.
        span->setAttribute(attr::kQuery, QStringLiteral("roads"));
        QVERIFY(span->addEvent(QStringLiteral("searched")));
        span->end();
        QVERIFY(span->isEnded());
        QVERIFY(!span->addEvent(QStringLiteral("cancelled")));

        const QList<QJsonObject> lines = readLines(file());
        // session_started and two events: neither end() nor the refused event after it adds a
        // line.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(
            lines.at(1),
            line("examples", "item_viewed", {{"action_context_component", 2}, {"tab", "help"}, {"item.name", "Demo"}}));
        QCOMPARE(
            lines.at(2),
            line("examples", "searched", {{"action_context_component", 2}, {"tab", "overview"}, {"query", "roads"}}));
    }

    void spansFromSeveralThreads()
    {
        QZYVStartTelemetrySession();
        QList<QThread*> threads;
        for (int t = 0; t < 4; ++t) {
            // The thread number is captured by value, since the loop variable changes while the
            // threads run.
            threads << QThread::create([t] {
                for (int i = 0; i < 100; ++i)
                    getTracer()
                        ->startSpan(QStringLiteral("worker"))
                        ->addEvent(QStringLiteral("e"), {{"t", t}, {"i", i}});
            });
            threads.last()->start();
        }
        for (QThread* t : threads) {
            QVERIFY(t->wait(30000));
            delete t;
        }
        const QList<QJsonObject> lines = readLines(file());
        // One session_started plus 4 times 100 events. A line garbled by two threads writing at
        // once would fail the checks below.
        QCOMPARE(lines.size(), 401);
        // The threads may interleave freely, but each one's own events must stay in order. next[t]
        // holds the number expected next: the first record of thread 2 must have i = 0, which
        // raises next[2] to 1.
        QList<int> next(4, 0);
        for (const QJsonObject& l : lines.mid(1)) {
            const QJsonObject a = l.value("attributes").toObject();
            const int t = a.value("t").toInt();
            QCOMPARE(a.value("i").toInt(), next[t]++);
        }
    }

    void memoryKeepsOnlyTheNewest()
    {
        QZYVStartTelemetrySession();
        auto span = getTracer()->startSpan(QStringLiteral("many"));
        // With session_started this makes kKeptRecords + 11 records, so the oldest 11 have to go:
        // session_started and events 0 to 9.
        for (int i = 0; i < TelemetrySink::kKeptRecords + 10; ++i)
            span->addEvent(QString::number(i));
        const QList<TelemetryRecord> kept = TelemetrySink::instance().recordedEvents();
        QCOMPARE(kept.size(), TelemetrySink::kKeptRecords);
        // Numbering starts at 0, so the last of kKeptRecords + 10 events is kKeptRecords + 9.
        QCOMPARE(kept.last().event, QString::number(TelemetrySink::kKeptRecords + 9));
    }

    void usageStatistics()
    {
        QZYVUsageStatsOptions declined;
        // With recording declined no session starts, and the static calls below must do nothing,
        // without the caller having to ask first.
        declined.recordingAllowed = false;
        QZYVStartUsageStatsSession(&declined);
        QVERIFY(!IZYVUsageStatsSession::activeSession());
        IZYVUsageStatsSession::incrementCounter(QStringLiteral("ignored"));
        IZYVUsageStatsSession::logQuickSearch("id", 1, 0, {}, {}, {}, {}, 0, "DialogHidden", {}, 0);
        QVERIFY(readLines(file()).isEmpty());

        // Null options count as permission to record.
        QZYVStartUsageStatsSession(nullptr);
        QVERIFY(IZYVUsageStatsSession::activeSession());
        QVERIFY(!IZYVUsageStatsSession::startSession()); // already active
        IZYVUsageStatsSession::incrementCounter(QStringLiteral("transformer_added"));
        IZYVUsageStatsSession::incrementCounter(QStringLiteral("transformer_added"), 2);
        // 1 from the default step plus 2. The refused second start in between has not disturbed
        // the session.
        QCOMPARE(IZYVUsageStatsSession::counter(QStringLiteral("transformer_added")), 3);
        // The start time is larger than 32 bits hold, which is why it is read back with
        // toInteger() further down.
        IZYVUsageStatsSession::logQuickSearch("9d1c", 3, 1700000000000, {"road", "buffer"},
                                              {{"Verified", "verification"}, {"Transformers", "category"}}, "Bufferer",
                                              "Transformer", 3, "ItemSelected", "Relevance", 12);
        IZYVUsageStatsSession::endSession();
        QVERIFY(!IZYVUsageStatsSession::activeSession());
        // Ending the session writes the totals and then drops them, so a later session would count
        // from zero.
        QCOMPARE(IZYVUsageStatsSession::counter(QStringLiteral("transformer_added")), 0);

        const QList<QJsonObject> lines = readLines(file());
        // The start, the search and the end. Counting writes no line of its own; the totals appear
        // only in the closing record.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0),
                 line("usage_stats", "session_started", {{"machine_id", IZYVUsageStatsSession::machineUuid()}}));
        const QJsonObject search = lines.at(1).value("attributes").toObject();
        QCOMPARE(lines.at(1).value("event").toString(), QStringLiteral("quick_search"));
        QCOMPARE(search.value("search_words"), QJsonValue(QJsonArray{"road", "buffer"}));
        QCOMPARE(search.value("tags"),
                 QJsonValue(QJsonObject{{"Verified", "verification"}, {"Transformers", "category"}}));
        QCOMPARE(search.value("selected_row").toInt(), 3);
        QCOMPARE(search.value("start_time").toInteger(), 1700000000000);
        QCOMPARE(search.value("end_action").toString(), QStringLiteral("ItemSelected"));
        // quick_search was not counted by the test: logging the search raises that counter itself.
        QCOMPARE(lines.at(2),
                 line("usage_stats", "session_ended",
                      {{"counters", QJsonObject{{"transformer_added", 3}, {"quick_search", 1}}}}));
    }

    void machineIdentifier()
    {
        const QString id = IZYVUsageStatsSession::machineUuid();
        // fromString() gives a null UUID for text it cannot parse, so this checks the format as
        // well.
        QVERIFY(!QUuid::fromString(id).isNull());
        QCOMPARE(IZYVUsageStatsSession::machineUuid(), id);
        // The system's own identifier must not show through in the one that is recorded. It can be
        // empty on some systems, and since every string contains the empty one, the check would
        // then fail for no reason.
        const QByteArray raw = QSysInfo::machineUniqueId();
        if (!raw.isEmpty())
            QVERIFY(!id.contains(QString::fromLatin1(raw)));
    }
};

ZYV_TEST_MAIN(TestTelemetry)
#include "tst_telemetry.moc"
