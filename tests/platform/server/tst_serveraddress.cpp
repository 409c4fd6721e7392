#include "server/serveraddress.h"
#include "server/transfer.h"
#include "zyvtest.h"

using corvix_rest_api::ServerAddress;

class TestServerAddress : public QObject
{
    Q_OBJECT

private slots:
    // Nothing here connects: the rule is decided from the address alone.
    void addresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("problem");
        const QString remote = QStringLiteral("Use an https address for a server on another computer.");
        const QString malformed = QStringLiteral("Enter the server's address as https://host, or http://127.0.0.1:port "
                                                 "for a server on this computer.");
        QTest::newRow("https, any host") << "https://corvix.example.org" << "";
        QTest::newRow("https with port and path") << "https://10.1.2.3:8443/corvix/" << "";
        QTest::newRow("https in capitals") << "HTTPS://Corvix.Example.org" << "";
        QTest::newRow("http to 127.0.0.1") << "http://127.0.0.1:7070" << "";
        QTest::newRow("http to elsewhere in 127/8") << "http://127.8.9.10:7070" << "";
        QTest::newRow("http to [::1]") << "http://[::1]:7070" << "";
        QTest::newRow("http to localhost") << "http://localhost:7070" << "";
        QTest::newRow("http to another host") << "http://corvix.example.org" << remote;
        QTest::newRow("http to a LAN address") << "http://192.168.1.20:7070" << remote;
        QTest::newRow("http to a host named like loopback") << "http://127.0.0.1.example.org" << remote;
        QTest::newRow("http to the unspecified address") << "http://0.0.0.0:7070" << remote;
        QTest::newRow("no scheme") << "corvix.example.org" << malformed;
        QTest::newRow("ftp") << "ftp://corvix.example.org" << malformed;
        QTest::newRow("empty") << "" << malformed;
        QTest::newRow("no host") << "https://" << malformed;
    }

    void addresses()
    {
        QFETCH(QString, address);
        QTEST(ServerAddress::problem(address), "problem");
    }

    // What the user typed becomes the address the token is tied to: no user name, password, query or
    // trailing slash, and a request's URL never leaves it.
    void requestsStayOnTheServer()
    {
        const QUrl server = ServerAddress::parse(QStringLiteral("  https://ann:secret@corvix.example.org:8443/base/?x=1#top "));
        QCOMPARE(server.toString(), QStringLiteral("https://corvix.example.org:8443/base"));
        QCOMPARE(ServerAddress::parse(QStringLiteral("http://127.0.0.1:7070/")).toString(), QStringLiteral("http://127.0.0.1:7070"));
        corvix_rest_api::Transfer::Request request;
        request.path = {QStringLiteral("repositories"), QStringLiteral("a/../b"), QStringLiteral("items"),
                        QStringLiteral("//evil.example/x")};
        request.query = {{QStringLiteral("kind"), QStringLiteral("a&b=c")}};
        const QUrl url = corvix_rest_api::Transfer::urlFor(server, request);
        QVERIFY(ServerAddress::sameOrigin(url, server));
        QCOMPARE(url.toString(QUrl::FullyEncoded),
                 QStringLiteral("https://corvix.example.org:8443/base/api/v1/repositories/a%2F..%2Fb/items/%2F%2Fevil.example%2Fx"
                                "?kind=a%26b%3Dc"));
        QVERIFY(!ServerAddress::sameOrigin(QUrl(QStringLiteral("https://corvix.example.org:9443")), server));
        QVERIFY(!ServerAddress::sameOrigin(QUrl(QStringLiteral("http://corvix.example.org:8443")), server));
        QVERIFY(ServerAddress::sameOrigin(QUrl(QStringLiteral("https://CORVIX.example.org:8443/other")), server));
    }
};

ZYV_TEST_MAIN(TestServerAddress)
#include "tst_serveraddress.moc"
