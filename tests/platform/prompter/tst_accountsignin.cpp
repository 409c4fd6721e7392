#include "zyvsigninservices.h"
#include "zyvtest.h"

#include "prompter/zyvaccountmanager.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvopenurl.h"

#include <QDialog>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

using ui::prompter::ZYVAccountManager;

namespace {

// The account the service is started with. Tests also use its password to check that it appears
// neither in the opened address nor in an error text.
const zyvtest::TestAccount kAda{QStringLiteral("ada"), QStringLiteral("n0t-a-real-secret"), QStringLiteral("Ada Lovelace"),
                                QStringLiteral("Analytical Engines"), true, true};

void setSetting(const QString& key, const QString& value)
{
    ui::core::SettingsManager::instance()->setValue(key, value);
}

// Plays the browser and zyvauthhandler by hand once the sign-in opened its form: a redirect with this
// code and the sign-in's own state.
void deliverRedirectLater(QObject* context, const QString& code)
{
    qputenv("ZYV_TEST_BROWSER", "");
    // A zero timer runs when control is next back in an event loop, which here is inside login(),
    // after the form's address was recorded. Reading the list right away would find an older
    // address or none.
    QTimer::singleShot(0, context, [code] {
        const QUrlQuery sent(QZYVOpenedUrls().last());
        QUrl redirect(QStringLiteral("zyv-auth://signin"));
        // The state is copied from the address just opened, so the redirect belongs to the running
        // sign-in and only the code is made up.
        redirect.setQuery(QStringLiteral("code=%1&state=%2").arg(code, sent.queryItemValue(QStringLiteral("state"))));
        // Started detached so that this callback returns at once and the waiting sign-in can go on
        // handling events while the handler delivers the redirect.
        QProcess::startDetached(zyvtest::binDir() + QStringLiteral("/zyvauthhandler"), {redirect.toString()});
    });
}

// Gives an empty text when no box was shown, so a caller's check fails with a plain result where
// last() on an empty list would be invalid.
QString lastErrorText()
{
    const QList<QZYVInteractionRecord> records = QZYVInteraction::records();
    return records.isEmpty() ? QString() : records.last().text;
}

} // namespace

class TestAccountSignIn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        zyvtest::isolateEnvironment();
        // The redirect's socket lies in a runtime folder of this test's own.
        QVERIFY(runtime_.isValid());
        // Set before the services start, because child processes inherit the environment as it is
        // at their launch.
        qputenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit());
        QVERIFY2(services_.startAccountService({kAda}), qPrintable(services_.error()));
    }

    // Runs before each data row too. Clearing the records makes lastErrorText() speak of the
    // current row only.
    void init()
    {
        QZYVInteraction::clear();
        ZYVAccountManager::logout();
        // Puts back the long timeout, since the wrong password row of failures() lowers it to
        // 3000.
        ZYVAccountManager::instance()->setSignInTimeout(60000);
        for (const auto& [key, value] : services_.clientSettings())
            setSetting(key, value);
        // Returns to the right account after failures() has put one with another password in its
        // place.
        services_.useInThisProcess(kAda);
    }

    // The whole road: the login form through the browser stand-in, the redirect through zyvauthhandler,
    // the code for a token, the user's name and permissions; sign-out drops the token.
    void signsInThroughTheBrowser()
    {
        auto* accounts = ZYVAccountManager::instance();
        QSignalSpy status(accounts, &ZYVAccountManager::loginStatusChanged);
        QVERIFY(accounts->login());
        QVERIFY(accounts->isLoggedIn());
        QCOMPARE(accounts->statusText(), QStringLiteral("Signed in as Ada Lovelace"));
        QCOMPARE(accounts->organisationName(), QStringLiteral("Analytical Engines"));
        QVERIFY(accounts->isAIAllowed());
        QVERIFY(accounts->isOrgAIContextAllowed());
        QVERIFY(!accounts->accessToken().isEmpty());
        // The whole sign-in reports a single status change; this is counted before the logout
        // below can add another.
        QCOMPARE(status.count(), 1);
        QVERIFY(QZYVInteraction::records().isEmpty());
        // The browser was sent the service's form with a proof key and a state, never a secret.
        const QUrl opened = QZYVOpenedUrls().last();
        const QUrlQuery query(opened);
        QCOMPARE(opened.path(), QStringLiteral("/authorize"));
        QCOMPARE(query.queryItemValue(QStringLiteral("code_challenge_method")), QStringLiteral("S256"));
        QCOMPARE(query.queryItemValue(QStringLiteral("client_id")), QStringLiteral("Hq7Wn2RcTe5YbLm8JxVa3NdZs6GuPk1E"));
        QVERIFY(!query.queryItemValue(QStringLiteral("state")).isEmpty());
        QVERIFY(!opened.toString().contains(kAda.password));

        ZYVAccountManager::logout();
        QVERIFY(!accounts->isLoggedIn());
        QVERIFY(accounts->accessToken().isEmpty());
        QVERIFY(!accounts->isOrgAIContextAllowed());
    }

    // The first column holds either an address used as it stands or one of the words service,
    // closed and garbage, which failures() turns into the address of a running server.
    void failures_data()
    {
        QTest::addColumn<QString>("serviceUrl");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::newRow("no service set up") << QString() << kAda.password << QStringLiteral("Sign-in failed: no account service");
        QTest::newRow("plain http elsewhere") << QStringLiteral("http://accounts.example.com") << kAda.password
                                              << QStringLiteral("Sign-in failed: the account service http://accounts.example.com is not allowed");
        QTest::newRow("other scheme") << QStringLiteral("ftp://127.0.0.1:21") << kAda.password
                                      << QStringLiteral("is not allowed: only https, or http on this computer");
        QTest::newRow("service down at the exchange") << QStringLiteral("closed") << kAda.password
                                                      << QStringLiteral("Sign-in failed: the account service cannot be reached");
        QTest::newRow("garbage answer") << QStringLiteral("garbage") << kAda.password
                                        << QStringLiteral("Sign-in failed: the account service sent an answer that is not understood");
        // A wrong password brings no redirect, so this attempt ends by timeout and the message
        // speaks of a missing answer, not of the password.
        QTest::newRow("wrong password") << QStringLiteral("service") << QStringLiteral("guessed")
                                        << QStringLiteral("Sign-in failed: no answer came from the browser in time");
    }

    // Each failure leaves nobody signed in and says why in one error box.
    void failures()
    {
        QFETCH(QString, serviceUrl);
        QFETCH(QString, password);
        QFETCH(QString, message);
        // Queued ahead because the error box comes up while login() is still running.
        QZYVInteraction::pushAnswer(QStringLiteral("Sign-in failed"), QStringLiteral("Ok"));
        zyvtest::TestAccount account = kAda;
        account.password = password;
        services_.useInThisProcess(account);
        // Declared outside the branches so that it is still listening when login() runs below.
        QTcpServer fake;
        if (serviceUrl == QLatin1String("service")) {
            serviceUrl = services_.accountUrl().toString();
            ZYVAccountManager::instance()->setSignInTimeout(3000);
        } else if (serviceUrl == QLatin1String("closed") || serviceUrl == QLatin1String("garbage")) {
            // The browser's part went well; the service the code is exchanged at closes at once or
            // answers garbage.
            QVERIFY(fake.listen(QHostAddress::LocalHost));
            // Taken before serviceUrl is overwritten, and captured by value for the connection
            // handler that runs later.
            const bool garbage = serviceUrl == QLatin1String("garbage");
            connect(&fake, &QTcpServer::newConnection, &fake, [&fake, garbage] {
                QTcpSocket* socket = fake.nextPendingConnection();
                // The length of 5 matches "{nope", so the HTTP answer itself is complete and only
                // its body cannot be parsed.
                if (garbage)
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n{nope");
                // Closes after pending data has been written, so the garbage still goes out; in
                // the closed case the client gets no bytes at all.
                socket->disconnectFromHost();
            });
            // The system picks a free port during listen(), so the address can be put together
            // only afterwards.
            serviceUrl = QStringLiteral("http://127.0.0.1:%1").arg(fake.serverPort());
            deliverRedirectLater(this, QStringLiteral("anything"));
        }
        // Replaces the address that init() stored, and must come before login() for the row to
        // take effect.
        setSetting(QStringLiteral("SignIn/ServiceUrl"), serviceUrl);
        QVERIFY(!ZYVAccountManager::instance()->login());
        QVERIFY(!ZYVAccountManager::instance()->isLoggedIn());
        QVERIFY(ZYVAccountManager::instance()->accessToken().isEmpty());
        QVERIFY2(lastErrorText().contains(message), qPrintable(lastErrorText()));
        QVERIFY(!lastErrorText().contains(password));
    }

    // A redirect that carries a code the service never gave is refused at the exchange.
    void forgedCodeIsRefused()
    {
        setSetting(QStringLiteral("SignIn/ServiceUrl"), services_.accountUrl().toString());
        QZYVInteraction::pushAnswer(QStringLiteral("Sign-in failed"), QStringLiteral("Ok"));
        // State and service are genuine here, so the refusal with invalid_grant can come only from
        // the code.
        deliverRedirectLater(this, QStringLiteral("forged"));
        QVERIFY(!ZYVAccountManager::instance()->login());
        QVERIFY2(lastErrorText().contains(QStringLiteral("Sign-in failed: the account service refused: invalid_grant")),
                 qPrintable(lastErrorText()));
    }

    // Cancel in the waiting box ends the sign-in quietly.
    void cancelIsQuiet()
    {
        qputenv("ZYV_TEST_BROWSER", "");
        // Runs inside login() once the waiting box is open, finds the box by its object name and
        // clicks its button.
        QTimer::singleShot(0, this, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("SignInWaitDialog"))
                    for (QPushButton* b : w->findChildren<QPushButton*>())
                        b->click();
        });
        QVERIFY(!ZYVAccountManager::instance()->login());
        // No answer was queued for this case: a cancelled sign-in must not show an error box.
        QVERIFY(QZYVInteraction::records().isEmpty());
    }

    void allowedServiceUrls_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << QStringLiteral("https://accounts.example.com") << true;
        QTest::newRow("http loopback") << QStringLiteral("http://127.0.0.1:4000") << true;
        QTest::newRow("http ipv6 loopback") << QStringLiteral("http://[::1]:4000") << true;
        QTest::newRow("http localhost") << QStringLiteral("http://localhost:4000") << true;
        QTest::newRow("http elsewhere") << QStringLiteral("http://10.0.0.1") << false;
        QTest::newRow("user info") << QStringLiteral("https://me:pw@accounts.example.com") << false;
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
    }

    void allowedServiceUrls()
    {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        QCOMPARE(ZYVAccountManager::isAllowedServiceUrl(QUrl(url)), allowed);
    }

private:
    // Declared before services_, so it is destroyed after it and the runtime folder lasts as long
    // as the services do.
    QTemporaryDir runtime_;
    zyvtest::SignInServices services_;
};

ZYV_TEST_MAIN(TestAccountSignIn)
#include "tst_accountsignin.moc"
