#include "zyvtest.h"

#include "documentfixture.h"

#include "document/documentcontroller.h"
#include "document/documentuserexecutor.h"
#include "ipc/zyvcommclient.h"
#include "run/trellandebugger.h"
#include "widgets/qzyvunexpectedinputdlg.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"

using namespace docfixture;

namespace {

// The engine's side of a debugging run, answering every request with one text.
class HitCountChannel : public ZYVCommClient
{
public:
    // `answer`: the engine's reply texts to every request (identifier, count, ...).
    explicit HitCountChannel(QList<QByteArray> answer, QStringList* requests) : answer_(std::move(answer)), requests_(requests) { }
    int request(const QByteArray& word, QList<QByteArray>& texts) override
    {
        requests_->append(QString::fromLatin1(word));
        texts = answer_;
        return 0;
    }

private:
    QList<QByteArray> answer_;
    QStringList* requests_;
};

using UnexpectedCounts = QHash<QString, qint64>;
using UnexpectedReport = QHash<QString, QString>;

} // namespace

// The end of a run: run states for the caches, the unexpected-input report, the breakpoint state.
class TestRunEnd : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void runStates_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("discarded");
        QTest::addColumn<int>("state");
        QTest::newRow("success") << 0 << false << 4;
        QTest::newRow("failure") << 1 << false << 3;
        QTest::newRow("engine died") << 2 << true << 0;
        QTest::newRow("stopped, caches finalised") << 3 << false << 1;
        QTest::newRow("stopped, caches discarded") << 3 << true << 2;
        QTest::newRow("unknown status") << 7 << true << 4;
    }

    void runStates()
    {
        QFETCH(int, status);
        QFETCH(bool, discarded);
        QFETCH(int, state);
        QCOMPARE(int(DocumentController::runStateForExit(ui::ExitStatus(status), discarded)), state);
    }

    void unexpectedInput_data()
    {
        QTest::addColumn<UnexpectedCounts>("counts");
        QTest::addColumn<UnexpectedReport>("report");
        QTest::newRow("unknown names reported unchanged")
            << UnexpectedCounts{{QStringLiteral("CSV::rivers"), 3}, {QStringLiteral("lakes"), 1}}
            << UnexpectedReport{{QStringLiteral("CSV::rivers"), QStringLiteral("3")}, {QStringLiteral("lakes"), QStringLiteral("1")}};
        QTest::newRow("no features, no report") << UnexpectedCounts{{QStringLiteral("lakes"), 0}} << UnexpectedReport{};
        QTest::newRow("keyword and name of a feature type that runs")
            << UnexpectedCounts{{QStringLiteral("CSV::roads"), 7}} << UnexpectedReport{{QStringLiteral("CSV::roads"), QStringLiteral("7")}};
        QTest::newRow("bare name of a reader feature type")
            << UnexpectedCounts{{QStringLiteral("roads"), 2}} << UnexpectedReport{{QStringLiteral("roads"), QStringLiteral("2")}};
        QTest::newRow("a disabled feature type is not reported")
            << UnexpectedCounts{{QStringLiteral("CSV::off"), 5}, {QStringLiteral("off"), 5}} << UnexpectedReport{};
    }

    void unexpectedInput()
    {
        QFETCH(UnexpectedCounts, counts);
        QFETCH(UnexpectedReport, report);
        Controlled c;
        TLMainDoc* main = c.doc->mainDocument();
        const QString keyword = main->addReader(QStringLiteral("CSV"), QStringLiteral("roads.csv"))->keyword();
        QCOMPARE(keyword, QStringLiteral("CSV"));
        main->addFeatureType(keyword, QStringLiteral("roads"));
        main->addFeatureType(keyword, QStringLiteral("off"))->setEnabled(false);
        QCOMPARE(DocumentController::unexpectedInputReport(counts, main), report);
    }

    void unexpectedInputDialogListsByName()
    {
        QZYVUnexpectedInputDlg dialog({{QStringLiteral("b"), QStringLiteral("2")}, {QStringLiteral("a"), QStringLiteral("10")}});
        QCOMPARE(dialog.rows(), (QList<QPair<QString, QString>>{{QStringLiteral("a"), QStringLiteral("10")},
                                                                  {QStringLiteral("b"), QStringLiteral("2")}}));
    }

    // A run that ends while paused: the hit mark and the breakpoint go before the end is reported, the
    // debugger fetches the final hit counts and drops its connection, the executor is deleted.
    void endWhilePaused()
    {
        Controlled c;
        Sample sample = buildSample(*c.doc);
        sample.link->addBreakpoint();
        const QString id = sample.link->breakpointId();
        QStringList requests;
        c.controller->setDebugger(std::make_unique<TrellanDebugger>(
            std::make_unique<HitCountChannel>(QList<QByteArray>{id.toLocal8Bit(), "12"}, &requests)));
        c.doc->setCurrentBreakpointId(id);
        sample.link->setBreakpointHit(true);
        QVERIFY(c.controller->isDebuggingPaused());
        auto* executor = new DocumentUserExecutor(c.doc.get(), {});
        executor->collectStatistics({});
        c.doc->setUserExecutor(executor);
        QPointer<DocumentExecutor> watch(executor);

        bool pausedAtEnd = true;
        bool hitAtEnd = true;
        QObject context;
        QObject::connect(c.controller.get(), &DocumentController::translationFinished, &context, [&] {
            pausedAtEnd = c.controller->isDebuggingPaused();
            hitAtEnd = sample.link->breakpointHit();
        });
        QSignalSpy finished(c.controller.get(), &DocumentController::translationFinished);
        c.controller->endTranslation(ui::ExitStatus::Stopped);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().value<ui::ExitStatus>(), ui::ExitStatus::Stopped);
        QVERIFY(!pausedAtEnd);
        QVERIFY(!hitAtEnd);
        QVERIFY(!c.doc->userExecutor());
        QVERIFY(watch.isNull());
        QVERIFY(c.controller->lastRunContent().contains(QLatin1String("\"transformer_count\":2")));
        QCOMPARE(requests, QStringList{QStringLiteral("HITCOUNT_REPORT")});
        QVERIFY(!c.controller->debugger()->connection());
        QCOMPARE(c.controller->breakpointHitcount(id), 12);
        QCOMPARE(c.controller->breakpointHitcount(QStringLiteral("other")), 0);
    }

    void resumeLeavesTheBreakpoint()
    {
        Controlled c;
        Sample sample = buildSample(*c.doc);
        sample.link->addBreakpoint();
        c.doc->setCurrentBreakpointId(sample.link->breakpointId());
        sample.link->setBreakpointHit(true);
        c.controller->resumeTranslationFromBreakpoint();
        QVERIFY(!c.controller->isDebuggingPaused());
        QVERIFY(!sample.link->breakpointHit());
        QCOMPARE(c.controller->breakpointHitcount(sample.link->breakpointId()), 0); // no debugger
    }
};

ZYV_TEST_MAIN(TestRunEnd)
#include "tst_runend.moc"
