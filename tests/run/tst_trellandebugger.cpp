#include "zyvtest.h"

#include "engine/ifeature.h"
#include "engine/zyvsession.h"
#include "ipc/zyvcommclient.h"
#include "ipc/zyvcommframe.h"
#include "ipc/zyvcommrequesthandler.h"
#include "ipc/zyvcommserver.h"
#include "run/qzyvbreakpointinsp.h"
#include "viewer/qzyvrecordinfoglwidget.h"
#include "run/qzyvselfsuspendiblethread.h"
#include "run/trellandebugger.h"

#include <QLayout>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QToolButton>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// The engine's own debug port as a script: it records the editor's requests and answers HITCOUNT and
// HITCOUNT_REPORT from a table.
class ScriptedEnginePort : public ZYVCommRequestHandler
{
public:
    explicit ScriptedEnginePort(const QByteArray& token) : server(0, *this, token)
    {
        port = server.listen(1);
        thread = std::thread([this] {
            while (server.acceptConnection())
                while (server.handleRequest()) {
                }
        });
    }
    ~ScriptedEnginePort() override
    {
        server.close();
        thread.join();
    }
    int handleRequest(const char* request, QList<QByteArray>& arguments) override
    {
        const QByteArray word = QByteArray(request).toUpper();
        std::lock_guard<std::mutex> lock(mutex);
        if (word == "AUTH")
            return 0;
        requests.append(word + (arguments.isEmpty() ? QByteArray() : ' ' + arguments.join(' ')));
        if (word == "HITCOUNT") {
            arguments = {QByteArray::number(hits.value(arguments.value(0)))};
            return 0;
        }
        if (word == "HITCOUNT_REPORT") {
            arguments.clear();
            for (auto it = hits.cbegin(); it != hits.cend(); ++it)
                arguments << it.key() << QByteArray::number(it.value());
            return 0;
        }
        return word == "MODE" ? 0 : 1;
    }
    QByteArrayList seen()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return requests;
    }

    ZYVCommServer server;
    int port = 0;
    std::thread thread;
    std::mutex mutex;
    QByteArrayList requests;
    QHash<QByteArray, int> hits;
};

// The engine's side of the editor's debugger channel.
struct ScriptedEngine
{
    explicit ScriptedEngine(const TrellanDebugger& debugger, QByteArray token = {})
        : client(debugger.port(), token.isEmpty() ? debugger.token() : token, 10000)
    {
    }
    int send(const QByteArray& word, QList<QByteArray>& texts) { return client.request(word, texts); }
    ZYVCommClient client;
};

} // namespace

class TestTrellanDebugger : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listensOnLoopbackWithAToken()
    {
        TrellanDebugger debugger;
        QVERIFY(debugger.port() > 0);
        QCOMPARE(debugger.token().size(), 32);
        QVERIFY(debugger.requestThread());
        const QByteArray first = debugger.token();
        debugger.renewToken();
        QVERIFY(debugger.token() != first);
        // The previous run's engine can no longer come in.
        ScriptedEngine stale(debugger, first);
        QVERIFY(!stale.client.connect());
        ScriptedEngine engine(debugger);
        QVERIFY(engine.client.connect());
    }

    void wrongTokenIsRefused()
    {
        TrellanDebugger debugger;
        ScriptedEngine engine(debugger, QByteArray(32, 'a'));
        QVERIFY(!engine.client.connect());
        QVERIFY(!engine.client.isConnected());
    }

    // Words are recognised in any letter case; replies as the protocol gives them.
    void requests_data()
    {
        QTest::addColumn<QByteArray>("word");
        QTest::addColumn<QList<QByteArray>>("arguments");
        QTest::addColumn<int>("result");
        QTest::addColumn<QList<QByteArray>>("reply");
        const QByteArray longId(300, 'x');
        QTest::newRow("auth again, lower case") << QByteArray("auth") << QList<QByteArray>{"me"} << 0
                                                << QList<QByteArray>{"Successful authentication of client me"};
        QTest::newRow("auth cut to 254") << QByteArray("Auth") << QList<QByteArray>{longId} << 0
                                         << QList<QByteArray>{("Successful authentication of client " + longId).left(254)};
        QTest::newRow("auth without identifier") << QByteArray("AUTH") << QList<QByteArray>{} << 1
                                                 << QList<QByteArray>{"Authentication requires a valid client identifier argument."};
        QTest::newRow("server port without argument") << QByteArray("server_port") << QList<QByteArray>{} << 0
                                                       << QList<QByteArray>{};
        QTest::newRow("server port nobody listens on") << QByteArray("SERVER_PORT") << QList<QByteArray>{"1"} << 1
                                                       << QList<QByteArray>{"1"};
        QTest::newRow("feature without arguments") << QByteArray("feature") << QList<QByteArray>{} << 1 << QList<QByteArray>{};
        QTest::newRow("unknown word") << QByteArray("HELLO") << QList<QByteArray>{"a"} << 1 << QList<QByteArray>{};
    }

    void requests()
    {
        QFETCH(QByteArray, word);
        QFETCH(QList<QByteArray>, arguments);
        QFETCH(int, result);
        QFETCH(QList<QByteArray>, reply);
        TrellanDebugger debugger;
        ScriptedEngine engine(debugger);
        QVERIFY(engine.client.connect());
        QCOMPARE(engine.send(word, arguments), result);
        QCOMPARE(arguments, reply);
    }

    // FEATURE with 1, 3, 4 and 5+ arguments: what stays from the previous request, and the wait for
    // the user's choice.
    void featureArguments()
    {
        QZYVBreakpointInspector inspector;
        TrellanDebugger debugger(&inspector);
        QSignalSpy notified(&inspector, &QZYVBreakpointInspector::sendDebuggingMessage_signal);
        ScriptedEngine engine(debugger);
        QVERIFY(engine.client.connect());
        QList<QByteArray> reply;
        std::atomic<int> result{-2};
        QStringList coordSysParameters;
        QString coordSys;

        auto sendFeature = [&](QList<QByteArray> texts) {
            result = -2;
            // Counted before the request goes out: the inspector may be told before this thread runs on.
            const int before = notified.count();
            std::thread sender([&, texts]() mutable { result = engine.send("FEATURE", texts); });
            // The request thread waits for the user: the inspector is told, the engine waits.
            QTRY_COMPARE_WITH_TIMEOUT(notified.count(), before + 1, 10000);
            QTRY_VERIFY_WITH_TIMEOUT(debugger.requestThread()->isSuspended(), 10000);
            QCOMPARE(result.load(), -2);
            coordSys = debugger.coordSysDef(&coordSysParameters);
            inspector.resumeVAZ();
            sender.join();
            QCOMPARE(result.load(), 0);
        };

        sendFeature({"f5", "side", "bp-1", "LL84", "UNITS=DEGREE", "DATUM=WGS84"});
        QCOMPARE(debugger.serializedFeature(), QStringLiteral("f5"));
        QCOMPARE(debugger.requestText(), QStringLiteral("side"));
        QCOMPARE(debugger.breakpointId(), QStringLiteral("bp-1"));
        QCOMPARE(coordSys, QStringLiteral("LL84"));
        QCOMPARE(coordSysParameters, (QStringList{"UNITS=DEGREE", "DATUM=WGS84"}));
        // The coordinate system is emptied once the request thread goes on.
        QCOMPARE(debugger.coordSysDef(), QString());

        sendFeature({"f1"});
        QCOMPARE(debugger.serializedFeature(), QStringLiteral("f1"));
        QCOMPARE(debugger.requestText(), QStringLiteral("side"));
        QCOMPARE(debugger.breakpointId(), QStringLiteral("bp-1"));
        QCOMPARE(coordSys, QString());

        sendFeature({"f3", "", "bp-3"});
        QCOMPARE(debugger.requestText(), QString());
        QCOMPARE(debugger.breakpointId(), QStringLiteral("bp-3"));
        QCOMPARE(coordSys, QString());

        sendFeature({"f4", "s4", "bp-4", "LL84"});
        QCOMPARE(debugger.breakpointId(), QStringLiteral("bp-4"));
        QCOMPARE(coordSys, QString());
    }

    // The editor connects back to the engine's port; a second SERVER_PORT replaces the connection;
    // during the run hit counts are asked of the engine, after DISC they come from the cache.
    void connectBackAndHitCounts()
    {
        QZYVBreakpointInspector inspector;
        TrellanDebugger debugger(&inspector);
        ScriptedEnginePort first(debugger.token());
        ScriptedEnginePort second(debugger.token());
        second.hits = {{"bp-1", 11}, {"bp-2", 0}};
        ScriptedEngine engine(debugger);
        QVERIFY(engine.client.connect());
        QList<QByteArray> texts{QByteArray::number(first.port)};
        QCOMPARE(engine.send("SERVER_PORT", texts), 0);
        ZYVCommClient* firstConnection = debugger.connection();
        QVERIFY(firstConnection);
        QTRY_VERIFY(inspector.isReady());
        texts = {QByteArray::number(second.port)};
        QCOMPARE(engine.send("Server_Port", texts), 0);
        QVERIFY(debugger.connection());
        QCOMPARE(debugger.hitCount(QStringLiteral("bp-1")), 11);
        QCOMPARE(second.seen(), QByteArrayList{"HITCOUNT bp-1"});
        QVERIFY(first.seen().isEmpty());

        texts.clear();
        QCOMPARE(engine.send("disc", texts), ZYVCommRequestHandler::CleanDisconnectResult);
        QCOMPARE(texts, QList<QByteArray>{"Successful disconnection"});
        QVERIFY(!debugger.connection());
        QTRY_VERIFY(!inspector.isReady());
        QCOMPARE(second.seen().last(), QByteArray("HITCOUNT_REPORT"));
        second.hits.clear();
        QCOMPARE(debugger.hitCount(QStringLiteral("bp-1")), 11);
        QCOMPARE(debugger.hitCount(QStringLiteral("bp-2")), 0);
        QCOMPARE(debugger.hitCount(QStringLiteral("never-hit")), 0);
        QCOMPARE(debugger.cachedHitCounts(), 2);
        // The end of the run reported again by the controller finds nothing more to do.
        debugger.onTranslationDone();
        QCOMPARE(debugger.cachedHitCounts(), 2);
    }

    // The debugger listens only for a run: the end of a run closes the listener (nobody gets in between
    // runs), the next run listens on a fresh port with a fresh token, and the hit counts stay meanwhile.
    void listensOnlyWhileARunMayUseIt()
    {
        QZYVBreakpointInspector inspector;
        TrellanDebugger debugger(&inspector);
        const int firstPort = debugger.port();
        const QByteArray firstToken = debugger.token();
        QVERIFY(firstPort > 0);
        QCOMPARE(debugger.listen(), firstPort); // an open listener is kept
        debugger.setHitCount(QStringLiteral("bp-1"), 4);
        debugger.onTranslationDone();
        QCOMPARE(debugger.port(), 0);
        QVERIFY(debugger.token().isEmpty());
        ZYVCommClient between(firstPort, firstToken, 2000);
        QVERIFY(!between.connect());
        QCOMPARE(debugger.hitCount(QStringLiteral("bp-1")), 4);

        const int secondPort = debugger.listen();
        QVERIFY(secondPort > 0);
        QVERIFY(debugger.token() != firstToken);
        QVERIFY(debugger.requestThread());
        ScriptedEngine stale(debugger, firstToken);
        QVERIFY(!stale.client.connect());
        ScriptedEngine engine(debugger);
        QVERIFY(engine.client.connect());
        QList<QByteArray> texts;
        QCOMPARE(engine.send("DISC", texts), ZYVCommRequestHandler::CleanDisconnectResult);
        QTRY_COMPARE(debugger.port(), 0);
        QCOMPARE(debugger.hitCount(QStringLiteral("bp-1")), 4);
    }

    // A local peer that connects before the engine and then sends nothing, or only part of a request,
    // is dropped when its handshake time is up; the engine behind it is served.
    void silentPeerIsDroppedAndTheEngineServed_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("nothing") << QByteArray();
        QTest::newRow("half a length") << QByteArray("\0\0", 2);
        QTest::newRow("a request cut short") << ZYVCommFrame::encodeRequest("AUTH", {QByteArray(32, 'a')}).chopped(3);
    }
    void silentPeerIsDroppedAndTheEngineServed()
    {
        QFETCH(QByteArray, sent);
        TrellanDebugger debugger;
        debugger.setHandshakeTimeLimit(300); // a fraction of the default proves the same
        QTcpSocket silent;
        silent.connectToHost(QStringLiteral("127.0.0.1"), quint16(debugger.port()));
        QVERIFY(silent.waitForConnected(5000));
        if (!sent.isEmpty()) {
            silent.write(sent);
            QVERIFY(silent.waitForBytesWritten(5000));
        }
        // The engine waits at most its own handshake time, which outlasts the server's.
        ScriptedEngine engine(debugger);
        QVERIFY(engine.client.connect());
        QList<QByteArray> texts{"me"};
        QCOMPARE(engine.send("AUTH", texts), 0);
        QTRY_COMPARE(silent.state(), QAbstractSocket::UnconnectedState);
    }

    // Destroying the debugger while a FEATURE waits releases it and ends the request thread.
    void destroyWhileSuspended()
    {
        auto debugger = std::make_unique<TrellanDebugger>();
        ScriptedEngine engine(*debugger);
        QVERIFY(engine.client.connect());
        std::atomic<int> result{-2};
        std::thread sender([&] {
            QList<QByteArray> texts{"f"};
            result = engine.send("FEATURE", texts);
        });
        QTRY_VERIFY_WITH_TIMEOUT(debugger->requestThread()->isSuspended(), 10000);
        debugger.reset();
        sender.join();
        // The reply was sent, or the connection closed: either way the engine is not left waiting.
        QVERIFY(result.load() != -2);
    }

    // A release that comes right after the announcement is not lost.
    void resumeRightAfterTheAnnouncementIsKept()
    {
        QZYVSelfSuspendibleThread* thread = nullptr;
        std::atomic<bool> released{false};
        struct Parking : QZYVSelfSuspendibleThread
        {
            std::function<void()> announce;
            std::atomic<bool>* released = nullptr;
            void run() override
            {
                suspendAfter(announce);
                *released = true;
            }
        };
        Parking parking;
        thread = &parking;
        parking.released = &released;
        parking.announce = [thread] {
            // The GUI thread answers at once, before the wait has begun.
            std::thread([thread] { thread->resume(); }).detach();
        };
        parking.start();
        QTRY_VERIFY_WITH_TIMEOUT(released.load(), 10000);
        QVERIFY(parking.wait(10000));
    }

    // The inspector's buttons by state: not connected, connected and running, paused.
    void inspectorButtons()
    {
        zyv::v1_1::ZYVSession session(QStringLiteral("tst_trellandebugger"), {true});
        QZYVBreakpointInspector inspector(&session, nullptr);
        QVERIFY(!inspector.continueButton()->isEnabled());
        QVERIFY(!inspector.stopButton()->isEnabled());
        QCOMPARE(inspector.continueButton()->toolTip(), QStringLiteral("Continue with debugging"));
        TrellanDebugger debugger(&inspector);
        ScriptedEnginePort port(debugger.token());
        ScriptedEngine engine(debugger);
        QVERIFY(engine.client.connect());
        QList<QByteArray> texts{QByteArray::number(port.port)};
        QCOMPARE(engine.send("SERVER_PORT", texts), 0);
        QTRY_VERIFY(inspector.continueButton()->isEnabled());
        QVERIFY(inspector.stopButton()->isEnabled());
        QVERIFY(inspector.pauseButton()->isEnabled());
        QVERIFY(!inspector.stepButton()->isEnabled());
        QVERIFY(!inspector.stoppedAtBreakpoint());
        QCOMPARE(inspector.continueButton()->toolTip(), QStringLiteral("Continue to next breakpoint"));

        const QByteArray line = "{\"featureType\":\"roads\",\"attributes\":[{\"name\":\"id\",\"type\":\"int64\"}],\"geometry\":\"point\"}\n"
                                "{\"attributes\":{\"id\":\"7\"},\"geometry\":\"POINT (1 2)\"}\n";
        inspector.setData(QString::fromUtf8(line), QString(), QStringLiteral("LL84"), {});
        QVERIFY(inspector.stoppedAtBreakpoint());
        QVERIFY(inspector.stepButton()->isEnabled());
        QVERIFY(inspector.continueNoBreakButton()->isEnabled());
        QVERIFY(inspector.pauseButton()->isHidden());
        QVERIFY(inspector.displayedFeature());
        QCOMPARE(inspector.displayedFeature()->attributeValue(QStringLiteral("id")), QStringLiteral("7"));
        QCOMPARE(inspector.displayedFeature()->geometry(), QStringLiteral("POINT (1 2)"));
        QCOMPARE(inspector.displayedFeature()->coordSys(), QStringLiteral("LL84"));

        // Step clears the feature at once and tells the engine.
        inspector.setStep();
        QVERIFY(!inspector.displayedFeature());
        QVERIFY(!inspector.isPaused());
        QTRY_COMPARE(port.seen().last(), QByteArray("MODE STEP"));
        inspector.setContinueNoStop();
        QTRY_COMPARE(port.seen().last(), QByteArray("MODE NEVER_STOP"));
        inspector.setStop();
        QTRY_COMPARE(port.seen().last(), QByteArray("MODE STOP"));
    }

    // The record view exists while the dock is shown; hidden and shown again, a new view shows the same
    // feature.
    void recordViewFollowsTheDock()
    {
        zyv::v1_1::ZYVSession session(QStringLiteral("tst_trellandebugger"), {true});
        QZYVBreakpointInspector inspector(&session, nullptr);
        QVERIFY(!inspector.recordView());
        const QByteArray line = "{\"featureType\":\"roads\",\"attributes\":[{\"name\":\"id\",\"type\":\"int64\"}],\"geometry\":\"point\"}\n"
                                "{\"attributes\":{\"id\":\"9\"},\"geometry\":\"POINT (1 2)\"}\n";
        inspector.setData(QString::fromUtf8(line), QString(), QString(), {});
        inspector.onFeatureInspectorToggled(true);
        QPointer<QZYVRecordInfoGLWidget> first = inspector.recordView();
        QVERIFY(first);
        QCOMPARE(first->shownRow(), 0);
        QVERIFY(inspector.layout()->indexOf(first) >= 0);
        inspector.onFeatureInspectorToggled(false);
        QVERIFY(!first);
        QVERIFY(!inspector.recordView());
        QVERIFY(inspector.displayedFeature());
        inspector.onFeatureInspectorToggled(true);
        QZYVRecordInfoGLWidget* second = inspector.recordView();
        QVERIFY(second);
        QCOMPARE(second->shownRow(), 0);
        QCOMPARE(inspector.displayedFeature()->attributeValue(QStringLiteral("id")), QStringLiteral("9"));
    }

    // Continue with no engine hands the request to the run command once, even when that command
    // hands it straight back.
    void continueWithoutEngineRunsOnce()
    {
        QZYVBreakpointInspector inspector;
        int runs = 0;
        inspector.setRunWithBreakpoints([&] {
            ++runs;
            inspector.setContinue();
        });
        inspector.setContinue();
        QCOMPARE(runs, 1);
        QVERIFY(!inspector.isPaused());
    }
};

ZYV_TEST_MAIN(TestTrellanDebugger)
#include "tst_trellandebugger.moc"
