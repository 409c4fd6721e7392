/*
 * Checks that setProcessPriority can raise the niceness of another process but not reduce it,
 * using a sleep child and reading the value back with getpriority. Its result says whether the
 * call worked, which niceness now applies, and whether the request was clamped.
 */
#include "zyvtest.h"

#include "uicore/processpriority.h"

#include <QProcess>

#include <sys/resource.h>

// Priorities of a real child process: read back from the system.
class TestProcessPriority : public QObject
{
    Q_OBJECT

private slots:
    void onlyLowered_data()
    {
        QTest::addColumn<QList<int>>("requests"); // applied in turn to one process
        QTest::addColumn<int>("niceness");        // what it has afterwards (at least the test's own)
        QTest::addColumn<bool>("clamped");        // of the last request
        QTest::newRow("lowered") << QList<int>{5} << 5 << false;
        QTest::newRow("the lowest") << QList<int>{19} << 19 << false;
        // 19 is the highest niceness, so 100 is cut to 19 and reported as clamped.
        QTest::newRow("past the lowest") << QList<int>{100} << 19 << true;
        QTest::newRow("raising is refused") << QList<int>{-10} << 0 << true;
        // 3 would raise the priority again, so the process stays at 10. Unlike a negative request,
        // this does not count as clamped.
        QTest::newRow("lowered, then less") << QList<int>{10, 3} << 10 << false;
        QTest::newRow("lowered twice") << QList<int>{3, 12} << 12 << false;
        QTest::newRow("zero keeps it") << QList<int>{0} << 0 << false;
    }

    void onlyLowered()
    {
        QFETCH(QList<int>, requests);
        QFETCH(int, niceness);
        QFETCH(bool, clamped);
        QProcess child;
        child.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        QVERIFY(child.waitForStarted());
        // The child inherits the test's own niceness. If the test runs at 12, a request for 5
        // leaves 12, hence the maximum in the checks below.
        const int own = getpriority(PRIO_PROCESS, 0);
        ui::core::ProcessPriority last;
        for (int request : requests)
            last = ui::core::setProcessPriority(child.processId(), request);
        QVERIFY(last.ok);
        QCOMPARE(last.clamped, clamped);
        QCOMPARE(last.applied, std::max(own, niceness));
        QCOMPARE(getpriority(PRIO_PROCESS, id_t(child.processId())), std::max(own, niceness));
        child.kill();
        child.waitForFinished();
    }

    void goneProcess()
    {
        QProcess child;
        child.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        QVERIFY(child.waitForStarted());
        const qint64 pid = child.processId();
        child.kill();
        QVERIFY(child.waitForFinished()); // reaped: the id names no process
        QVERIFY(!ui::core::setProcessPriority(pid, 5).ok);
        // System calls take process id 0 for the caller, so it has to be refused here.
        QVERIFY(!ui::core::setProcessPriority(0, 5).ok); // not this process itself
    }
};

ZYV_TEST_MAIN(TestProcessPriority)
#include "tst_processpriority.moc"
