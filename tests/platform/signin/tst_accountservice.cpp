#include "zyvsigninservices.h"
#include "zyvtest.h"

#include <QCryptographicHash>
#include <QDir>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

namespace {

const zyvtest::TestAccount kLin{QStringLiteral("lin"), QStringLiteral("pa55-for-tests"), QStringLiteral("Lin"),
                                QStringLiteral("Mappers"), true, false};
const QString kClient = QStringLiteral("Hq7Wn2RcTe5YbLm8JxVa3NdZs6GuPk1E");
const QByteArray kVerifier = "a-verifier-of-enough-length-for-the-test-0123456789";

struct Answer
{
    int status = 0;
    QByteArray body;
    QByteArray location;
    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
};

// One request, waited for on its finished signal.
Answer request(const QUrl& url, const QByteArray& method, const QUrlQuery& form = {}, const QByteArray& bearer = {})
{
    static QNetworkAccessManager network;
    QNetworkRequest r(url);
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (!bearer.isEmpty())
        r.setRawHeader("Authorization", "Bearer " + bearer);
    QNetworkReply* reply;
    if (method == "POST") {
        r.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        reply = network.post(r, form.toString(QUrl::FullyEncoded).toLatin1());
    } else {
        reply = network.get(r);
    }
    QSignalSpy finished(reply, &QNetworkReply::finished);
    if (!reply->isFinished())
        finished.wait(10000);
    Answer a{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(),
             reply->rawHeader("Location")};
    reply->deleteLater();
    return a;
}

QString challengeOf(const QByteArray& verifier)
{
    return QString::fromLatin1(QCryptographicHash::hash(verifier, QCryptographicHash::Sha256)
                                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QUrlQuery authorizeForm(const QString& client, const QString& password)
{
    QUrlQuery form;
    form.addQueryItem("client_id", client);
    form.addQueryItem("response_type", "code");
    form.addQueryItem("redirect_uri", "zyv-auth://signin");
    form.addQueryItem("state", "st4te");
    form.addQueryItem("code_challenge", challengeOf(kVerifier));
    form.addQueryItem("code_challenge_method", "S256");
    form.addQueryItem("login", kLin.login);
    form.addQueryItem("password", password);
    return form;
}

QUrlQuery tokenForm(const QString& code, const QByteArray& verifier, const QString& client = kClient)
{
    QUrlQuery form;
    form.addQueryItem("grant_type", "authorization_code");
    form.addQueryItem("client_id", client);
    form.addQueryItem("code", code);
    form.addQueryItem("code_verifier", QString::fromLatin1(verifier));
    return form;
}

} // namespace

// The account service alone, as the real program on 127.0.0.1: the login form, the code and its proof
// key, the token and what it opens, and the ways each is refused.
class TestAccountService : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(services_.startAccountService({kLin}), qPrintable(services_.error()));
        QVERIFY2(expiring_.startAccountService({kLin}, QStringLiteral("ZYV Account"), {"--code-lifetime", "0"}),
                 qPrintable(expiring_.error()));
    }

    // A connection that holds an unfinished header is closed within the header's time limit, and the
    // service goes on answering (it was held for as long as the peer liked).
    void unfinishedHeaderIsClosed()
    {
        const QUrl base = services_.accountUrl();
        QTcpSocket idle;
        idle.connectToHost(QHostAddress::LocalHost, quint16(base.port()));
        QVERIFY(idle.waitForConnected(10000));
        idle.write("GET /authorize HTTP/1.1\r\nHost: 127.0.0.1\r\n");
        QVERIFY(idle.waitForBytesWritten(10000));
        QTRY_COMPARE_WITH_TIMEOUT(idle.state(), QAbstractSocket::UnconnectedState, 15000);
        QCOMPARE(request(QUrl(base.toString() + "/nowhere"), "GET").status, 404);
    }

    // The good road, and the code spent by it.
    void codeForTokenForUser()
    {
        const QUrl base = services_.accountUrl();
        QUrl form(base.toString() + "/authorize");
        QUrlQuery shown = authorizeForm(kClient, QString());
        form.setQuery(shown);
        const Answer page = request(form, "GET");
        QCOMPARE(page.status, 200);
        QVERIFY(page.body.contains("name=\"state\" value=\"st4te\""));

        const Answer redirect = request(QUrl(base.toString() + "/authorize"), "POST", authorizeForm(kClient, kLin.password));
        QCOMPARE(redirect.status, 302);
        const QUrl back(QString::fromLatin1(redirect.location));
        QCOMPARE(back.scheme(), QStringLiteral("zyv-auth"));
        QCOMPARE(QUrlQuery(back).queryItemValue("state"), QStringLiteral("st4te"));
        const QString code = QUrlQuery(back).queryItemValue("code");
        QVERIFY(!code.isEmpty());

        const Answer token = request(QUrl(base.toString() + "/token"), "POST", tokenForm(code, kVerifier));
        QCOMPARE(token.status, 200);
        const QByteArray bearer = token.json().value("access_token").toString().toLatin1();
        QVERIFY(!bearer.isEmpty());
        const Answer user = request(QUrl(base.toString() + "/userinfo"), "GET", {}, bearer);
        QCOMPARE(user.status, 200);
        QCOMPARE(user.json().value("name").toString(), kLin.name);
        QCOMPARE(user.json().value("assistant").toBool(), true);
        QCOMPARE(user.json().value("assistantContext").toBool(), false);
        QVERIFY(!user.body.contains("passwordHash"));

        // Replayed, the code is refused; revoked, the token is.
        QCOMPARE(request(QUrl(base.toString() + "/token"), "POST", tokenForm(code, kVerifier)).json().value("error").toString(),
                 QStringLiteral("invalid_grant"));
        QUrlQuery revoke;
        revoke.addQueryItem("token", QString::fromLatin1(bearer));
        QCOMPARE(request(QUrl(base.toString() + "/revoke"), "POST", revoke).status, 200);
        QCOMPARE(request(QUrl(base.toString() + "/userinfo"), "GET", {}, bearer).status, 401);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        QTest::newRow("wrong password") << "password" << 401 << QString();
        QTest::newRow("foreign client id at the form") << "client" << 400 << "unauthorized_client";
        QTest::newRow("bad verifier") << "verifier" << 400 << "invalid_grant";
        QTest::newRow("foreign client id at the exchange") << "exchange-client" << 400 << "unauthorized_client";
        QTest::newRow("expired code") << "expired" << 400 << "invalid_grant";
        QTest::newRow("bad token") << "token" << 401 << "invalid_token";
        QTest::newRow("no token") << "no-token" << 401 << "invalid_token";
    }

    void refusals()
    {
        QFETCH(QString, what);
        QFETCH(int, status);
        QFETCH(QString, error);
        const QString base = (what == "expired" ? expiring_ : services_).accountUrl().toString();
        Answer answer;
        if (what == "password") {
            answer = request(QUrl(base + "/authorize"), "POST", authorizeForm(kClient, "guess"));
            QVERIFY(answer.body.contains("Wrong login or password."));
            QVERIFY(answer.location.isEmpty());
        } else if (what == "client") {
            answer = request(QUrl(base + "/authorize"), "POST",
                             authorizeForm("Xt3Bq9LrMw6CeJh2Ya8VnDs5Gk4RzPf7", kLin.password));
        } else if (what == "token" || what == "no-token") {
            answer = request(QUrl(base + "/userinfo"), "GET", {}, what == "token" ? "made-up" : QByteArray());
        } else {
            const Answer redirect = request(QUrl(base + "/authorize"), "POST", authorizeForm(kClient, kLin.password));
            QCOMPARE(redirect.status, 302);
            const QString code = QUrlQuery(QUrl(QString::fromLatin1(redirect.location))).queryItemValue("code");
            answer = request(QUrl(base + "/token"), "POST",
                             tokenForm(code, what == "verifier" ? QByteArray("another-verifier") : kVerifier,
                                       what == "exchange-client" ? QStringLiteral("someone-else") : kClient));
        }
        QCOMPARE(answer.status, status);
        if (!error.isEmpty())
            QCOMPARE(answer.json().value("error").toString(), error);
    }

    // The sign-up address is answered with a page that says sign-up is not offered.
    void noSignUp()
    {
        QUrl url(services_.accountUrl().toString() + "/authorize");
        url.setQuery("client_id=" + kClient + "&response_type=code&prompt=login&screen_hint=signup&ext-signup-only=true");
        const Answer page = request(url, "GET");
        QCOMPARE(page.status, 200);
        QVERIFY(page.body.contains("does not offer sign-up"));
    }

    // A user added with --add-user while the service runs: the file keeps only an Argon2id hash (mode 0600),
    // and the running service signs the new user in at once; an empty password adds nobody.
    void addUserWhileRunning()
    {
        const QString users = QDir(services_.folder()).filePath("users.json");
        const auto addUser = [&](const QString& login, const QByteArray& input) {
            QProcess adding;
            adding.start(zyvtest::binDir() + "/zyvaccountservice",
                         {"--users", users, "--add-user", login, "--name", "Mei Tanaka", "--no-assistant-context"});
            adding.write(input);
            adding.closeWriteChannel();
            return adding.waitForFinished(60000) ? adding.exitCode() : -1;
        };
        QFile before(users);
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray original = before.readAll();
        before.close();
        QCOMPARE(addUser("mei", "\n"), 1);
        QVERIFY(before.open(QIODevice::ReadOnly));
        QCOMPARE(before.readAll(), original);
        before.close();

        QCOMPARE(addUser("mei", "m3i-secret\n"), 0);
        QFile file(users);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(!text.contains("m3i-secret"));
        QCOMPARE(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
        const QJsonArray list = QJsonDocument::fromJson(text).array();
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(0).toObject().value("login").toString(), kLin.login);
        const QJsonObject mei = list.at(1).toObject();
        QCOMPARE(mei.value("name").toString(), QStringLiteral("Mei Tanaka"));
        QVERIFY(mei.value("passwordHash").toString().startsWith("$argon2id$v=19$"));
        QCOMPARE(mei.value("assistant").toBool(), true);
        QCOMPARE(mei.value("assistantContext").toBool(), false);

        QUrlQuery form = authorizeForm(kClient, "m3i-secret");
        form.removeAllQueryItems("login");
        form.addQueryItem("login", "mei");
        const Answer redirect = request(QUrl(services_.accountUrl().toString() + "/authorize"), "POST", form);
        QCOMPARE(redirect.status, 302);
        // The user who was there still signs in.
        QCOMPARE(request(QUrl(services_.accountUrl().toString() + "/authorize"), "POST",
                         authorizeForm(kClient, kLin.password)).status,
                 302);
    }

    void badUsersFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << QByteArray() << "No such file";
        QTest::newRow("not JSON") << QByteArray("{nope") << "not JSON";
        QTest::newRow("clear password") << QByteArray("[{\"login\": \"x\", \"password\": \"y\"}]") << "no Argon2id password hash";
    }

    // A users file that cannot be used ends the service with 1, naming the file and the reason.
    void badUsersFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString users = dir.filePath("users.json");
        if (!content.isEmpty()) {
            QFile file(users);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        QProcess service;
        service.start(zyvtest::binDir() + "/zyvaccountservice",
                      {"--users", users, "--client-id", kClient, "--port-file", dir.filePath("port")});
        QVERIFY(service.waitForFinished(10000));
        QCOMPARE(service.exitCode(), 1);
        const QString stderrText = QString::fromUtf8(service.readAllStandardError());
        QVERIFY2(stderrText.contains(users) && stderrText.contains(reason), qPrintable(stderrText));
        QVERIFY(!QFile::exists(dir.filePath("port")));
    }

private:
    zyvtest::SignInServices services_;
    zyvtest::SignInServices expiring_;
};

ZYV_TEST_MAIN(TestAccountService)
#include "tst_accountservice.moc"
