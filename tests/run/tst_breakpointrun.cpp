#include "zyvtest.h"

#include "engine/zyvkdqfeature.h"
#include "ipc/zyvenginedebugger.h"
#include "run/qzyvbreakpointinsp.h"
#include "run/trellandebugger.h"

#include <QSignalSpy>
#include <QTcpSocket>

#include <atomic>
#include <thread>

namespace {

// An engine run on a thread of its own: features 1..n cross link 1 (breakpoint "bp"), then link 2
// (no breakpoint). It records where it was let go and whether it was stopped.
struct DebuggedEngineRun
{
    DebuggedEngineRun(const TrellanDebugger& editor, QHash<QString, QString> settings, int features)
    {
        thread = std::thread([this, &editor, settings, features] {
            std::unique_ptr<ZYVDebugHook> hook =
                ZYVEngineDebugger::create(editor.port(), editor.token(), {{QStringLiteral("bp"), true, settings}}, {});
            if (!hook) {
                connected = false;
                done = true;
                return;
            }
            connected = true;
            for (const unsigned long long link : {1ull, 2ull}) {
                for (int i = 1; i <= features && !stopped; ++i) {
                    ZYVFeature feature;
                    feature.featureType = QStringLiteral("roads");
                    feature.set(QStringLiteral("id"), QString::number(i));
                    if (!hook->featureAtLink(link, link == 1 ? QStringLiteral("bp") : QString(), feature))
                        stopped = true;
                }
            }
            hook->finish();
            done = true;
        });
    }
    ~DebuggedEngineRun() { thread.join(); }

    std::thread thread;
    std::atomic<bool> connected{false};
    std::atomic<bool> stopped{false};
    std::atomic<bool> done{false};
};

// Where the run is paused: the feature's id and the breakpoint, from what the debugger holds.
QString pausedAt(const TrellanDebugger& debugger)
{
    ZYVKdqFeature feature;
    feature.deserialize(debugger.serializedFeature().toUtf8(), {});
    return debugger.breakpointId() + QLatin1Char(':') + feature.attributeValue(QStringLiteral("id"));
}

} // namespace

// The editor's debugger and inspector against the engine's end of the channel.
class TestBreakpointRun : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hitCountAboveTenPausesAtTheEleventh()
    {
        QZYVBreakpointInspector inspector;
        TrellanDebugger debugger(&inspector);
        QSignalSpy paused(&inspector, &QZYVBreakpointInspector::sendDebuggingMessage_signal);
        DebuggedEngineRun run(debugger, {{QStringLiteral("HITCOUNT"), QStringLiteral("HITCOUNT > 10")}}, 12);
        QTRY_COMPARE_WITH_TIMEOUT(paused.count(), 1, 10000);
        QCOMPARE(pausedAt(debugger), QStringLiteral("bp:11"));
        QTRY_VERIFY(inspector.isReady());
        inspector.setContinue();
        QTRY_COMPARE_WITH_TIMEOUT(paused.count(), 2, 10000);
        QCOMPARE(pausedAt(debugger), QStringLiteral("bp:12"));
        inspector.setContinue();
        QTRY_VERIFY_WITH_TIMEOUT(run.done.load(), 10000);
        QVERIFY(!run.stopped.load());
        // After the goodbye the hit counts come from the cache.
        QCOMPARE(debugger.hitCount(QStringLiteral("bp")), 12);
        QVERIFY(!inspector.isReady());
    }

    // Step goes on to the next link; Stop ends the run.
    void stepThenStop()
    {
        QZYVBreakpointInspector inspector;
        TrellanDebugger debugger(&inspector);
        QSignalSpy paused(&inspector, &QZYVBreakpointInspector::sendDebuggingMessage_signal);
        DebuggedEngineRun run(debugger, {{QStringLiteral("HITCOUNT"), QStringLiteral("HITCOUNT == 1")}}, 3);
        QTRY_COMPARE_WITH_TIMEOUT(paused.count(), 1, 10000);
        QCOMPARE(pausedAt(debugger), QStringLiteral("bp:1"));
        QTRY_VERIFY(inspector.isReady());
        inspector.setStep();
        QTRY_COMPARE_WITH_TIMEOUT(paused.count(), 2, 10000);
        // The next link's first feature: the rest of link 1 passed without a stop on the way.
        QCOMPARE(pausedAt(debugger), QStringLiteral(":1"));
        inspector.setStop();
        QTRY_VERIFY_WITH_TIMEOUT(run.done.load(), 10000);
        QVERIFY(run.stopped.load());
        QCOMPARE(paused.count(), 2);
    }

    // A local peer that takes the debugger's connection first and says nothing does not hold the run:
    // it is dropped when its handshake time is up, and the engine behind it pauses and goes on.
    void silentPeerBeforeTheEngine()
    {
        QZYVBreakpointInspector inspector;
        TrellanDebugger debugger(&inspector);
        debugger.setHandshakeTimeLimit(300);
        QTcpSocket silent;
        silent.connectToHost(QStringLiteral("127.0.0.1"), quint16(debugger.port()));
        QVERIFY(silent.waitForConnected(5000));
        QSignalSpy paused(&inspector, &QZYVBreakpointInspector::sendDebuggingMessage_signal);
        DebuggedEngineRun run(debugger, {}, 2);
        QTRY_COMPARE_WITH_TIMEOUT(paused.count(), 1, 20000);
        QVERIFY(run.connected.load());
        QTRY_VERIFY(inspector.isReady());
        inspector.setContinueNoStop();
        QTRY_VERIFY_WITH_TIMEOUT(run.done.load(), 10000);
        QVERIFY(!run.stopped.load());
    }

    // Continue ignoring breakpoints lets every later feature through.
    void continueIgnoringBreakpoints()
    {
        QZYVBreakpointInspector inspector;
        TrellanDebugger debugger(&inspector);
        QSignalSpy paused(&inspector, &QZYVBreakpointInspector::sendDebuggingMessage_signal);
        DebuggedEngineRun run(debugger, {}, 5);
        QTRY_COMPARE_WITH_TIMEOUT(paused.count(), 1, 10000);
        QTRY_VERIFY(inspector.isReady());
        inspector.setContinueNoStop();
        QTRY_VERIFY_WITH_TIMEOUT(run.done.load(), 10000);
        QCOMPARE(paused.count(), 1);
        QVERIFY(!run.stopped.load());
        QCOMPARE(debugger.hitCount(QStringLiteral("bp")), 1);
    }
};

ZYV_TEST_MAIN(TestBreakpointRun)
#include "tst_breakpointrun.moc"
