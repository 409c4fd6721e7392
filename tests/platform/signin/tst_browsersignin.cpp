#include "zyvoauthstandin.h"
#include "zyvtest.h"

#include "connections/connectionstorageapi.h"
#include "connections/izyvnamedconnection.h"
#include "signin/ioauth2.h"
#include "signin/loopbackredirectlistener.h"
#include "widgets/qzyvopenurl.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QUrlQuery>

using ui::param::model::IZYVOAuthV2WebService;

namespace {

// Every message the code under test writes while a sign-in runs, to check that no token or code leaks.
QStringList& messages()
{
    // Lives as long as the process, so it still holds the previous row's messages until signIn()
    // clears it.
    static QStringList list;
    return list;
}

// Qt takes a plain function pointer as its handler, so there is nowhere to pass a list in; the
// text goes through messages() instead. While this is installed, messages are collected and not
// printed.
void keepMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    messages().append(text);
}

IZYVOAuthV2WebService serviceOf(const zyvtest::OAuthStandIn& standIn, bool customClient)
{
    IZYVOAuthV2WebService service;
    service.name = QStringLiteral("parks");
    service.authorizationUrl = standIn.authorizationUrl();
    service.tokenUrl = standIn.tokenUrl();
    if (customClient) {
        service.defaultClient = false;
        service.clientId = QStringLiteral("parks-app");
        service.clientSecret = QStringLiteral("parks-client-secret");
        // Port 7 is there to be ignored: signIn() checks that the path /parks/back is used but
        // with another port, the one really listened on.
        service.redirectUri = QStringLiteral("http://127.0.0.1:7/parks/back");
    }
    return service;
}

// One GET from a thread of its own, so that a listener on this thread answers meanwhile.
int statusOfGet(const QUrl& url)
{
    // The manager belongs to the thread that creates it, and a function run by QThread::create()
    // has no event loop, so both the manager and a loop are made here.
    QNetworkAccessManager network;
    QNetworkReply* reply = network.get(QNetworkRequest(url));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // A request that got no HTTP answer has no status attribute, which toInt() turns into 0; no
    // row expects 0, so a lost connection cannot pass as a refusal.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    delete reply;
    return status;
}

// The error of a failed sign-in, empty after a successful one (QVERIFY2 reads its message either way).
QString errorOf(const vxk::dll::expected<auth::IOAuth2::Status, vxk::Exception>& status)
{
    return status ? QString() : status.error().message();
}

} // namespace

// The OAuth 2 client's sign-in through the browser, for a connection without a refresh token, against the
// tests' web service on the loopback and the tests' browser stand-in (the URL opener's seam in test mode).
class TestBrowserSignIn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        zyvtest::isolateEnvironment();
        qputenv("ZYV_TEST_BROWSER", (zyvtest::binDir() + QStringLiteral("/zyvtestbrowser")).toLocal8Bit());
        qputenv("ZYV_TEST_BROWSER_LOG", QByteArray());
    }

    // Qt Test calls this after each data row, including one that a failed check left early. That
    // is why the short timeout of the wrong-state row is undone here and not at the end of
    // signIn(). Emptying the URL list lets each row expect exactly one opened URL.
    void cleanup()
    {
        auth::IOAuth2::setBrowserTimeoutMs(5 * 60 * 1000);
        QZYVClearOpenedUrls();
    }

    void signIn_data()
    {
        QTest::addColumn<bool>("customClient");
        QTest::addColumn<bool>("deny");
        QTest::addColumn<bool>("wrongState");
        // A part of the expected error message; empty means that the sign-in must succeed.
        QTest::addColumn<QString>("error");
        // The service's complete log in order. A row without the POST thus also proves that no
        // code was exchanged for tokens.
        QTest::addColumn<QStringList>("requests");
        QTest::newRow("product client") << false << false << false << QString()
                                        << QStringList{"GET /authorize 302", "POST /token 200"};
        QTest::newRow("custom client with its secret and redirect path")
            << true << false << false << QString() << QStringList{"GET /authorize 302", "POST /token 200"};
        QTest::newRow("refused in the browser") << false << true << false
                                                << QStringLiteral("the service refused it (access_denied)")
                                                << QStringList{"GET /authorize 302"};
        // The redirect names a state this sign-in never sent: refused, and the sign-in waits on until its
        // time is up.
        QTest::newRow("another sign-in's answer") << false << false << true
                                                  << QStringLiteral("no answer came from the browser in time")
                                                  << QStringList{"GET /authorize 302"};
    }

    // Takes one row through a full sign-in. What the service and the opener saw is checked for
    // successes and failures alike; after that the row splits, with failures checked for their
    // message and for leaving the connection without a token.
    void signIn()
    {
        QFETCH(bool, customClient);
        QFETCH(bool, deny);
        QFETCH(bool, wrongState);
        QFETCH(QString, error);
        QFETCH(QStringList, requests);
        zyvtest::OAuthStandIn::Options options;
        if (customClient) {
            options.clientId = QStringLiteral("parks-app");
            options.clientSecret = QStringLiteral("parks-client-secret");
        }
        options.deny = deny;
        options.wrongState = wrongState;
        zyvtest::OAuthStandIn standIn(options);
        QVERIFY(standIn.start());
        // Only this row ends by running out of time, so it waits 1.5 seconds instead of the usual
        // 300.
        if (wrongState)
            auth::IOAuth2::setBrowserTimeoutMs(1500);

        messages().clear();
        // Installed before the client is made, so that messages from its construction are searched
        // too.
        const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
        const std::unique_ptr<auth::IOAuth2> client = auth::IOAuth2::make(serviceOf(standIn, customClient), nullptr);
        const auto status = client->authorize(QString());
        // No check stands between installing the handler and this line: a failing QVERIFY returns
        // from the function and would leave keepMessage() in place for the rest of the run.
        qInstallMessageHandler(previous);
        // The flag is static, shared by all clients, and has to be down again after a refusal or a
        // timeout as well as after a success.
        QVERIFY(!auth::IOAuth2::isSigningIn());

        QCOMPARE(standIn.requests(), requests);
        const QList<QUrl> opened = QZYVOpenedUrls();
        // Failed rows count too: neither a refusal nor a timeout may open the browser a second
        // time.
        QCOMPARE(opened.size(), 1);
        const QUrlQuery sent(opened.first());
        // With S256 the URL carries only a hash of the PKCE verifier; the verifier itself does not
        // pass through the browser.
        QCOMPARE(sent.queryItemValue("code_challenge_method"), QStringLiteral("S256"));
        QCOMPARE(sent.queryItemValue("state").size(), 43);
        const QUrl redirect(standIn.lastRedirectUri());
        QCOMPARE(redirect.host(), QStringLiteral("127.0.0.1"));
        QVERIFY(redirect.port() > 0 && redirect.port() != 7);
        QCOMPARE(redirect.path(), customClient ? QStringLiteral("/parks/back") : QStringLiteral("/callback"));

        // A new record without tokens, so whatever the getters return below can only have come
        // from apply().
        ui::param::model::NamedConnection record;
        record.name = QStringLiteral("Parks");
        record.kind = 28;
        record.settings.insert(QStringLiteral("WEB_SERVICE"), QStringLiteral("parks"));
        ui::param::model::IZYVOAuthV2Connection connection(record);
        if (!error.isEmpty()) {
            QVERIFY(!status);
            QVERIFY2(errorOf(status).contains(error), qPrintable(errorOf(status)));
            // Applying after a failed sign-in is allowed and must leave the access token empty.
            client->apply(connection);
            QVERIFY(connection.getAccessToken().isEmpty());
            return;
        }
        QVERIFY2(status, qPrintable(errorOf(status)));
        client->apply(connection);
        QCOMPARE(connection.getAccessToken(), standIn.lastAccessToken());
        QCOMPARE(connection.getRefreshToken(), standIn.lastRefreshToken());
        for (const QString& message : std::as_const(messages())) {
            QVERIFY2(!message.contains(standIn.lastAccessToken()) && !message.contains(QStringLiteral("code-"))
                         && !message.contains(QStringLiteral("parks-client-secret")),
                     qPrintable(message));
        }
    }

    // The tokens a sign-in brought go into the user's store sealed, and come out of it whole.
    void tokensAreStoredSealed()
    {
        zyvtest::OAuthStandIn standIn;
        QVERIFY(standIn.start());
        // Declared before the storage that uses it, so the folder is removed only after the
        // storage is gone.
        QTemporaryDir store;
        ui::param::model::ConnectionStorageAPI storage(0, store.path());
        ui::param::model::NamedConnection record;
        record.name = QStringLiteral("Parks");
        record.kind = 28;
        record.type = QStringLiteral("parks");
        record.settings.insert(QStringLiteral("WEB_SERVICE"), QStringLiteral("parks"));
        QString reason;
        // The connection is stored before the sign-in, still without tokens; the empty refresh
        // token checked below confirms that starting point.
        QVERIFY2(storage.saveNamedConnection(record, &reason), qPrintable(reason));

        const std::unique_ptr<auth::IOAuth2> client = auth::IOAuth2::make(serviceOf(standIn, false), nullptr);
        const auto status = client->authorize(QString());
        QVERIFY2(status, qPrintable(errorOf(status)));
        std::unique_ptr<ui::param::model::IZYVNamedConnection> stored = storage.getNamedConnection(record.name, nullptr);
        // Borrowed from stored, which keeps ownership. The cast gives null if the storage built
        // another kind of connection, and the check stops the test before the pointer is used.
        auto* oauth = dynamic_cast<ui::param::model::IZYVOAuthV2Connection*>(stored.get());
        QVERIFY(oauth);
        QVERIFY(oauth->getRefreshToken().isEmpty());
        client->apply(*oauth);
        // apply() has filled the object held here; this call carries the tokens into the store.
        storage.updateNamedConnection(*oauth, QString());

        // Reads the raw bytes past the storage class, since its getters would hand back the opened
        // tokens and show nothing about how they are kept.
        QFile file(storage.storeFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(!text.contains(standIn.lastAccessToken().toUtf8()));
        QVERIFY(!text.contains(standIn.lastRefreshToken().toUtf8()));
        const std::unique_ptr<ui::param::model::IZYVNamedConnection> again = storage.getNamedConnection(record.name, nullptr);
        // Points into again, which has to stay alive until the renewal below has taken the refresh
        // token from it.
        const auto* read = dynamic_cast<const ui::param::model::IZYVOAuthV2Connection*>(again.get());
        QVERIFY(read);
        QCOMPARE(read->getAccessToken(), standIn.lastAccessToken());
        QCOMPARE(read->getRefreshToken(), standIn.lastRefreshToken());

        // With the refresh token now held, a second sign-in renews from it without the browser.
        QZYVClearOpenedUrls();
        // A new client has nothing left from the first sign-in, so the renewal rests on the token
        // read back from the store.
        const std::unique_ptr<auth::IOAuth2> renewal = auth::IOAuth2::make(serviceOf(standIn, false), nullptr);
        QVERIFY(renewal->authorize(read->getRefreshToken()));
        QVERIFY(QZYVOpenedUrls().isEmpty());
        QCOMPARE(standIn.requests().last(), QStringLiteral("POST /token 200"));

        // A refresh token the service no longer takes (revoked, expired): signed in afresh through the
        // browser.
        const std::unique_ptr<auth::IOAuth2> again2 = auth::IOAuth2::make(serviceOf(standIn, false), nullptr);
        // The log keeps growing over the three sign-ins. With three entries here, mid(3) below
        // leaves just those of the last one: the refused renewal, then the two requests of a full
        // sign-in.
        const QStringList before = standIn.requests();
        QVERIFY2(again2->authorize(QStringLiteral("rt-revoked")), "a refused refresh token signs in again");
        QCOMPARE(standIn.requests().mid(before.size()),
                 (QStringList{"POST /token 400", "GET /authorize 302", "POST /token 200"}));
        // One URL in total since the list was cleared, because the renewal in between added none.
        QCOMPARE(QZYVOpenedUrls().size(), 1);
    }

    void refusedBeforeTheBrowser_data()
    {
        QTest::addColumn<QString>("authorizationUrl");
        QTest::addColumn<QString>("tokenUrl");
        QTest::addColumn<QString>("error");
        QTest::newRow("authorisation over plain http elsewhere")
            << "http://example.org/authorize" << "https://example.org/token" << "authorisation address is not https";
        QTest::newRow("no authorisation address") << "" << "https://example.org/token" << "authorisation address is not https";
        // The authorisation address is acceptable here, so it has to be the token address that is
        // refused.
        QTest::newRow("token over plain http elsewhere")
            << "https://example.org/authorize" << "http://example.org/token" << "token address";
    }

    void refusedBeforeTheBrowser()
    {
        QFETCH(QString, authorizationUrl);
        QFETCH(QString, tokenUrl);
        QFETCH(QString, error);
        IZYVOAuthV2WebService service;
        service.name = QStringLiteral("parks");
        service.authorizationUrl = authorizationUrl;
        service.tokenUrl = tokenUrl;
        // The client is a temporary that ends with this statement; status is a value of its own
        // and can be read afterwards.
        const auto status = auth::IOAuth2::make(service, nullptr)->authorize(QString());
        QVERIFY(!status);
        QVERIFY2(errorOf(status).contains(error), qPrintable(errorOf(status)));
        QVERIFY(QZYVOpenedUrls().isEmpty());
    }

    // The listener takes only its own path and state, and only once.
    void listenerTakesItsOwnAnswer()
    {
        auth::LoopbackRedirectListener listener(QStringLiteral("/callback"), QStringLiteral("s1"));
        QVERIFY(listener.listen());
        const QUrl base(listener.redirectUri());
        QCOMPARE(base.host(), QStringLiteral("127.0.0.1"));
        struct Row
        {
            QString path;
            QString query;
            int status;
        };
        // The order matters: the three refused requests must leave the listener open, and the
        // matching one comes last because it closes it. A wrong path gives 404, while the right
        // path with a wrong or missing state gives 400.
        const QList<Row> rows{{"/other", "code=c&state=s1", 404},
                              {"/callback", "code=c&state=s2", 400},
                              {"/callback", "code=c", 400},
                              {"/callback", "code=c&state=s1", 200}};
        for (const Row& row : rows) {
            // Keeps the scheme, host and port the listener chose; only the path and query vary.
            QUrl url = base;
            url.setPath(row.path);
            url.setQuery(row.query);
            int status = 0;
            // The thread writes to status by reference. That works because this function reads it
            // only after wait() and does not leave the scope before the thread has ended.
            QThread* thread = QThread::create([&status, url] { status = statusOfGet(url); });
            thread->start();
            while (!thread->isFinished())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            thread->wait();
            delete thread;
            QCOMPARE(status, row.status);
        }
        QVERIFY(listener.received());
        // The refused rows carried the code "c" as well, so received() and the closed listener are
        // what show that the last request was taken.
        QCOMPARE(listener.answer().queryItemValue("code"), QStringLiteral("c"));
        QVERIFY(!listener.isListening());
    }
};

// The generated moc file is included below because the Q_OBJECT class is defined in this .cpp and
// not in a header.
ZYV_TEST_MAIN(TestBrowserSignIn)
#include "tst_browsersignin.moc"
