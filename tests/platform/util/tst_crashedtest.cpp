#include "zyvtest.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>
#include <cstddef>
#include <cstdlib>

namespace {

// A test class that dies as a test does on a damaged heap: free() is given a block whose size was
// overwritten, finds the damage while it holds the heap's lock and aborts. Registered only in the child
// process the test starts, never in a run of the folder's classes.
class CrashingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void damagesTheHeap()
    {
        volatile size_t size = 8000;
        volatile ptrdiff_t header = -1;
        char* block = static_cast<char*>(std::malloc(size));
        // 256 MiB, the block before in use: too large for the caches free() takes no lock for, and
        // reaching past the end of the heap, which free() checks with its lock held.
        reinterpret_cast<size_t*>(block)[header] = (size_t(1) << 28) | 1;
        std::free(block);
        std::abort();
    }
};

constexpr char kChildVariable[] = "ZYV_CRASHING_TEST_CHILD";

[[maybe_unused]] const bool kCrashingRegistered =
    qEnvironmentVariableIsSet(kChildVariable)
    && zyvtest::registerTest("CrashingTest", __FILE__, &CrashingTest::staticMetaObject,
                             [] { return std::unique_ptr<QObject>(new CrashingTest); });

} // namespace

class TestCrashedTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void crashEndsTheTestAndSaysWhere();
};

// A test that crashes ends at once, of its signal, and its output says which test function it was in:
// the crash handler of the test programs hung for good when the crash came from within malloc (it forked
// a debugger and logged through the heap), and ignored SIGTERM while it hung.
void TestCrashedTest::crashEndsTheTestAndSaysWhere()
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("CrashingTest"), QStringLiteral("damagesTheHeap")});
    QVERIFY(child.waitForStarted(10000));
    const bool ended = child.waitForFinished(60000);
    if (!ended) {
        // What a test runner does on its time-out; the old handler did not end the test for it either.
        child.terminate();
        if (!child.waitForFinished(5000)) {
            child.kill();
            child.waitForFinished();
        }
    }
    const QByteArray output = child.readAllStandardError();
    QVERIFY2(ended, output.constData());
    // Under the address sanitizer the damage is caught before the heap is, and the sanitizer's report ends
    // the test; without it the test dies of the abort and says where it was.
    if (output.contains("AddressSanitizer")) {
        QVERIFY(child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0);
        return;
    }
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QCOMPARE(child.exitCode(), int(SIGABRT));
    QVERIFY2(output.contains("Received signal SIGABRT in CrashingTest::damagesTheHeap\n"), output.constData());
}

ZYV_TEST_MAIN(TestCrashedTest)
#include "tst_crashedtest.moc"
