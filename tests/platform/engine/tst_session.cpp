/*
 * Tests the life of a session and what hangs on it: the shared dispatcher, dialog objects, the
 * logger and the Quarnkit object. Each test creates its session through
 * createAndInitializeZYVSession, which returns either the session or an error text. The dispatcher
 * appears with the first session and goes with the last, so a test must let go of its sessions
 * before the next one starts. Log messages arrive through a plain function and are gathered in a
 * global list, guarded by a mutex because the GUI thread and the command thread both write to it.
 */
#include "zyvtest.h"

#include "engine/quarniscompat.h"
#include "engine/zyvobjectsdispatcher.h"
#include "engine/zyvsession.h"
#include "engine/zyvsessionfactory.h"

#include <QSignalSpy>
#include <QThread>

#include <mutex>

using namespace zyv::v1_1;

namespace {

// One message as the callback saw it. The thread pointer is kept for comparing identities and is
// not dereferenced.
struct Received
{
    MsgLevel level;
    QString text;
    QThread* thread;
};

// Globals, because the callback is a bare function pointer and has no argument through which to
// reach the test object.
std::mutex gMutex;
QList<Received> gReceived;

void recordMessage(MsgLevel level, const char* text)
{
    std::lock_guard lock(gMutex);
    // The text is copied into a QString, so the record doesn't depend on how long the logger's
    // pointer stays valid. A null text is stored as "<null>" to keep it distinct from an empty
    // one.
    gReceived.append({level, text ? QString::fromUtf8(text) : QStringLiteral("<null>"), QThread::currentThread()});
}

// Runs fn on the dispatcher's command thread and waits for it.
void onCommandThread(ui::cmd::Dispatcher* dispatcher, std::function<void()> fn)
{
    class Job : public ui::cmd::Command
    {
    public:
        explicit Job(std::function<void()> f) : fn_(std::move(f)) { }

    protected:
        QString execute(ui::cmd::Dispatcher&, ui::cmd::Target) override
        {
            fn_();
            // The fixed result lets the caller tell a job that ran fn to its end from one that
            // merely finished.
            return QStringLiteral("done");
        }

    private:
        std::function<void()> fn_;
    };
    auto job = std::make_shared<Job>(std::move(fn));
    QSignalSpy spy(job.get(), &ui::cmd::Command::finished);
    dispatcher->dispatch(job, ui::cmd::THIS_PROCESS);
    // wait() sees only signals that arrive while it waits and returns false if the job ended
    // earlier; isFinished() covers that case.
    QVERIFY(spy.wait(5000) || job->isFinished());
    // A failed check leaves just this helper, not the test that called it.
    QCOMPARE(job->result(), QStringLiteral("done"));
}

} // namespace

class TestSession : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void createsSessionAndDispatcher();
    void failureIsForcedFromTheEnvironment_data();
    void failureIsForcedFromTheEnvironment();
    void emptyNameIsRefused();
    void dialogObject();
    void dialogObjectCanBeRefused();
    void loggerCallbackRunsOnTheLoggingThread();
    void dispatcherLivesWhileASessionDoes();
    void quarnisCompatAsksTheTarget();
    void quarnkitInitialisesOnce();
};

// Runs before each test and each data row. The environment variable and the message list belong to
// the whole process, so leftovers would change the next test's outcome.
void TestSession::init()
{
    qunsetenv("ZYV_FAIL_SESSION");
    std::lock_guard lock(gMutex);
    gReceived.clear();
}

// Qt calls this even when a check ended the test early, so a forced failure doesn't leak into what
// follows.
void TestSession::cleanup()
{
    qunsetenv("ZYV_FAIL_SESSION");
}

void TestSession::createsSessionAndDispatcher()
{
    // Holds only if the tests before this one have released their sessions.
    QVERIFY(!ui::cmd::ZYVObjectsDispatcher::instance());
    auto result = ui::core::createAndInitializeZYVSession(QStringLiteral("ZYV_TRELLAN"), false, false);
    QVERIFY(result.has_value());
    QVERIFY(result.value());
    QCOMPARE(result.value()->applicationName(), QStringLiteral("ZYV_TRELLAN"));
    QVERIFY(ui::cmd::ZYVObjectsDispatcher::instance());
    // Empties the pointer inside the result, which ends the session while the result itself still
    // has a value.
    result.value().reset();
    QVERIFY(!ui::cmd::ZYVObjectsDispatcher::instance());
}

void TestSession::failureIsForcedFromTheEnvironment_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("created");
    // A null array stands for "leave the variable unset", as opposed to the "0" row, which sets it
    // to a value that forces nothing.
    QTest::newRow("unset") << QByteArray() << true;
    QTest::newRow("0") << QByteArray("0") << true;
    QTest::newRow("1") << QByteArray("1") << false;
    QTest::newRow("yes") << QByteArray("yes") << false;
    // This value lets the session through and makes it refuse dialog objects instead, as
    // dialogObjectCanBeRefused checks.
    QTest::newRow("dialog") << QByteArray("dialog") << true;
}

void TestSession::failureIsForcedFromTheEnvironment()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, created);
    if (!value.isNull())
        qputenv("ZYV_FAIL_SESSION", value);
    auto result = ui::core::createAndInitializeZYVSession(QStringLiteral("ZYV_TRELLAN"), false, false);
    QCOMPARE(result.has_value(), created);
    if (!created) {
        const QString text = QString::fromStdString(result.error());
        QVERIFY2(text.contains(QStringLiteral("ZYV_TRELLAN")), qPrintable(text));
        // A refused session must not leave a dispatcher behind.
        QVERIFY(!ui::cmd::ZYVObjectsDispatcher::instance());
    }
}

void TestSession::emptyNameIsRefused()
{
    // A name made of spaces counts as empty.
    auto result = ui::core::createAndInitializeZYVSession(QStringLiteral("  "), false, false);
    QVERIFY(!result.has_value());
    QVERIFY(!result.error().empty());
}

void TestSession::dialogObject()
{
    auto result = ui::core::createAndInitializeZYVSession(QStringLiteral("ZYV_TRELLAN"), false, false);
    QVERIFY(result.has_value());
    ISession& session = *result.value();
    IZYVObjectsDialog* dialog = nullptr;
    session.createZYVObjectsDialog(dialog);
    QVERIFY(dialog);
    QCOMPARE(dialog->parentWindow(), WId(0));
    dialog->setParentWindow(WId(42));
    QCOMPARE(dialog->parentWindow(), WId(42));
    // The cast is unchecked: it relies on the factory returning a ZYVSession, whose live dialog
    // count is read here.
    auto& concrete = static_cast<ZYVSession&>(session);
    QCOMPARE(concrete.liveDialogCount(), 1);
    session.destroyZYVObjectsDialog(dialog);
    QCOMPARE(concrete.liveDialogCount(), 0);
    // Destroying null must leave the count at 0 and not take it to -1.
    session.destroyZYVObjectsDialog(nullptr);
    QCOMPARE(concrete.liveDialogCount(), 0);
}

void TestSession::dialogObjectCanBeRefused()
{
    for (const bool headless : {false, true}) {
        // The two passes separate the two reasons for a refusal: first the variable with a normal
        // session, then a headless session with the variable cleared.
        if (!headless)
            qputenv("ZYV_FAIL_SESSION", "dialog");
        else
            qunsetenv("ZYV_FAIL_SESSION");
        auto result = ui::core::createAndInitializeZYVSession(QStringLiteral("ZYV_TRELLAN"), headless, false);
        QVERIFY(result.has_value());
        // A non-null start value proves that the call writes null itself; starting from null, a
        // call that did nothing would pass too. The pointer must not be dereferenced.
        IZYVObjectsDialog* dialog = reinterpret_cast<IZYVObjectsDialog*>(0x1);
        result.value()->createZYVObjectsDialog(dialog);
        QVERIFY(dialog == nullptr);
    }
}

void TestSession::loggerCallbackRunsOnTheLoggingThread()
{
    auto result = ui::core::createAndInitializeZYVSession(QStringLiteral("ZYV_TRELLAN"), false, false);
    QVERIFY(result.has_value());
    ILogger& logger = result.value()->logger();

    // Messages logged without a callback are dropped, not saved up for the one set later; the
    // final count of 3 depends on it.
    logger.logMessage(MsgLevel::Inform, "before any callback");
    QVERIFY(gReceived.isEmpty());

    logger.setMessageCallback(&recordMessage);
    QVERIFY(logger.messageCallback() == &recordMessage);
    logger.logMessage(MsgLevel::Warning, "from the GUI thread");
    logger.logMessage(MsgLevel::Error, nullptr);

    auto* dispatcher = ui::cmd::ZYVObjectsDispatcher::instance();
    QThread* commandThread = nullptr;
    // Capturing by reference works because onCommandThread waits for the job, so commandThread is
    // set before it is read below.
    onCommandThread(dispatcher, [&] {
        commandThread = QThread::currentThread();
        logger.logMessage(MsgLevel::Detail, "from the command thread");
    });
    QVERIFY(dispatcher->isThisProcessCommandThread(commandThread));
    QVERIFY(!dispatcher->isThisProcessCommandThread(QThread::currentThread()));
    QVERIFY(!dispatcher->isThisProcessCommandThread(nullptr));

    logger.setMessageCallback(nullptr);
    logger.logMessage(MsgLevel::Inform, "after the callback was reset");

    std::lock_guard lock(gMutex);
    // Three messages: the warning, the error with null text and the detail from the command
    // thread. Those logged before the callback was set and after it was reset are absent.
    QCOMPARE(gReceived.size(), 3);
    QCOMPARE(gReceived[0].level, MsgLevel::Warning);
    QCOMPARE(gReceived[0].text, QStringLiteral("from the GUI thread"));
    // The callback runs directly on whichever thread logs, with no hand-over to the GUI thread.
    QCOMPARE(gReceived[0].thread, QThread::currentThread());
    QCOMPARE(gReceived[1].text, QStringLiteral("<null>"));
    QCOMPARE(gReceived[2].level, MsgLevel::Detail);
    QCOMPARE(gReceived[2].thread, commandThread);
}

void TestSession::dispatcherLivesWhileASessionDoes()
{
    auto first = ui::core::createAndInitializeZYVSession(QStringLiteral("A"), false, false);
    auto* dispatcher = ui::cmd::ZYVObjectsDispatcher::instance();
    QVERIFY(dispatcher);
    {
        auto second = ui::core::createAndInitializeZYVSession(QStringLiteral("B"), false, false);
        // A second session shares the existing dispatcher, and its end at the close of this block
        // must not take the dispatcher away from the first.
        QCOMPARE(ui::cmd::ZYVObjectsDispatcher::instance(), dispatcher);
    }
    QCOMPARE(ui::cmd::ZYVObjectsDispatcher::instance(), dispatcher);
    first.value().reset();
    QVERIFY(!ui::cmd::ZYVObjectsDispatcher::instance());
    // Without a dispatcher the notification is a no-op.
    ui::cmd::notifyWorkerProcessesGlobalStateChanged();
}

void TestSession::quarnisCompatAsksTheTarget()
{
    auto result = ui::core::createAndInitializeZYVSession(QStringLiteral("ZYV_TRELLAN"), false, false);
    auto* dispatcher = ui::cmd::ZYVObjectsDispatcher::instance();
    // Differing states for this process and the worker make each answer show which side was asked.
    dispatcher->setGlobalState(ui::cmd::QuarnisCompat::kStateName, QStringLiteral("quarnis3"));
    dispatcher->setWorkerGlobalState(ui::cmd::QuarnisCompat::kStateName, QStringLiteral("quarnis2"));

    auto ask = [&](ui::cmd::Target target) {
        auto command = std::make_shared<ui::cmd::QuarnisCompat>();
        QSignalSpy spy(command.get(), &ui::cmd::Command::finished);
        dispatcher->dispatch(command, target);
        // wait() would sit out its 5 seconds for a command that had already finished when dispatch
        // returned.
        if (!command->isFinished())
            spy.wait(5000);
        return command->result();
    };
    QCOMPARE(ask(ui::cmd::OTHER_PROCESS), QStringLiteral("quarnis2"));
    QCOMPARE(ask(ui::cmd::THIS_PROCESS), QStringLiteral("quarnis3"));

    QCOMPARE(dispatcher->workerReloadCount(), 0);
    // The notification reloads the worker once and brings it this process's state, so its answer
    // changes from quarnis2 to quarnis3.
    ui::cmd::notifyWorkerProcessesGlobalStateChanged();
    QCOMPARE(dispatcher->workerReloadCount(), 1);
    QCOMPARE(ask(ui::cmd::OTHER_PROCESS), QStringLiteral("quarnis3"));
}

void TestSession::quarnkitInitialisesOnce()
{
    auto result = ui::core::createAndInitializeZYVSession(QStringLiteral("ZYV_TRELLAN"), false, false);
    IQuarnkit* kit = result.value()->quarnkit();
    QVERIFY(kit);
    // Creating the session doesn't initialise the kit; the first initialize() does, and a repeated
    // call succeeds as well.
    QVERIFY(!kit->isInitialized());
    QVERIFY(kit->initialize());
    QVERIFY(kit->initialize());
    QVERIFY(kit->isInitialized());
}

ZYV_TEST_MAIN(TestSession)
#include "tst_session.moc"
