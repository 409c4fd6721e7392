/*
 * Checks that QueuedCallbackEventFilter runs callbacks on the GUI thread, whichever thread queued
 * them. queue() needs a living filter and returns false without one; with one, the callback waits
 * until the event loop delivers it to the filter installed on the application. Whether a filter
 * exists is known process-wide, so each test destroys its own before it ends.
 */
#include "zyvtest.h"

#include "uicore/queuedcallbackeventfilter.h"

#include <QEvent>
#include <QThread>
#include <QTimer>

#include <stdexcept>
#include <thread>
#include <vector>

using ui::core::QueuedCallbackEventFilter;

class TestQueuedCallbackEventFilter : public QObject
{
    Q_OBJECT

private slots:
    void nothingQueuedWithoutAFilter();
    void callbacksFromOtherThreadsRunOnTheGuiThreadInOrder();
    void failingCallbackDoesNotStopTheOthers();
    void otherEventsPassThrough();
};

void TestQueuedCallbackEventFilter::nothingQueuedWithoutAFilter()
{
    QVERIFY(!QueuedCallbackEventFilter::exists());
    bool ran = false;
    QVERIFY(!QueuedCallbackEventFilter::queue([&ran] { ran = true; }));
    // Gives a callback that was kept in spite of the false result the chance to run, so that the
    // next check means something.
    QCoreApplication::processEvents();
    QVERIFY(!ran);
}

void TestQueuedCallbackEventFilter::callbacksFromOtherThreadsRunOnTheGuiThreadInOrder()
{
    // Made on the heap so that it can be deleted before the function ends, which lets the last
    // check see exists() turn false.
    auto* filter = new QueuedCallbackEventFilter(qApp);
    qApp->installEventFilter(filter);
    QVERIFY(QueuedCallbackEventFilter::exists());

    constexpr int kThreads = 4;
    constexpr int kPerThread = 50;
    // These lists need no lock: the callbacks that append to them all run on the GUI thread.
    QList<QThread*> ranOn;
    QList<int> order[kThreads];
    std::vector<std::thread> threads;
    // All the threads add to this counter at the same time, so it has to be atomic.
    std::atomic<int> accepted{0};
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                // t and i are captured by value because the loop has moved on by the time the
                // callback runs.
                const bool queued = QueuedCallbackEventFilter::queue([&, t, i] {
                    ranOn.append(QThread::currentThread());
                    order[t].append(i);
                });
                accepted += queued ? 1 : 0;
            }
        });
    }
    // While this thread waits here it handles no events, so no callback can have run yet. The
    // check for an empty list below relies on that.
    for (std::thread& thread : threads)
        thread.join();
    QCOMPARE(accepted.load(), kThreads * kPerThread);
    // Nothing ran on the threads that queued.
    QVERIFY(ranOn.isEmpty());
    // Runs the event loop until all 4 × 50 = 200 callbacks are done or the time is up.
    QTRY_COMPARE(ranOn.size(), kThreads * kPerThread);
    for (QThread* thread : std::as_const(ranOn))
        QCOMPARE(thread, qApp->thread());
    QList<int> expected;
    for (int i = 0; i < kPerThread; ++i)
        expected.append(i);
    // Order is promised within one queuing thread. How the threads mix is left open, hence one
    // list for each.
    for (const QList<int>& sequence : order)
        QCOMPARE(sequence, expected);

    delete filter;
    QVERIFY(!QueuedCallbackEventFilter::exists());
}

void TestQueuedCallbackEventFilter::failingCallbackDoesNotStopTheOthers()
{
    QueuedCallbackEventFilter filter;
    qApp->installEventFilter(&filter);
    QStringList ran;
    QVERIFY(QueuedCallbackEventFilter::queue([&ran] { ran << "first"; }));
    QVERIFY(QueuedCallbackEventFilter::queue([&ran]() {
        ran << "thrower";
        throw std::runtime_error("bad callback");
    }));
    QVERIFY(QueuedCallbackEventFilter::queue([&ran] { ran << "last"; }));
    // Has to be announced before the event loop runs, because the warning comes while the second
    // callback is handled.
    QTest::ignoreMessage(QtWarningMsg, "A queued callback failed: bad callback");
    // Seeing the last entry shows that the exception stopped inside the filter and did not end the
    // delivery of events.
    QTRY_COMPARE(ran, QStringList({"first", "thrower", "last"}));
}

void TestQueuedCallbackEventFilter::otherEventsPassThrough()
{
    QueuedCallbackEventFilter filter;
    qApp->installEventFilter(&filter);
    QObject receiver;
    bool timerFired = false;
    QTimer::singleShot(0, &receiver, [&timerFired] { timerFired = true; });
    QTRY_VERIFY(timerFired);
    // An event of the callback type sent to some other object is not taken for a callback.
    class Counter : public QObject
    {
    public:
        int seen = 0;
        bool event(QEvent* e) override
        {
            if (e->type() == QueuedCallbackEventFilter::eventType())
                ++seen;
            return QObject::event(e);
        }
    } counter;
    // Has the callback type but is a plain QEvent without a callback. A filter that went by the
    // type alone would take it for one, and counter would not see it.
    QEvent plain(QueuedCallbackEventFilter::eventType());
    QCoreApplication::sendEvent(&counter, &plain);
    QCOMPARE(counter.seen, 1);
}

ZYV_TEST_MAIN(TestQueuedCallbackEventFilter)
#include "tst_queuedcallbackeventfilter.moc"
