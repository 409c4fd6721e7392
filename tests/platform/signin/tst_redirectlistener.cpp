/*
 * Checks how a redirect URL is handed over locally: auth::Client sends it through a socket, and
 * the listener of the waiting sign-in takes it only if scheme, state and length are acceptable.
 * The sender runs in a worker thread while the test's thread processes the listener's events. Both
 * ends find each other through a socket path under XDG_RUNTIME_DIR, which initTestCase() must set
 * first. Only one listener can hold that path at a time.
 */
#include "signin/client.h"
#include "signin/redirectlistener.h"
#include "uicore/settingsmanager.h"
#include "zyvtest.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>

namespace {

// Sends from a thread of its own, so that the listener on this thread can answer meanwhile.
bool sendFromAnotherThread(const QUrl& url)
{
    // Written by the sender thread and read here after wait(). The reference stays valid because
    // the function does not return before that thread has ended.
    std::atomic<bool> delivered{false};
    QThread* sender = QThread::create([&delivered, url] { delivered = auth::Client().sendAuthURL(url); });
    sender->start();
    // Waiting without processing events would stop the listener, which lives on this thread, from
    // answering the sender.
    while (!sender->isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    sender->wait();
    delete sender;
    return delivered;
}

} // namespace

class TestRedirectListener : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A private runtime folder (mode 0700) of this test's own.
        QVERIFY(runtime_.isValid());
        // Has to come before the first listen or send; the next check confirms that the socket
        // path really follows it.
        qputenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit());
        QVERIFY(auth::Client::socketPath().startsWith(runtime_.path()));
    }

    void handOver_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("taken");
        QTest::newRow("matching state") << "zyv-auth://callback?code=c0de&state=s1" << true;
        QTest::newRow("scheme in capitals") << "ZYV-AUTH://callback?code=c0de&state=s1" << true;
        // %31 is the digit 1, so s%31 must compare equal to s1. The state also stands before the
        // code here, so the order of the query items must not matter.
        QTest::newRow("encoded state") << "zyv-auth://callback?state=s%31&code=x" << true;
        QTest::newRow("another sign-in's state") << "zyv-auth://callback?code=c0de&state=s2" << false;
        QTest::newRow("no state") << "zyv-auth://callback?code=c0de" << false;
        QTest::newRow("other scheme") << "https://example.com/cb?code=c0de&state=s1" << false;
        QTest::newRow("file scheme") << "file:///etc/passwd?state=s1" << false;
        // Scheme and state are right, so only the length of 5034 characters can be the reason for
        // refusing it.
        QTest::newRow("too long") << "zyv-auth://callback?state=s1&code=" + QString(5000, QLatin1Char('a')) << false;
    }

    void handOver()
    {
        QFETCH(QString, url);
        QFETCH(bool, taken);
        auth::RedirectListener listener(QStringLiteral("s1"));
        QVERIFY(listener.listen());
        // The socket is this user's alone.
        const QFileInfo socket(auth::Client::socketPath());
        // Masks out the owner's bits: only read and write for group and others have to be zero.
        QCOMPARE(socket.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
                 QFileDevice::Permissions());
        // Attached before anything is sent, so the signal cannot be missed.
        QSignalSpy received(&listener, &auth::RedirectListener::redirectReceived);
        // The sender's result must tell a refusal from a handover, not just report that the bytes
        // were written.
        QCOMPARE(sendFromAnotherThread(QUrl(url, QUrl::TolerantMode)), taken);
        zyvtest::drainEvents();
        QCOMPARE(received.size(), taken ? 1 : 0);
        // A refused URL leaves the listener open for the real answer; an accepted one closes it.
        QCOMPARE(listener.isListening(), !taken);
        if (taken)
            QCOMPARE(listener.receivedUrl(), QUrl(url, QUrl::TolerantMode));
    }

    // One URL per sign-in: once one was taken, nobody listens any more.
    void onlyOneUrlIsTaken()
    {
        auth::RedirectListener listener(QStringLiteral("s1"));
        QVERIFY(listener.listen());
        const QUrl url(QStringLiteral("zyv-auth://callback?code=1&state=s1"));
        QVERIFY(sendFromAnotherThread(url));
        // The state is right and only the code differs, so the refusal comes from the first URL
        // having been taken.
        QVERIFY(!sendFromAnotherThread(QUrl(QStringLiteral("zyv-auth://callback?code=2&state=s1"))));
        QCOMPARE(listener.receivedUrl(), url);
    }

    void noListenerRefuses()
    {
        QVERIFY(!sendFromAnotherThread(QUrl(QStringLiteral("zyv-auth://callback?code=1&state=s1"))));
    }

    // A second sign-in of the same user does not take the first one's socket over.
    void secondListenerRefused()
    {
        auth::RedirectListener first(QStringLiteral("s1"));
        auth::RedirectListener second(QStringLiteral("s2"));
        QVERIFY(first.listen());
        QVERIFY(!second.listen());
        first.close();
        // The same object may try again after a failed listen(), once the first has given up the
        // socket.
        QVERIFY(second.listen());
    }

    void registeredSchemeIsASetting()
    {
        QCOMPARE(auth::Client::registeredScheme(), QStringLiteral("zyv-auth"));
        ui::core::SettingsManager::instance()->setValue(QStringLiteral("SignIn/RedirectScheme"), QStringLiteral("Other-Auth"));
        // The stored spelling comes back in lower case, the form in which QUrl reports a scheme.
        QCOMPARE(auth::Client::registeredScheme(), QStringLiteral("other-auth"));
        QVERIFY(auth::Client::isSendable(QUrl(QStringLiteral("other-auth://x?state=a"))));
        // A configured scheme replaces the default; it is not accepted beside it.
        QVERIFY(!auth::Client::isSendable(QUrl(QStringLiteral("zyv-auth://x?state=a"))));
        // The settings manager is one shared instance, so this also keeps the changed scheme from
        // outliving the test.
        ui::core::SettingsManager::instance()->setValue(QStringLiteral("SignIn/RedirectScheme"), QString());
        QCOMPARE(auth::Client::registeredScheme(), QStringLiteral("zyv-auth"));
    }

private:
    // A member, so that the folder lasts for all tests and is removed with the test object.
    QTemporaryDir runtime_;
};

ZYV_TEST_MAIN(TestRedirectListener)
#include "tst_redirectlistener.moc"
