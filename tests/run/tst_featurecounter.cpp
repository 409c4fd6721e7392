/*
 * Feeds a feature counter with reports, each a set of text keys with counts, and checks what comes
 * out: running totals per key, the labels shown on workspace objects, the loop's iteration number
 * and logged errors. Reports reach the counter in three ways: framed over a local socket, by a
 * direct call on the test's own thread, and from a second thread. Totals only grow until they are
 * cleared, whereas a label inside a loop may restart, so the tests compare the two separately.
 * Most tests share a small workspace with one loop, whose object ids are filled into the report
 * keys at run time.
 */
#include "zyvtest.h"

#include "log/qzyvlogmanager.h"
#include "log/qzyvlogmessage.h"
#include "run/tlfeaturecounter.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tldocappnotifier.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tlobjpropsrecord.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"

#include <QDataStream>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QThread>
#include <QtEndian>

#include <atomic>

namespace {

// Builds one message as the channel expects it: a 4-byte big-endian length, then the hash as
// QDataStream writes it. The length covers the body alone, not its own 4 bytes.
QByteArray countReport(const QHash<QByteArray, quint64>& counts)
{
    QByteArray body;
    QDataStream out(&body, QIODevice::WriteOnly);
    // The stream writes straight into body, so the size may only be read after this line.
    out << counts;
    QByteArray message(4, '\0');
    qToBigEndian<quint32>(quint32(body.size()), message.data());
    return message + body;
}

// A loop L holding the transformers A and B and the link A → B, and C outside it fed by B; the counter
// reports into this workspace.
struct CounterLoopFixture
{
    // Links run from a transformer's first output to another's first input. The link to C is left
    // out of the loop's contents, which makes it the control case for loop resets.
    CounterLoopFixture()
    {
        TLDoc* doc = superDoc.mainDocument();
        loop = doc->addLoop(QStringLiteral("L"), QRectF(-100, 100, 1000, 400));
        a = doc->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("A"), QPointF(0, 0));
        b = doc->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("B"), QPointF(200, 0));
        c = doc->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("C"), QPointF(1400, 0));
        link = doc->addFeatureLink(a->outputs().first()->id(), b->inputs().first()->id());
        out = doc->addFeatureLink(b->outputs().first()->id(), c->inputs().first()->id());
        loop->addToContents({a->id(), b->id(), link->id()});
        // The lambda holds this fixture's address, so the fixture must stay where it was built and
        // not be copied or moved.
        counter.setDocumentSource([this] { return &superDoc; });
        // Puts the loop at iteration 0, the value expected by rows that never report an iteration.
        counter.clearAllLoopIterationCounts();
    }

    // Reads the count through the object's property record, so the tests see the text the object
    // publishes and not the counter's own total. An object with no count yields an empty string,
    // not "0".
    QString label(const TLObject* object) const
    {
        TLObjPropsRecord record;
        object->fillInObjectInfo(&record);
        return record.property(TLObjProps::FeatureCountLabelProperty).toString();
    }

    // "%link", "%loop" and "%out" in a key stand for those objects' ids.
    QByteArray key(QString text) const
    {
        // Ids exist only once the fixture is built, while the data rows are written before that,
        // hence the placeholders.
        text.replace(QLatin1String("%link"), QString::number(link->id()));
        text.replace(QLatin1String("%loop"), QString::number(loop->id()));
        text.replace(QLatin1String("%out"), QString::number(out->id()));
        return text.toUtf8();
    }

    TLSuperDoc superDoc;
    TLLoopNode* loop = nullptr;
    TLTransformerNode* a = nullptr;
    TLTransformerNode* b = nullptr;
    TLTransformerNode* c = nullptr;
    TLFeatLink* link = nullptr;
    TLFeatLink* out = nullptr;
    // Declared last and so destroyed first, while the workspace its document source points to
    // still exists.
    TLFeatureCounter counter;
};

} // namespace

// Qt Test runs the private slots as tests, and reports_data supplies the rows for reports. Each
// test makes its own counter, so no totals carry over from one to the next.
class TestFeatureCounter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Reports arrive over the counter's own channel and add up per key; a message that is no count
    // report changes nothing.
    void reportsArriveOverTheChannel()
    {
        TLFeatureCounter counter;
        // With no workspace behind it the counter must still add up totals.
        counter.setDocumentSource([] { return nullptr; });
        QCOMPARE(counter.fullServerName(), QString());
        QVERIFY(counter.start());
        const QString name = counter.fullServerName();
        QVERIFY(!name.isEmpty());
        QLocalSocket socket;
        socket.connectToServer(name);
        QVERIFY(socket.waitForConnected(5000));
        // The junk comes first: once both reports are counted it has been read and passed over.
        QByteArray junk(4, '\0');
        // The length is honest, 3 for three bytes, so the next message starts at the right place.
        // The body is too short even for the entry count that opens a streamed hash.
        qToBigEndian<quint32>(3, junk.data());
        socket.write(junk + "abc");
        socket.write(countReport({{"LINK -1 7", 3}, {"PORT -1 4", 3}, {"UnexpectedInput CSV::lakes", 2}}));
        socket.write(countReport({{"LINK -1 7", 4}}));
        QVERIFY(socket.waitForBytesWritten(5000));
        // Waiting runs the event loop, which lets the socket data be read. The count stops at 2
        // because the junk is not counted as a report.
        QTRY_COMPARE_WITH_TIMEOUT(counter.reportCount(), 2, 10000);
        QCOMPARE(counter.total("LINK -1 7"), 7ull);
        QCOMPARE(counter.total("PORT -1 4"), 3ull);
        QCOMPARE(counter.unexpectedInput().value(QStringLiteral("CSV::lakes")), qint64(2));
        counter.clearAll();
        QVERIFY(counter.isEmpty());
        QCOMPARE(counter.reportCount(), 0);
        QVERIFY(counter.updateDocument());
        counter.setUpdateDocument(false);
        QVERIFY(!counter.updateDocument());
    }

    void countKeys()
    {
        CounterLoopFixture f;
        QCOMPARE(TLFeatureCounter::countKey(f.link), f.key(QStringLiteral("LINK -1 %link")));
        QCOMPARE(TLFeatureCounter::countKey(f.a->outputs().first()),
                 QByteArray("PORT -1 ") + QByteArray::number(f.a->outputs().first()->id()));
        // A transformer has no count key of its own; only the 8-character prefix is fixed here.
        QCOMPARE(TLFeatureCounter::countKey(f.a).left(8), QByteArray("UNKNOWN "));
        TLSubDoc* sub = f.superDoc.createSubDocument(QStringLiteral("Custom"));
        TLTransformerNode* inner = sub->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("I"));
        // The middle number names the document: -1 for the main one, 0 for the only subdocument
        // made here.
        QCOMPARE(TLFeatureCounter::countKey(inner->outputs().first()),
                 QByteArray("PORT 0 ") + QByteArray::number(inner->outputs().first()->id()));
    }

    // Steps: "report KEY=VALUE[;KEY=VALUE…]" (one report), "perIteration off", "update off".
    void reports_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("labels"); // the label of the link A → B after each report
        // The loop's iteration number after the last step; total is likewise the final sum for the
        // link A → B.
        QTest::addColumn<int>("iteration");
        QTest::addColumn<quint64>("total");
        QTest::addColumn<bool>("error");

        const QString c = QStringLiteral("report LINK -1 %link=");
        QTest::newRow("5 then 3 adds up to 8") << QStringList{c + "5", c + "3"} << QStringList{"5", "8"} << 0 << 8ull << false;
        // The reset itself leaves the label at 8. The next report brings the total to 10, and the
        // label shows 10 - 8 = 2.
        QTest::newRow("a loop reset re-bases from the next report on")
            << QStringList{c + "5", c + "3", "report LOOPRESET -1 %loop=0", c + "2"} << QStringList{"5", "8", "8", "2"} << 0
            << 10ull << false;
        // There is no earlier iteration to close, so the label runs on from 4 to 5 even though the
        // number reported is 2.
        QTest::newRow("the first iteration only sets the count")
            << QStringList{c + "4", "report ITERATION -1 %loop=2", c + "1"} << QStringList{"4", "4", "5"} << 2 << 5ull
            << false;
        QTest::newRow("a later iteration re-bases")
            << QStringList{"report ITERATION -1 %loop=1", c + "4", "report ITERATION -1 %loop=2", c + "3"}
            << QStringList{"", "4", "4", "3"} << 2 << 7ull << false;
        QTest::newRow("the same iteration keeps counting")
            << QStringList{"report ITERATION -1 %loop=1", c + "4", "report ITERATION -1 %loop=1", c + "3"}
            << QStringList{"", "4", "4", "7"} << 1 << 7ull << false;
        QTest::newRow("per-iteration counts off: totals")
            << QStringList{"perIteration off", c + "5", "report LOOPRESET -1 %loop=0", c + "2"}
            << QStringList{"5", "5", "7"} << 0 << 7ull << false;
        // Three labels for four steps, since switching an option records none. The iteration stays
        // 0 because the reported 4 is not passed to the loop.
        QTest::newRow("update off: totals grow, the workspace stays")
            << QStringList{c + "5", "update off", c + "3", "report ITERATION -1 %loop=4"} << QStringList{"5", "5", "5"} << 0
            << 8ull << false;
        QTest::newRow("a link outside the loop keeps its total")
            << QStringList{"report LINK -1 %out=5;LINK -1 %link=5", "report LOOPRESET -1 %loop=0", "report LINK -1 %out=2;LINK -1 %link=2"}
            << QStringList{"5", "5", "2"} << 0 << 7ull << false;
        // The label follows the id in the third word, but the sum is kept under the whole key, so
        // the LINK total stays 0.
        QTest::newRow("any other three-word key counts")
            << QStringList{"report OTHER -1 %link=6"} << QStringList{"6"} << 0 << 0ull << false;
        // The first entry has an unknown loop id, the second a real id under a document number
        // that does not exist here.
        QTest::newRow("an unknown loop does nothing")
            << QStringList{"report ITERATION -1 999999=3;LOOPRESET 4 %loop=0", c + "1"} << QStringList{"", "1"} << 0 << 1ull
            << false;
        // The bad key does not stop the counter: the following report still gives 1.
        QTest::newRow("one word is an error") << QStringList{"report LINK=1", c + "1"} << QStringList{"", "1"} << 0 << 1ull << true;
        QTest::newRow("two words are an error") << QStringList{"report LINK -1=1"} << QStringList{""} << 0 << 0ull << true;
        QTest::newRow("four words are an error")
            << QStringList{"report LINK -1 %link 1=1"} << QStringList{""} << 0 << 0ull << true;
        QTest::newRow("UnexpectedInput alone is an error")
            << QStringList{"report UnexpectedInput=1"} << QStringList{""} << 0 << 0ull << true;
    }

    void reports()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, labels);
        QFETCH(int, iteration);
        QFETCH(quint64, total);
        QFETCH(bool, error);
        CounterLoopFixture f;
        QList<QZYVLogMessage> logged;
        QZYVLogManager* log = QZYVLogManager::instance();
        QVERIFY(log);
        // Connected before the first step so that errors logged during any report are collected.
        connect(log, &QZYVLogManager::messageLogged, this, [&](const QZYVLogMessage& m) { logged.append(m); });
        QStringList seen;
        for (const QString& step : std::as_const(steps)) {
            if (step == QLatin1String("perIteration off")) {
                f.counter.setPerIterationCounts(false);
            } else if (step == QLatin1String("update off")) {
                f.counter.setUpdateDocument(false);
            } else {
                TLFeatureCounter::Report report;
                // Skips the 7 characters of "report ", then takes each KEY=VALUE pair.
                for (const QString& entry : step.mid(7).split(QLatin1Char(';'))) {
                    const qsizetype eq = entry.lastIndexOf(QLatin1Char('='));
                    report.insert(f.key(entry.left(eq)), entry.mid(eq + 1).toULongLong());
                }
                f.counter.updateFeatureCount(report);
                // Read directly after the call, so the workspace must be up to date by the time
                // updateFeatureCount returns.
                seen.append(f.label(f.link));
            }
        }
        QCOMPARE(seen, labels);
        // The link leaving the loop is never re-based.
        if (f.counter.total(f.key(QStringLiteral("LINK -1 %out"))) > 0)
            QCOMPARE(f.label(f.out), QString::number(f.counter.total(f.key(QStringLiteral("LINK -1 %out")))));
        QCOMPARE(f.loop->currentIterationCount(), iteration);
        QCOMPARE(f.counter.total(f.key(QStringLiteral("LINK -1 %link"))), total);
        log->flush();
        // Text and level must both match, so unrelated log messages do not count as the error.
        const bool errorLogged = std::any_of(logged.cbegin(), logged.cend(), [](const QZYVLogMessage& m) {
            return m.text == QLatin1String("Error in feature counter.") && m.level == 7;
        });
        QCOMPARE(errorLogged, error);
        disconnect(log, nullptr, this, nullptr);
    }

    void unexpectedInputAddsUpByName()
    {
        CounterLoopFixture f;
        // The name is everything after the first space. The second key has three words, yet it is
        // filed as unexpected input and not as a count.
        f.counter.updateFeatureCount({{"UnexpectedInput Roads::Lines", 4}, {"UnexpectedInput Roads::Two Words", 1}});
        f.counter.updateFeatureCount({{"UnexpectedInput Roads::Lines", 3}});
        const QHash<QString, qint64> unexpected = f.counter.unexpectedInput();
        QCOMPARE(unexpected.value(QStringLiteral("Roads::Lines")), qint64(7));
        QCOMPARE(unexpected.value(QStringLiteral("Roads::Two Words")), qint64(1));
        QCOMPARE(unexpected.size(), 2);
    }

    // Clearing a transformer clears its output ports only; a cleared link counts again from 0.
    void clearCountsOfTransformersAndLinks()
    {
        CounterLoopFixture f;
        const QByteArray outPort = TLFeatureCounter::countKey(f.a->outputs().first());
        // This port belongs to B, at the far end of the link, so clearing A must leave its 5
        // alone.
        const QByteArray inPort = TLFeatureCounter::countKey(f.b->inputs().first());
        const QByteArray link = TLFeatureCounter::countKey(f.link);
        f.counter.updateFeatureCount({{outPort, 5}, {inPort, 5}, {link, 5}});
        f.counter.clearCount(f.a);
        QCOMPARE(f.counter.total(outPort), 0ull);
        QCOMPARE(f.counter.total(inPort), 5ull);
        f.counter.clearCounts({f.link});
        QCOMPARE(f.counter.total(link), 0ull);
        f.counter.updateFeatureCount({{link, 2}});
        QCOMPARE(f.label(f.link), QStringLiteral("2"));
        // Clearing the counter dropped this port's total to 0 but left its label; removing a label
        // is the document's job, as the next step shows.
        QCOMPARE(f.label(f.a->outputs().first()), QStringLiteral("5"));
        f.superDoc.mainDocument()->clearFeatureCounts({f.link->id()});
        QCOMPARE(f.label(f.link), QString());
    }

    // Reports from another thread reach the workspace on the GUI thread only, in no more updates than
    // there were reports, and the workspace ends with the last totals.
    void reportStormFromAThread()
    {
        CounterLoopFixture f;
        QSignalSpy updates(&f.counter, &TLFeatureCounter::documentUpdated);
        std::atomic<int> offThread{0};
        QThread* gui = QThread::currentThread();
        // A direct connection runs the slot on whichever thread emits the signal. A queued one
        // would always land on the GUI thread and hide a stray update.
        connect(f.superDoc.mainDocument()->appNotifier(), &TLDocAppNotifier::objectsModified, this,
                [&] {
                    if (QThread::currentThread() != gui)
                        ++offThread;
                },
                Qt::DirectConnection);
        // Keys are made before the thread starts, so the thread itself never touches workspace
        // objects.
        const QByteArray link = TLFeatureCounter::countKey(f.link);
        const QByteArray port = TLFeatureCounter::countKey(f.a->outputs().first());
        constexpr int kReports = 3000;
        QThread* sender = QThread::create([&] {
            for (int i = 0; i < kReports; ++i)
                f.counter.receiveReport({{link, 1}, {port, 2}});
        });
        sender->start();
        // The wait keeps the event loop turning, so updates can be handled while reports are still
        // coming in.
        QTRY_VERIFY_WITH_TIMEOUT(sender->isFinished(), 20000);
        delete sender;
        // The last update may come after the thread has ended, so the label is polled. The port's
        // count travels in the same reports, so 2 × 3000 = 6000 can then be compared at once.
        QTRY_COMPARE_WITH_TIMEOUT(f.label(f.link), QString::number(kReports), 20000);
        QCOMPARE(f.label(f.a->outputs().first()), QString::number(2 * kReports));
        QCOMPARE(f.counter.reportCount(), kReports);
        QVERIFY(updates.count() >= 1);
        QVERIFY(updates.count() <= kReports);
        QCOMPARE(offThread.load(), 0);
        disconnect(f.superDoc.mainDocument()->appNotifier(), nullptr, this, nullptr);
    }
};

ZYV_TEST_MAIN(TestFeatureCounter)
#include "tst_featurecounter.moc"
