// The local server against what any local user can send it: connections that never finish their header,
// more connections than it has descriptors, and names that read otherwise than they are.
#include "server/corvixname.h"
#include "server/restclient.h"
#include "zyvcorvixserver.h"
#include "zyvtest.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QHostAddress>
#include <QTcpSocket>

#include <atomic>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using corvix_rest_api::RestClient;

namespace {

// Connections to the server opened and held by a thread of their own, each sending the start of a header
// it never finishes (or nothing). The flood stops by itself after `count` connections or 30 s.
class Flood
{
public:
    Flood(quint16 port, int count, int headerBytes) : port_(port), count_(count), headerBytes_(headerBytes) { }
    ~Flood()
    {
        stop();
        for (int fd : fds_)
            ::close(fd);
    }

    void start()
    {
        thread_ = std::thread([this] { run(); });
    }
    void stop()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
    }
    int opened() const { return opened_; }

    // How many of the connections (after stop()) the server has closed.
    int closedByServer() const
    {
        int closed = 0;
        for (int fd : fds_) {
            pollfd p{fd, POLLIN, 0};
            char byte = 0;
            if (::poll(&p, 1, 0) == 1 && ::recv(fd, &byte, 1, MSG_DONTWAIT) <= 0)
                ++closed;
        }
        return closed;
    }

private:
    void run()
    {
        const QByteArray header = "GET /api/v1/info HTTP/1.1\r\nX-Padding: " + QByteArray(headerBytes_, 'a');
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port_);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const QDeadlineTimer deadline(30000);
        while (!stop_ && int(fds_.size()) < count_ && !deadline.hasExpired()) {
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            if (fd < 0)
                break;
            // A connection the server's backlog cannot take in a second is not counted.
            bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
            if (!connected && errno == EINPROGRESS) {
                pollfd p{fd, POLLOUT, 0};
                int error = 0;
                socklen_t length = sizeof error;
                connected = ::poll(&p, 1, 1000) == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0
                    && error == 0;
            }
            if (!connected) {
                ::close(fd);
                continue;
            }
            if (headerBytes_ > 0)
                ::send(fd, header.constData(), size_t(header.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
            fds_.push_back(fd);
            opened_ = int(fds_.size());
        }
    }

    quint16 port_;
    int count_;
    int headerBytes_;
    std::vector<int> fds_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<int> opened_{0};
};

// One request sent as it stands (past the client's own checks); the answer's status line.
QByteArray rawStatus(const zyvtest::CorvixServer& server, const QByteArray& method, const QByteArray& path,
                     const QByteArray& body)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(server.url().port()));
    if (!socket.waitForConnected(10000))
        return "not connected";
    socket.write(method + ' ' + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + server.token()
                 + "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n"
                 + body);
    QByteArray answer;
    while (socket.waitForReadyRead(10000))
        answer += socket.readAll();
    answer += socket.readAll();
    return answer.left(answer.indexOf("\r\n")) + ' ' + answer.mid(answer.indexOf("\r\n\r\n") + 4);
}

QJsonObject oneRepository()
{
    return QJsonObject{{QStringLiteral("repositories"),
                        QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Samples")},
                                               {QStringLiteral("items"), QJsonArray()}}}}};
}

} // namespace

class TestCorvixService : public QObject
{
    Q_OBJECT

private slots:
    // While thousands of connections are opened and held, idle or with a header they never finish, the
    // token holder is answered every time; every one of those connections is closed by the server within
    // the header's time limit (they were held for good, and 4,000 unfinished headers took 300 MB).
    void tokenHolderIsServedThroughAFlood_data()
    {
        QTest::addColumn<int>("connections");
        QTest::addColumn<int>("headerBytes");
        QTest::newRow("idle connections") << 3000 << 0;
        QTest::newRow("unfinished headers") << 1000 << 63000;
    }
    void tokenHolderIsServedThroughAFlood()
    {
        QFETCH(int, connections);
        QFETCH(int, headerBytes);
        zyvtest::CorvixServer server;
        QVERIFY2(server.start(oneRepository()), qPrintable(server.error()));
        Flood flood(quint16(server.url().port()), connections, headerBytes);
        flood.start();
        QTRY_VERIFY_WITH_TIMEOUT(flood.opened() >= connections / 3, 30000);
        RestClient client(server.url(), server.token());
        for (int i = 0; i < 3; ++i) {
            const auto listed = client.listRepositories();
            QVERIFY2(listed, qPrintable(client.lastError()));
            QCOMPARE(listed->size(), 1);
        }
        flood.stop();
        // As many as were waited for above: under load the flood may have opened no more meanwhile.
        QVERIFY(flood.opened() >= connections / 3);
        QTRY_COMPARE_WITH_TIMEOUT(flood.closedByServer(), flood.opened(), 30000);
        QVERIFY(client.listRepositories());
    }

    // A server with few descriptors, flooded past them, goes on accepting: the token holder is answered
    // (it stopped accepting for good at the first failed accept).
    void fewDescriptorsDoNotMakeItDeaf()
    {
        zyvtest::CorvixServer server;
        QVERIFY2(server.start(oneRepository(), QString(), 0, 64), qPrintable(server.error()));
        Flood flood(quint16(server.url().port()), 300, 0);
        flood.start();
        QTRY_VERIFY_WITH_TIMEOUT(flood.opened() >= 200, 30000);
        RestClient client(server.url(), server.token());
        const auto listed = client.listRepositories();
        QVERIFY2(listed, qPrintable(client.lastError()));
        flood.stop();
        QVERIFY(client.listRepositories());
    }

    // Names holding a control that changes their reading order (or any control character) are refused
    // with 400 by the server itself and before any request by the client; other scripts are names like
    // any other. "evil<U+202E>gpj.zqw" was kept and listed as "evilwqz.jpg".
    void bidirectionalControlsAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("problem"); // empty: accepted
        QTest::newRow("right-to-left override") << QStringLiteral("evil\u202Egpj.zqw")
                                                << "bidirectional control character (U+202E)";
        QTest::newRow("first-strong isolate") << QStringLiteral("a\u2068b") << "bidirectional control character (U+2068)";
        QTest::newRow("right-to-left mark") << QStringLiteral("a\u200Fb") << "bidirectional control character (U+200F)";
        QTest::newRow("Arabic letter mark") << QStringLiteral("a\u061Cb") << "bidirectional control character (U+061C)";
        QTest::newRow("C1 control") << QStringLiteral("a\u0085b") << "control character";
        QTest::newRow("Arabic and Hebrew letters") << QStringLiteral("\u0637\u0631\u0642 \u05D3\u05E8\u05DA") << "";
        QTest::newRow("accented Latin") << QStringLiteral("Stra\u00DFe \u00DCber") << "";
    }
    void bidirectionalControlsAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, problem);
        zyvtest::CorvixServer server;
        QVERIFY2(server.start(oneRepository()), qPrintable(server.error()));
        const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("name"), name}}).toJson(QJsonDocument::Compact);
        const QByteArray answer = rawStatus(server, "POST", "/api/v1/repositories", body);
        RestClient client(QUrl(QStringLiteral("http://127.0.0.1:9")), "token");
        if (problem.isEmpty()) {
            QVERIFY2(answer.startsWith("HTTP/1.1 201 "), answer.constData());
            QVERIFY(corvix_rest_api::isValidName(name));
            return;
        }
        QVERIFY2(answer.startsWith("HTTP/1.1 400 "), answer.constData());
        QVERIFY2(QString::fromUtf8(answer).contains(problem), answer.constData());
        QCOMPARE(server.state()[QStringLiteral("repositories")].toArray().size(), 1);
        QVERIFY(!client.listItems(name));
        QVERIFY2(client.lastError().contains(QStringLiteral("is not a valid name")), qPrintable(client.lastError()));
    }
};

ZYV_TEST_MAIN(TestCorvixService)
#include "tst_corvixservice.moc"
