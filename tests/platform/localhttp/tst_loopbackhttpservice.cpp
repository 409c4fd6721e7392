// The local HTTP services' shared part, with a service that echoes what it was sent: how a request is
// framed (in pieces, with a body of its stated length), what is refused before it reaches the service, and
// the bounds on connections that never finish their header.
#include "localhttp/loopbackhttpservice.h"
#include "zyvtest.h"

#include <QHostAddress>
#include <QTcpSocket>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Answers "<method> <target> <body>" to every request; a refusal is "refused <why>"; a request without
// "x-allowed: yes" is refused at its header.
class EchoService : public LoopbackHttpService
{
public:
    explicit EchoService(const Limits& limits) : LoopbackHttpService(limits, nullptr) { }

    int responded = 0;

protected:
    QByteArray refusal(Refusal why) const override { return answer("refused " + QByteArray::number(int(why))); }
    std::optional<QByteArray> refuseHeader(const Request& head) const override
    {
        if (head.headers.value("x-allowed") != "yes")
            return answer("refused at the header");
        return std::nullopt;
    }
    void respond(QTcpSocket* socket, const Request& request) override
    {
        ++responded;
        send(socket, answer(request.method + ' ' + request.target + ' ' + request.body));
    }

private:
    static QByteArray answer(const QByteArray& body)
    {
        return "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n"
            + body;
    }
};

QByteArray header(const QByteArray& target, qint64 length, const QByteArray& extra = "x-allowed: yes\r\n")
{
    return "POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extra
        + "Content-Length: " + QByteArray::number(length) + "\r\n\r\n";
}

// Sends the pieces one after the other and gives the answer's body once the service closes.
QByteArray exchange(quint16 port, const QList<QByteArray>& pieces)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(10000))
        return "not connected";
    for (const QByteArray& piece : pieces) {
        socket.write(piece);
        socket.waitForBytesWritten(10000);
    }
    QByteArray answer;
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(10000))
        answer += socket.readAll();
    answer += socket.readAll();
    return answer.mid(answer.indexOf("\r\n\r\n") + 4);
}

// `count` connections that send `start` (perhaps nothing) and then wait; fewer when one cannot connect.
std::vector<std::unique_ptr<QTcpSocket>> openIdle(quint16 port, int count, const QByteArray& start)
{
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    for (int i = 0; i < count; ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QHostAddress::LocalHost, port);
        if (!socket->waitForConnected(10000))
            break;
        if (!start.isEmpty()) {
            socket->write(start);
            socket->waitForBytesWritten(10000);
        }
        sockets.push_back(std::move(socket));
    }
    return sockets;
}

} // namespace

class TestLoopbackHttpService : public QObject
{
    Q_OBJECT

private slots:
    // A request arrives whole or in pieces, split anywhere; its body is exactly its stated length.
    void framesRequestsSentInPieces_data()
    {
        QTest::addColumn<QList<QByteArray>>("pieces");
        const QByteArray whole = header("/a?b=1", 5) + "hello";
        QTest::newRow("at once") << QList<QByteArray>{whole};
        QTest::newRow("header split") << QList<QByteArray>{whole.left(10), whole.mid(10)};
        QTest::newRow("blank line split") << QList<QByteArray>{whole.left(whole.indexOf("\r\n\r\n") + 2),
                                                               whole.mid(whole.indexOf("\r\n\r\n") + 2)};
        QTest::newRow("body split") << QList<QByteArray>{whole.left(whole.size() - 3), whole.right(3)};
    }
    void framesRequestsSentInPieces()
    {
        QFETCH(QList<QByteArray>, pieces);
        EchoService service(LoopbackHttpService::Limits{});
        QVERIFY(service.listen());
        // The service answers on this thread's event loop: the client talks from another one.
        QByteArray answer;
        const quint16 port = service.port();
        std::thread client([&answer, port, pieces] { answer = exchange(port, pieces); });
        QTRY_VERIFY_WITH_TIMEOUT(service.responded == 1, 20000);
        client.join();
        QCOMPARE(answer, QByteArray("POST /a?b=1 hello"));
    }

    // What is refused before the service sees it, and why. Each request is a header alone, so that the
    // service has read all it was sent when it answers.
    void refusesBeforeTheService_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("header too large") << QByteArray(2052, 'x') << QByteArray("refused 0");
        QTest::newRow("request line") << QByteArray("GET /\r\n\r\n") << QByteArray("refused 1");
        QTest::newRow("length not a number") << header("/", 0).replace("Length: 0", "Length: ten")
                                             << QByteArray("refused 2");
        QTest::newRow("negative length") << header("/", -1) << QByteArray("refused 2");
        QTest::newRow("content too large") << header("/", 1001) << QByteArray("refused 3");
        QTest::newRow("header and content too large") << header("/", 1000) << QByteArray("refused 4");
        QTest::newRow("refused at the header") << header("/", 5, QByteArray()) << QByteArray("refused at the header");
    }
    void refusesBeforeTheService()
    {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, answer);
        LoopbackHttpService::Limits limits;
        limits.maxHeaderBytes = 2048;
        limits.maxContentBytes = 1000;
        limits.maxRequestBytes = 1050; // a header of about 80 bytes and a body of 1000 are more
        EchoService service(limits);
        QVERIFY(service.listen());
        QByteArray got;
        std::atomic<bool> done{false};
        const quint16 port = service.port();
        std::thread client([&got, &done, port, request] {
            got = exchange(port, {request});
            done = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(done, 20000);
        client.join();
        QCOMPARE(got, answer);
        QCOMPARE(service.responded, 0);
    }

    // Past the cap on connections, the oldest without its header is closed at once (the others stay until
    // their time limit).
    void closesTheOldestPastTheCap()
    {
        LoopbackHttpService::Limits limits;
        limits.maxConnections = 4;
        EchoService service(limits);
        QVERIFY(service.listen());
        const auto idle = openIdle(service.port(), 6, "GET / HTTP/1.1\r\n");
        QCOMPARE(idle.size(), std::size_t(6));
        QTRY_VERIFY_WITH_TIMEOUT(idle[0]->state() == QAbstractSocket::UnconnectedState
                                     && idle[1]->state() == QAbstractSocket::UnconnectedState,
                                 10000);
        for (int i = 2; i < 6; ++i)
            QCOMPARE(idle[std::size_t(i)]->state(), QAbstractSocket::ConnectedState);
    }

    // A connection that does not finish its header within the time limit is closed; a client that sends
    // its request is answered.
    void closesConnectionsLateWithTheirHeader()
    {
        LoopbackHttpService::Limits limits;
        limits.headerMilliseconds = 300;
        EchoService service(limits);
        QVERIFY(service.listen());
        // One that sends nothing, two that start a header.
        auto idle = openIdle(service.port(), 1, QByteArray());
        for (auto& started : openIdle(service.port(), 2, "GET / HTTP/1.1\r\n"))
            idle.push_back(std::move(started));
        QCOMPARE(idle.size(), std::size_t(3));
        QTRY_VERIFY_WITH_TIMEOUT(std::all_of(idle.cbegin(), idle.cend(),
                                             [](const auto& s) { return s->state() == QAbstractSocket::UnconnectedState; }),
                                 10000);
        QByteArray answer;
        std::atomic<bool> done{false};
        const quint16 port = service.port();
        std::thread client([&answer, &done, port] {
            answer = exchange(port, {header("/after", 2) + "ok"});
            done = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(done, 20000);
        client.join();
        QCOMPARE(answer, QByteArray("POST /after ok"));
    }
};

ZYV_TEST_MAIN(TestLoopbackHttpService)
#include "tst_loopbackhttpservice.moc"
