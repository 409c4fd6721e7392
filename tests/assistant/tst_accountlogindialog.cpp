#include "zyvtest.h"

#include "assistant/tlaccountlogindialog.h"
#include "prompter/zyvaccountmanager.h"
#include "telemetry/telemetrysink.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvopenurl.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>

namespace {

auto* settings()
{
    return ui::core::SettingsManager::instance();
}

QStringList landingEvents(qsizetype from)
{
    QStringList events;
    const auto records = zyv::internal::_v0::telemetry::TelemetrySink::instance().recordedEvents();
    for (const auto& record : records.mid(from))
        if (record.span == QLatin1String("landingpage"))
            events << record.event;
    return events;
}

} // namespace

// The sign-in screen at start-up: when it is due, what it shows, and its three ways out.
class TestAccountLoginDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        zyvtest::isolateEnvironment();
        zyv::internal::_v0::telemetry::TelemetrySink::instance().startTelemetrySession();
    }

    void init()
    {
        qputenv("ZYV_TEST_NETWORK", "online");
        qunsetenv("ZYV_TESTSUITE_ENV");
        settings()->remove(QStringLiteral("SignIn"));
        settings()->setValue(QStringLiteral("SignIn/ServiceUrl"), QStringLiteral("http://127.0.0.1:9"));
        settings()->setValue(QStringLiteral("Enable AI Assist"), true);
        ui::core::SettingsManager::clearInternalVornixDeveloperModeParam(QStringLiteral("ShowLoginScreen"));
        ui::prompter::ZYVAccountManager::instance()->clearSimulatedSignIn();
        ui::prompter::ZYVAccountManager::instance()->setOrgAIAllowed(true);
    }

    void whenDue_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("due");
        QTest::newRow("signed out, online") << QString() << true;
        QTest::newRow("no reachability backend") << "no-backend" << true;
        QTest::newRow("setting off") << "setting-off" << false;
        QTest::newRow("test environment") << "testsuite" << false;
        QTest::newRow("test environment, setting on") << "testsuite-on" << true;
        QTest::newRow("dismissed") << "dismissed" << false;
        QTest::newRow("signed in") << "signed-in" << false;
        QTest::newRow("organisation refuses") << "org" << false;
        QTest::newRow("assistant switched off here") << "local-off" << false;
        QTest::newRow("offline") << "offline" << false;
        QTest::newRow("no account service") << "no-service" << false;
    }

    // A signed-out user whose organisation is not known yet sees the screen; a signed-in user, one the
    // assistant is not allowed for, a dismissed or switched-off screen, or an offline network do not.
    void whenDue()
    {
        QFETCH(QString, change);
        QFETCH(bool, due);
        if (change == "no-backend")
            qputenv("ZYV_TEST_NETWORK", "none");
        else if (change == "offline")
            qputenv("ZYV_TEST_NETWORK", "offline");
        else if (change == "setting-off")
            ui::core::SettingsManager::setInternalVornixDeveloperModeParam(QStringLiteral("ShowLoginScreen"), "false");
        else if (change.startsWith("testsuite")) {
            qputenv("ZYV_TESTSUITE_ENV", "1");
            if (change == "testsuite-on")
                ui::core::SettingsManager::setInternalVornixDeveloperModeParam(QStringLiteral("ShowLoginScreen"), "true");
        } else if (change == "dismissed")
            TLAccountLoginDialog::dismissLoginScreen();
        else if (change == "signed-in")
            ui::prompter::ZYVAccountManager::instance()->simulateSignIn(QStringLiteral("ann"), QStringLiteral("S"));
        else if (change == "org")
            ui::prompter::ZYVAccountManager::instance()->setOrgAIAllowed(false);
        else if (change == "local-off")
            settings()->setValue(QStringLiteral("Enable AI Assist"), false);
        else if (change == "no-service")
            settings()->remove(QStringLiteral("SignIn/ServiceUrl"));
        QCOMPARE(TLAccountLoginDialog::shouldShowLoginScreen(), due);
    }

    void signUpAddress_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("client");
        QTest::newRow("production") << "ZYV Account" << "Hq7Wn2RcTe5YbLm8JxVa3NdZs6GuPk1E";
        QTest::newRow("other") << "ZYV Account Test" << "Xt3Bq9LrMw6CeJh2Ya8VnDs5Gk4RzPf7";
        QTest::newRow("empty") << QString() << "Xt3Bq9LrMw6CeJh2Ya8VnDs5Gk4RzPf7";
    }

    void signUpAddress()
    {
        QFETCH(QString, service);
        QFETCH(QString, client);
        const QUrl url(TLAccountLoginDialog::signUpUrl(service));
        QCOMPARE(url.scheme(), QStringLiteral("https"));
        QCOMPARE(url.path(), QStringLiteral("/authorize"));
        const QList<QPair<QString, QString>> items = QUrlQuery(url).queryItems();
        QCOMPARE(items, (QList<QPair<QString, QString>>{{"client_id", client},
                                                        {"response_type", "code"},
                                                        {"prompt", "login"},
                                                        {"screen_hint", "signup"},
                                                        {"ext-signup-only", "true"}}));
    }

    // The screen: its buttons of one size, taken from the longer text; each way out.
    void screenAndWaysOut()
    {
        const qsizetype seen = zyv::internal::_v0::telemetry::TelemetrySink::instance().recordedEvents().size();
        TLAccountLoginDialog dialog;
        QCOMPARE(dialog.objectName(), QStringLiteral("accountLoginDialog"));
        QVERIFY(!(dialog.windowFlags() & Qt::WindowMinimizeButtonHint));
        auto* login = dialog.findChild<QPushButton*>("accountLoginButton");
        auto* skip = dialog.findChild<QPushButton*>("accountContinueButton");
        QVERIFY(login && skip);
        QCOMPARE(login->text(), QStringLiteral("Log in with browser"));
        QCOMPARE(login->minimumSize(), skip->minimumSize());
        QFont font = skip->font();
        QVERIFY(login->minimumWidth() >= QFontMetrics(font).horizontalAdvance(skip->text()));
        dialog.show();
        QSignalSpy proceed(&dialog, &TLAccountLoginDialog::proceedToMainWindow);
        skip->click();
        QCOMPARE(proceed.count(), 1);
        // The sign-up link records its click; in the test environment it opens nothing.
        qputenv("ZYV_TESTSUITE_ENV", "1");
        QZYVClearOpenedUrls();
        auto* link = dialog.findChild<QLabel*>("accountSignUpLink");
        QVERIFY(link && link->text().contains("screen_hint=signup"));
        Q_EMIT link->linkActivated(TLAccountLoginDialog::signUpUrl(QStringLiteral("ZYV Account")));
        QVERIFY(QZYVOpenedUrls().isEmpty());
        // Closing the window: no way on to the main window.
        QCloseEvent close;
        QApplication::sendEvent(&dialog, &close);
        QCOMPARE(proceed.count(), 1);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(landingEvents(seen), (QStringList{"shown", "zyvaccount_ignored", "zyvaccount_signup"}));
    }
};

ZYV_TEST_MAIN(TestAccountLoginDialog)
#include "tst_accountlogindialog.moc"
