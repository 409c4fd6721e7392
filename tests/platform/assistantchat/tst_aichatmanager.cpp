/*
 * Drives the chat manager against a line-based JSON service played by the test itself on the
 * loopback address. The usual path is to store the service address in the shared settings, build
 * the chat, give it a token provider, call reconnect, and answer its hello with a welcome. After
 * that, lines pushed through the fake service must show up as status text, transcript entries,
 * signals or replies. The fake service lives on the test's own thread, so it accepts and reads
 * only while the event loop runs, which the QTRY macros see to. The last two tests turn to the
 * real service instead.
 */
#include "zyvsigninservices.h"
#include "zyvtest.h"

#include "assistantchat/izyvairesourcerequestcallbacks.h"
#include "assistantchat/qzyvaichatmanager.h"
#include "uicore/settingsmanager.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A service of the test's own: it welcomes the chat, then sends what the test gives it and keeps what the
// chat sends.
struct FakeService
{
    // Accepted sockets are children of the server, so they are closed and deleted with it when the
    // test function ends.
    QTcpServer server;
    // Holds the newest connection only: a reconnecting chat replaces it. It is null until the
    // event loop has delivered the first connection, so a test waits for it, or for a received
    // line, before it sends.
    QPointer<QTcpSocket> peer;
    // The objects in the order they came in, over all connections. The chat's hello takes index 0,
    // so after one user message the size is 2 and the message is at index 1.
    QList<QJsonObject> received;

    FakeService()
    {
        // No port is given, so the system picks a free one and tests cannot collide on a fixed
        // number. The url function is usable only after this call, as it reads the chosen port
        // back.
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this] {
            // The socket's own lambda has the socket as its context object, so it is disconnected
            // when that socket goes. It reads through the peer member, which at that time is the
            // newest connection.
            peer = server.nextPendingConnection();
            QObject::connect(peer, &QTcpSocket::readyRead, peer, [this] {
                // One readyRead may bring several lines or half of one. The loop takes the
                // complete lines and leaves a started one in the socket's buffer for the next
                // signal. A line that is no JSON object would be kept as an empty object and still
                // count in the size.
                while (peer->canReadLine())
                    received.append(QJsonDocument::fromJson(peer->readLine()).object());
            });
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()); }
    // Adds the newline that ends a message, so callers pass the bare line. A test that wants an
    // unfinished line has to write to the peer directly. The peer must not be null here.
    void send(const QByteArray& line) const { peer->write(line + '\n'); }
};

// Answers with fixed texts that differ for each function and argument, so the text that reaches
// the service tells which callback ran and with what. For example, mode 4 gives "json mode 4", and
// a resource type is repeated after "json of ".
struct Callbacks : IZYVAIResourceRequestCallbacks
{
    QString workspaceAsGraphViz(bool contextOnly) override { return contextOnly ? "digraph context {}" : "digraph all {}"; }
    QString workspaceAsJson(WorkspaceSaveMode mode) override { return QStringLiteral("json mode %1").arg(int(mode)); }
    ui::ai::comm::ZYVContextSummary workspaceAsSummary(bool) override
    {
        // One summary text and exactly one node, which answersRequests finds again as "two nodes"
        // and a nodes array of size 1. The text and the count differ on purpose of the check:
        // neither can be derived from the other.
        return {vxk::UString("two nodes"), {{vxk::UString("A"), vxk::UString("Transformer"), vxk::UString("x")}}};
    }
    QString workspaceAsJsonByResourceType(const QString& type) override { return "json of " + type; }
};

// The settings object is shared by the whole process, so an address stays in force for later tests
// until it is replaced. Each test that builds a chat therefore calls this first.
void useService(const QString& url)
{
    ui::core::SettingsManager::instance()->setValue(QStringLiteral("AIAssist/ServiceUrl"), url);
}

} // namespace

// The chat's side of the protocol against a service of the test's own and the real stand-in service.
class TestAIChatManager : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test function, so the isolation is in place before
    // any test writes a setting.
    void initTestCase() { zyvtest::isolateEnvironment(); }

    // Before a connection the panel says why it waits, and takes no input.
    void saysWhyItWaits_data()
    {
        // Each row lacks one thing. The first has an address but an empty token, the second a
        // token but no address, and the third has both, but its address is plain http to a host
        // other than this machine.
        QTest::addColumn<QString>("url");
        QTest::addColumn<QByteArray>("token");
        QTest::addColumn<QString>("status");
        QTest::newRow("signed out") << "http://127.0.0.1:1" << QByteArray() << "Sign in to use AI Assist.";
        QTest::newRow("no service") << QString() << QByteArray("t") << "No assistant service is set up";
        QTest::newRow("plain elsewhere") << "http://10.1.2.3:4000" << QByteArray("t") << "is not allowed";
    }

    void saysWhyItWaits()
    {
        // The status is compared straight after reconnect with no event loop in between, so these
        // three reasons have to be found within the call itself, before any network traffic.
        QFETCH(QString, url);
        QFETCH(QByteArray, token);
        QFETCH(QString, status);
        useService(url);
        QZYVAIChatManager chat;
        QWidget* panel = chat.topLevelWidget();
        // The provider holds its own copy of the row's token, so it does not depend on the local
        // variable.
        chat.setAccessTokenProvider([token] { return token; });
        chat.reconnect();
        // The rows give only the telling part of the text, hence contains. The next check then
        // ties the label in the panel to the full status text.
        QVERIFY2(chat.statusText().contains(status), qPrintable(chat.statusText()));
        QCOMPARE(panel->findChild<QLabel*>("AIChatStatus")->text(), chat.statusText());
        QVERIFY(!panel->findChild<QLineEdit*>("AIChatInput")->isEnabled());
        QVERIFY(!chat.isBusy());
    }

    // The rows cover text that does not parse, valid JSON that is not an object, and lines past
    // the size limit. In the last row the excess goes on for another 70000 bytes before the
    // newline, and all of it must still count as one bad line.
    void badLinesAreSkipped_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("not JSON") << QByteArray("this is not json");
        QTest::newRow("an array") << QByteArray("[1, 2]");
        QTest::newRow("over 1 MiB, in one piece") << QByteArray(QZYVAIChatManager::kMaxLineBytes + 10, 'x');
        QTest::newRow("over 1 MiB, then more of it")
            << QByteArray(QZYVAIChatManager::kMaxLineBytes + 10, 'x') + QByteArray(70000, '"');
    }

    // Once the service has taken the chat in, a line that is no message is reported in the transcript and
    // skipped: the messages after it are taken, and the chat stays connected and usable.
    void badLinesAreSkipped()
    {
        QFETCH(QByteArray, line);
        FakeService service;
        useService(service.url());
        QZYVAIChatManager chat;
        chat.topLevelWidget();
        chat.setAccessTokenProvider([] { return QByteArray("tok"); });
        chat.reconnect();
        // The hello must come unasked, before the service has said anything, and it carries the
        // provider's token.
        QTRY_VERIFY(!service.received.isEmpty());
        QCOMPARE(service.received.first().value("type").toString(), QStringLiteral("hello"));
        QCOMPARE(service.received.first().value("token").toString(), QStringLiteral("tok"));
        service.send("{\"type\": \"welcome\", \"user\": \"ann\"}");
        QTRY_VERIFY(chat.isConnected());
        // Puts the chat in the busy state, so that the wait below ends with the done message and
        // not at once.
        QVERIFY(chat.sendMessage("hi"));
        // Has to be registered before the line is sent. It also works as a check, because Qt Test
        // fails the function if the announced warning never appears.
        QTest::ignoreMessage(QtWarningMsg, "The assistant service sent a line that is not a message; skipped");
        service.send(line);
        service.send("{\"type\":\"reply\",\"text\":\"after the bad line\"}");
        service.send("{\"type\":\"done\"}");
        // The wait is longer than the default since more than 1 MiB has to pass through the socket
        // in the large rows.
        QTRY_VERIFY_WITH_TIMEOUT(!chat.isBusy(), 10000);
        QVERIFY(chat.isConnected());
        const QStringList transcript = chat.transcript();
        // The three entries are the user's "hi", the notice about the bad line and the reply. A
        // long line reported once per piece, or a remainder taken for a new line, would make it
        // more.
        QCOMPARE(transcript.size(), 3);
        QVERIFY2(transcript.at(1).contains("sent an invalid message; it was skipped"), qPrintable(transcript.at(1)));
        QVERIFY(transcript.at(2).contains("after the bad line"));
        QVERIFY(chat.sendMessage("again"));
        // Hello, "hi" and "again": the connection still carries messages from the chat after the
        // bad line.
        QTRY_COMPARE(service.received.size(), 3);
    }

    // With welcomeFirst false, the row's line is the first thing the chat hears, so the same junk
    // that badLinesAreSkipped survives must end the connection here. The "refused" row shows that
    // a well-formed error does so even after the welcome.
    void refusalsCloseTheConnection_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("welcomeFirst");
        QTest::addColumn<QString>("status");
        QTest::newRow("not JSON before the welcome") << QByteArray("this is not json") << false
                                                     << "The assistant service sent an invalid message.";
        QTest::newRow("over 1 MiB before the welcome") << QByteArray(QZYVAIChatManager::kMaxLineBytes + 10, 'x') << false
                                                       << "The assistant service sent an invalid message.";
        QTest::newRow("refused") << QByteArray("{\"type\": \"error\", \"message\": \"go away\"}") << true
                                 << "The assistant service refused: go away";
    }

    // A service that says something else than a welcome first, or refuses, loses the connection; Retry is
    // offered.
    void refusalsCloseTheConnection()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, welcomeFirst);
        QFETCH(QString, status);
        FakeService service;
        useService(service.url());
        QZYVAIChatManager chat;
        QWidget* panel = chat.topLevelWidget();
        chat.setAccessTokenProvider([] { return QByteArray("tok"); });
        chat.reconnect();
        // Waiting for the socket is enough here, as the test does not look at the hello.
        QTRY_VERIFY(service.peer);
        if (welcomeFirst) {
            service.send("{\"type\": \"welcome\"}");
            QTRY_VERIFY(chat.isConnected());
        }
        service.send(line);
        // The chat is busy while it connects, so asking for both conditions keeps a text shown
        // during the connecting from ending the wait early.
        QTRY_VERIFY(!chat.statusText().isEmpty() && !chat.isBusy());
        QCOMPARE(chat.statusText(), status);
        QVERIFY(!chat.isConnected());
        // The panel is never shown in this test, and a child of an unshown widget is not visible
        // in any case. isHidden tells instead whether the button itself was hidden.
        QVERIFY(!panel->findChild<QPushButton*>("AIChatRetry")->isHidden());
        // The closing reaches the service's end through the event loop, so it is polled. A socket
        // that is already deleted counts as closed too.
        QTRY_VERIFY(!service.peer || service.peer->state() != QAbstractSocket::ConnectedState);
    }

    // An answer that stalls half-way says so while it is awaited, is given up after the reply time-out,
    // and Retry sends the unanswered message again on a new connection.
    void stalledReplyTimesOutAndRetries()
    {
        FakeService service;
        useService(service.url());
        // Shortens the wait for this test. The value is kept in the shared settings, so it is
        // cleared again below.
        ui::core::SettingsManager::instance()->setValue(QStringLiteral("AIAssist/ReplyTimeout"), QStringLiteral("1"));
        QZYVAIChatManager chat;
        QWidget* panel = chat.topLevelWidget();
        chat.setAccessTokenProvider([] { return QByteArray("tok"); });
        chat.reconnect();
        QTRY_VERIFY(service.peer);
        service.send("{\"type\": \"welcome\"}");
        QTRY_VERIFY(chat.isConnected());
        QVERIFY(chat.sendMessage("are you there"));
        // Hello and the question have arrived, so the half reply that follows belongs to a
        // question under way.
        QTRY_COMPARE(service.received.size(), 2);
        // Written to the peer directly because send would end the line. Without a newline the chat
        // never has a whole message, and a part of a reply must not pass for an answer.
        service.peer->write("{\"type\":\"reply\",\"te");
        auto* status = panel->findChild<QLabel*>("AIChatStatus");
        QCOMPARE(status->text(), QStringLiteral("The assistant is answering…"));
        auto* retry = panel->findChild<QPushButton*>("AIChatRetry");
        QVERIFY(retry->isHidden());
        QTRY_VERIFY_WITH_TIMEOUT(!chat.isConnected(), 5000);
        QCOMPARE(chat.statusText(), QStringLiteral("The assistant did not answer in time."));
        QVERIFY(chat.transcript().last().contains("No answer came from the assistant."));
        QVERIFY(!retry->isHidden());
        // Cleared before the retry, so that the second attempt does not run under the short
        // time-out.
        ui::core::SettingsManager::instance()->setValue(QStringLiteral("AIAssist/ReplyTimeout"), QString());

        // Dropping the first connection's messages lets the indexes start anew: 0 is the second
        // hello and 1 the message sent again.
        service.received.clear();
        retry->click();
        QVERIFY(retry->isHidden());
        // This hello can only come over the new connection, so the peer now points at it and the
        // welcome below goes to the right socket.
        QTRY_VERIFY(!service.received.isEmpty());
        service.send("{\"type\": \"welcome\"}");
        // The test does not call sendMessage again. The second object is the unanswered message,
        // which the chat sends by itself once it is welcomed.
        QTRY_COMPARE(service.received.size(), 2);
        QCOMPARE(service.received.at(1).value("text").toString(), QStringLiteral("are you there"));
        service.send("{\"type\":\"reply\",\"text\":\"yes\"}");
        service.send("{\"type\":\"done\"}");
        QTRY_VERIFY(!chat.isBusy());
        QVERIFY(chat.transcript().last().contains("yes"));
        QVERIFY(status->isHidden());
    }

    // The transcript follows the newest reply.
    void transcriptScrollsToTheNewestReply()
    {
        FakeService service;
        useService(service.url());
        QZYVAIChatManager chat;
        QWidget* panel = chat.topLevelWidget();
        // A small panel that is really shown gets a layout, and twelve replies then take more
        // height than the view has.
        panel->resize(300, 300);
        panel->show();
        chat.setAccessTokenProvider([] { return QByteArray("tok"); });
        chat.reconnect();
        QTRY_VERIFY(service.peer);
        service.send("{\"type\": \"welcome\"}");
        QTRY_VERIFY(chat.isConnected());
        auto* view = panel->findChild<QTextBrowser*>("AIChatTranscript");
        // The replies come without a question from the user and without a done, and each still
        // makes one transcript entry.
        for (int i = 0; i < 12; ++i)
            service.send(QStringLiteral("{\"type\":\"reply\",\"text\":\"reply %1 with a few words to take up room\"}")
                             .arg(i)
                             .toUtf8());
        QTRY_COMPARE(chat.transcript().size(), 12);
        // Guards the next check: with nothing to scroll, value and maximum would both be 0 and
        // compare equal wherever the view stood.
        QVERIFY(view->verticalScrollBar()->maximum() > 0);
        QCOMPARE(view->verticalScrollBar()->value(), view->verticalScrollBar()->maximum());
    }

    // The signal is given as text made by the SIGNAL macro, the form that the string constructor
    // of QSignalSpy takes, so one test body can watch a different signal per row. Actions without
    // parameters expect an empty argument list.
    void actionsBecomeRequests_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("signal");
        QTest::addColumn<QVariantList>("arguments");
        QTest::newRow("transformer") << QByteArray("{\"type\":\"action\",\"action\":\"addTransformer\",\"name\":\"Tester\"}")
                                     << QByteArray(SIGNAL(addTransformer(QString))) << QVariantList{"Tester"};
        QTest::newRow("annotation") << QByteArray("{\"type\":\"action\",\"action\":\"addAnnotation\",\"text\":\"**hi**\"}")
                                    << QByteArray(SIGNAL(addAnnotationToCanvas(QString))) << QVariantList{"**hi**"};
        QTest::newRow("writer") << QByteArray("{\"type\":\"action\",\"action\":\"addReaderWriter\",\"format\":\"CSV\",\"reader\":false}")
                                << QByteArray(SIGNAL(addReaderWriter(QString, bool))) << QVariantList{"CSV", false};
        QTest::newRow("description") << QByteArray("{\"type\":\"action\",\"action\":\"addToDescription\",\"text\":\"d\"}")
                                     << QByteArray(SIGNAL(addToWorkspaceDescription(QString))) << QVariantList{"d"};
        QTest::newRow("select") << QByteArray("{\"type\":\"action\",\"action\":\"selectContext\"}")
                                << QByteArray(SIGNAL(selectAllContextObjects())) << QVariantList{};
        QTest::newRow("deselect") << QByteArray("{\"type\":\"action\",\"action\":\"deselectContext\"}")
                                  << QByteArray(SIGNAL(deselectAllContextObjects())) << QVariantList{};
        QTest::newRow("clear") << QByteArray("{\"type\":\"action\",\"action\":\"clearSelection\"}")
                               << QByteArray(SIGNAL(clearCanvasSelection())) << QVariantList{};
        QTest::newRow("options") << QByteArray("{\"type\":\"action\",\"action\":\"options\"}")
                                 << QByteArray(SIGNAL(openAIOptionsRequested())) << QVariantList{};
    }

    // Each action of the service becomes one request signal; an unknown one is ignored with a warning and
    // the connection stays.
    void actionsBecomeRequests()
    {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, signal);
        QFETCH(QVariantList, arguments);
        FakeService service;
        useService(service.url());
        QZYVAIChatManager chat;
        chat.setAccessTokenProvider([] { return QByteArray("tok"); });
        chat.reconnect();
        QTRY_VERIFY(service.peer);
        service.send("{\"type\": \"welcome\"}");
        QTRY_VERIFY(chat.isConnected());
        // Attached to the chat itself, so no panel is needed. It has to exist before the action
        // line is sent, or the signal would be missed.
        QSignalSpy spy(&chat, signal.constData());
        QTest::ignoreMessage(QtWarningMsg, "The assistant service asked for an unknown action \"format_disk\"; ignored");
        // Sent ahead of the row's action on the same connection. Lines are taken in order, so once
        // the spy has its signal, the unknown action has already been dealt with.
        service.send("{\"type\":\"action\",\"action\":\"format_disk\",\"path\":\"/\"}");
        service.send(line);
        QTRY_COMPARE(spy.count(), 1);
        // Compares the whole argument list. The "writer" row, for instance, needs "CSV" and then
        // false, not just the right signal.
        QCOMPARE(spy.first(), arguments);
        QVERIFY(chat.isConnected());
    }

    // Requests for the workspace are answered through the program's callbacks, and the user's messages go
    // out with the transcript following.
    void answersRequests()
    {
        FakeService service;
        useService(service.url());
        QZYVAIChatManager chat;
        Callbacks callbacks;
        chat.setResourceRequestCallbacks(&callbacks);
        chat.setAccessTokenProvider([] { return QByteArray("tok"); });
        chat.reconnect();
        // Connecting counts as busy from the moment reconnect returns.
        QVERIFY(chat.isBusy());
        QTRY_VERIFY(service.peer);
        service.send("{\"type\": \"welcome\"}");
        QTRY_VERIFY(chat.isConnected());
        QVERIFY(chat.sendMessage("describe it"));
        QVERIFY(chat.isBusy());
        // Four requests in one go, each leading to another answer: the context flag chooses the
        // context graph, a resource type goes to the callback for types, a mode number is passed
        // on as it is, and the summary brings nodes besides its text.
        service.send("{\"type\":\"request\",\"id\":1,\"resource\":\"graphviz\",\"aiContextOnly\":true}");
        service.send("{\"type\":\"request\",\"id\":2,\"resource\":\"json\",\"resourceType\":\"workspace://active_tab\"}");
        service.send("{\"type\":\"request\",\"id\":3,\"resource\":\"json\",\"mode\":4}");
        service.send("{\"type\":\"request\",\"id\":4,\"resource\":\"summary\"}");
        service.send("{\"type\":\"reply\",\"text\":\"Done, see [the docs](https://example.com).\"}");
        service.send("{\"type\":\"done\"}");
        QTRY_VERIFY(!chat.isBusy());
        // Hello, the user's message and four answers make six. The answers are read at indexes 2
        // to 5, so they have to go out in the order of the requests.
        QTRY_COMPARE(service.received.size(), 6);
        QCOMPARE(service.received.at(1).value("text").toString(), QStringLiteral("describe it"));
        QCOMPARE(service.received.at(2).value("text").toString(), QStringLiteral("digraph context {}"));
        QCOMPARE(service.received.at(3).value("text").toString(), QStringLiteral("json of workspace://active_tab"));
        QCOMPARE(service.received.at(4).value("text").toString(), QStringLiteral("json mode 4"));
        QCOMPARE(service.received.at(5).value("text").toString(), QStringLiteral("two nodes"));
        QCOMPARE(service.received.at(5).value("nodes").toArray().size(), 1);
        // The user's message and the reply. Requests for the workspace leave no trace in the
        // transcript.
        QCOMPARE(chat.transcript().size(), 2);
        QVERIFY(chat.transcript().last().contains("Done"));
    }

    // The real service checks the token at the account service: a made-up one is refused.
    void realServiceRefusesAMadeUpToken()
    {
        // The account service is started first, as the assistant service relies on it to check
        // tokens. Each start is checked at once, so a failure shows the helper's own error text
        // and not a later time-out.
        zyvtest::SignInServices services;
        QVERIFY2(services.startAccountService({}), qPrintable(services.error()));
        QVERIFY2(services.startAssistantService(), qPrintable(services.error()));
        useService(services.assistantUrl().toString());
        QZYVAIChatManager chat;
        chat.setAccessTokenProvider([] { return QByteArray("made-up"); });
        chat.reconnect();
        QTRY_VERIFY_WITH_TIMEOUT(chat.statusText().contains("refused"), 10000);
        // The part before the colon is the chat's wording, the same as in the "refused" row above;
        // the rest is the reason the service gave.
        QCOMPARE(chat.statusText(), QStringLiteral("The assistant service refused: the sign-in is not valid"));
        QVERIFY(!chat.isConnected());
    }

    // A rules file that cannot be used ends the service with 1, naming the file and the reason.
    void badRulesFile()
    {
        QTemporaryDir dir;
        const QString rules = dir.filePath("rules.json");
        QFile file(rules);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The group in the pattern is never closed, so the JSON is valid and only the regular
        // expression fails. That keeps the test apart from plain parse errors.
        file.write("{\"rules\": [{\"match\": \"(unclosed\", \"steps\": []}]}");
        // Closing writes out the buffer, so the service process finds the full text.
        file.close();
        QProcess service;
        service.start(zyvtest::binDir() + "/zyvassistantservice",
                      {"--rules", rules, "--account", "http://127.0.0.1:1", "--port-file", dir.filePath("port")});
        // False if the program does not start or is still running after 10 seconds, so a service
        // that accepted the rules and went on to serve fails here.
        QVERIFY(service.waitForFinished(10000));
        QCOMPARE(service.exitCode(), 1);
        const QString text = QString::fromUtf8(service.readAllStandardError());
        QVERIFY2(text.contains(rules) && text.contains("not a valid regular expression"), qPrintable(text));
    }
};

ZYV_TEST_MAIN(TestAIChatManager)
#include "tst_aichatmanager.moc"
