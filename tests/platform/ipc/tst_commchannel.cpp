#include "zyvtest.h"

#include "ipc/zyvcommclient.h"
#include "ipc/zyvcommframe.h"
#include "ipc/zyvcommrequesthandler.h"
#include "ipc/zyvcommserver.h"

#include <QMutex>
#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtEndian>

#include <atomic>
#include <memory>
#include <thread>

namespace {

// Answers "ECHO" with its arguments, "BYE" with a clean disconnect, AUTH with a greeting, else 1.
class RecordingHandler : public ZYVCommRequestHandler
{
public:
    int handleRequest(const char* request, QList<QByteArray>& arguments) override
    {
        {
            QMutexLocker lock(&mutex);
            words.append(QByteArray(request));
        }
        const QByteArray word = QByteArray(request).toUpper();
        if (word == "AUTH") {
            arguments = {QByteArrayLiteral("Successful authentication")};
            return 0;
        }
        if (word == "ECHO")
            return 0;
        if (word == "BYE")
            return CleanDisconnectResult;
        arguments.clear();
        return 1;
    }
    QByteArrayList seen()
    {
        QMutexLocker lock(&mutex);
        return words;
    }

    QMutex mutex;
    QByteArrayList words;
};

// A server serving one connection after the other on a thread of its own, as the debugger runs it.
struct ServingThread
{
    explicit ServingThread(QByteArray token = ZYVCommServer::newToken())
        : server(0, handler, std::move(token))
    {
        port = server.listen(1);
        thread = std::thread([this] {
            while (server.acceptConnection())
                while (server.handleRequest()) { }
        });
    }
    ~ServingThread()
    {
        server.close();
        thread.join();
    }

    RecordingHandler handler;
    ZYVCommServer server;
    int port = 0;
    std::thread thread;
};

QByteArray rawFrame(const QByteArray& payload)
{
    QByteArray out(4, '\0');
    qToBigEndian<quint32>(quint32(payload.size()), out.data());
    return out + payload;
}

// Sends bytes over a fresh connection; the reply frame's result, or nothing when the server closed the
// connection without one. `closed` tells whether the server closed the connection afterwards.
std::optional<qint32> sendRaw(int port, const QByteArray& bytes, bool* closed)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
    if (!socket.waitForConnected(5000))
        return std::nullopt;
    socket.write(bytes);
    socket.waitForBytesWritten(5000);
    QByteArray received;
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(5000))
        received += socket.readAll();
    received += socket.readAll();
    *closed = socket.state() != QAbstractSocket::ConnectedState;
    if (received.size() < 4)
        return std::nullopt;
    const auto reply = ZYVCommFrame::decodeReply(received.mid(4));
    if (!reply)
        return std::nullopt;
    return reply->result;
}

} // namespace

class TestCommChannel : public QObject
{
    Q_OBJECT

private slots:
    void requestsRoundTripAfterAuthentication()
    {
        ServingThread serving;
        QVERIFY(serving.port > 0);
        QCOMPARE(serving.server.token().size(), 32);
        ZYVCommClient client(serving.port, serving.server.token());
        QVERIFY(client.connect());
        QList<QByteArray> texts{QByteArrayLiteral("a b"), QByteArray(), QByteArray("\xc3\xa9\n", 3)};
        const QList<QByteArray> sent = texts;
        QCOMPARE(client.request(QByteArrayLiteral("echo"), texts), 0);
        QCOMPARE(texts, sent);
        texts.clear();
        QCOMPARE(client.request(QByteArrayLiteral("WHAT"), texts), 1);
        QVERIFY(texts.isEmpty());
        QCOMPARE(serving.handler.seen(), (QByteArrayList{"AUTH", "echo", "WHAT"}));
        // A clean disconnect delivers its reply, then the server waits for the next peer.
        QCOMPARE(client.request(QByteArrayLiteral("BYE"), texts), ZYVCommRequestHandler::CleanDisconnectResult);
        QCOMPARE(client.request(QByteArrayLiteral("ECHO"), texts), ZYVCommClient::kChannelDown);
        QVERIFY(!client.isConnected());
        ZYVCommClient again(serving.port, serving.server.token());
        QVERIFY(again.connect());
    }

    // Nothing reaches the handler before a request "AUTH" with the server's token; a refused peer gets
    // result 1 and loses the connection.
    void refusesPeersWithoutTheToken()
    {
        ServingThread serving;
        ZYVCommClient wrong(serving.port, QByteArrayLiteral("0123456789abcdef0123456789abcdef"));
        QVERIFY(!wrong.connect());
        QVERIFY(!wrong.isConnected());
        ZYVCommClient cut(serving.port, serving.server.token().left(31));
        QVERIFY(!cut.connect());

        bool closed = false;
        const auto unauthenticated = sendRaw(serving.port, ZYVCommFrame::encodeRequest("ECHO", {serving.server.token()}), &closed);
        QCOMPARE(unauthenticated, std::optional<qint32>(1));
        QVERIFY(closed);
        QVERIFY(serving.handler.seen().isEmpty());

        // The word is recognised in any letter case.
        const QByteArray lowerAuth = ZYVCommFrame::encodeRequest("auth", {serving.server.token()});
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(serving.port));
        QVERIFY(socket.waitForConnected(5000));
        socket.write(lowerAuth);
        QVERIFY(socket.waitForReadyRead(5000));
        QCOMPARE(serving.handler.seen(), QByteArrayList{"auth"});
    }

    void serverWithoutTokenServesNobody()
    {
        ServingThread serving{QByteArray()};
        QVERIFY(serving.port > 0);
        ZYVCommClient client(serving.port, QByteArrayLiteral("anything"));
        QVERIFY(!client.connect());
        QVERIFY(serving.handler.seen().isEmpty());
    }

    // Frames the server cannot trust close the connection before anything is allocated or served.
    void badFramesCloseTheConnection_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QByteArray hugeCount(4, '\0');
        qToBigEndian<quint32>(0x7fffffffu, hugeCount.data());
        QByteArray longText(8, '\0');
        qToBigEndian<quint32>(1u, longText.data());
        qToBigEndian<quint32>(1000u, longText.data() + 4);
        QByteArray oversized(4, '\0');
        qToBigEndian<quint32>(ZYVCommFrame::kMaxPayload + 1, oversized.data());
        QTest::newRow("length above the limit") << oversized;
        QTest::newRow("count past the end") << rawFrame(hugeCount);
        QTest::newRow("text past the end") << rawFrame(longText + "AUTH");
        QTest::newRow("empty list, no word") << rawFrame(QByteArray(4, '\0'));
        QTest::newRow("bytes left over") << rawFrame(ZYVCommFrame::encodeRequest("AUTH", {}).mid(4) + "x");
        QTest::newRow("cut short") << ZYVCommFrame::encodeRequest("AUTH", {"token"}).chopped(2);
    }
    void badFramesCloseTheConnection()
    {
        QFETCH(QByteArray, bytes);
        ServingThread serving;
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(serving.port));
        QVERIFY(socket.waitForConnected(5000));
        socket.write(bytes);
        QVERIFY(socket.waitForBytesWritten(5000));
        if (QByteArray(QTest::currentDataTag()) == "cut short")
            socket.disconnectFromHost(); // the rest never comes: the server sees the end
        else
            QVERIFY(socket.waitForDisconnected(5000));
        QVERIFY(serving.handler.seen().isEmpty());
        // The server goes on with the next peer.
        ZYVCommClient client(serving.port, serving.server.token());
        QVERIFY(client.connect());
    }

    void closeReleasesABlockedAccept()
    {
        RecordingHandler handler;
        ZYVCommServer server(0, handler, ZYVCommServer::newToken());
        QVERIFY(server.listen(1) > 0);
        std::atomic<int> accepted{-1};
        std::thread waiting([&] { accepted = server.acceptConnection() ? 1 : 0; });
        server.close();
        waiting.join();
        QCOMPARE(accepted.load(), 0);
        QCOMPARE(server.port(), 0);
        QVERIFY(!server.acceptConnection());
    }

    // A client that otherwise waits without limit for replies (the engine waiting for the user's choice)
    // still gives up on a peer that takes its connection and never answers "AUTH".
    void clientGivesUpOnASilentPeer()
    {
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        ZYVCommClient client(silent.serverPort(), ZYVCommServer::newToken(), 0);
        client.setHandshakeTimeLimit(200);
        std::atomic<int> connected{-1};
        std::thread connecting([&] { connected = client.connect() ? 1 : 0; });
        QTRY_COMPARE_WITH_TIMEOUT(connected.load(), 0, 10000);
        connecting.join();
        QVERIFY(!client.isConnected());
    }

    // The server's own handshake limit: a silent first peer is dropped, the peer behind it served.
    void serverDropsAPeerThatDoesNotAuthenticateInTime()
    {
        ServingThread serving;
        serving.server.setHandshakeTimeLimit(200);
        QTcpSocket silent;
        silent.connectToHost(QStringLiteral("127.0.0.1"), quint16(serving.port));
        QVERIFY(silent.waitForConnected(5000));
        ZYVCommClient client(serving.port, serving.server.token(), 10000);
        QVERIFY(client.connect());
        QTRY_COMPARE(silent.state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(serving.handler.seen(), QByteArrayList{"AUTH"});
    }

    void tokensDiffer() { QVERIFY(ZYVCommServer::newToken() != ZYVCommServer::newToken()); }

    void clientTalksOnlyToAPortItCanUse()
    {
        ZYVCommClient noPort(0, QByteArrayLiteral("t"));
        QVERIFY(!noPort.connect());
        ZYVCommClient noToken(1, QByteArray());
        QVERIFY(!noToken.connect());
        QList<QByteArray> texts{"x"};
        QCOMPARE(noPort.request("ECHO", texts), ZYVCommClient::kChannelDown);
        QVERIFY(texts.isEmpty());
    }
};

ZYV_TEST_MAIN(TestCommChannel)
#include "tst_commchannel.moc"
