/*
 * Checks the crash reporter by letting a child process die and reading the report it leaves.
 * runChild starts this same program again with ZYV_CRASH_CHILD set; the initializer of kCrashChild
 * sees the variable, creates a reporter and ends the process in the requested way. The parent then
 * looks at the exit status, the folder and the report text. Two further tests work within the test
 * process: one on the choice of folder, the other on installing and restoring the signal handler.
 */
#include "zyvtest.h"

#include "util/crashreporter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>
#include <cstdint>
#include <cstdlib>

#include <unistd.h>

using zyv::crashReporting::CrashReporter;

namespace {

// When this program is started with ZYV_CRASH_CHILD set, it does not run the tests: it creates a
// reporter and dies the way the variable says, before main and without a Qt application object, as a
// program that crashes early would.
[[maybe_unused]] const bool kCrashChild = [] {
    const QByteArray mode = qgetenv("ZYV_CRASH_CHILD");
    // An ordinary run has no mode, so start-up goes on to the tests. With a mode set this lambda
    // does not return: it ends by a signal or by _exit.
    if (mode.isEmpty())
        return false;
    // The reporter stays alive until the process ends, since neither a fatal signal nor _exit runs
    // its destructor.
    CrashReporter reporter(QStringLiteral("ZYV-Crash Test"), qgetenv("ZYV_CRASH_TEST_MODE") == "1");
    if (mode == "raise") {
        std::raise(SIGSEGV);
    } else if (mode == "bad pointer") {
        // Address 16 is not mapped, so the write faults; it is the 0x10 the report has to show.
        // The volatile types keep the compiler from dropping the write.
        volatile std::uintptr_t address = 16;
        *reinterpret_cast<volatile int*>(address) = 1;
    } else if (mode == "abort") {
        std::abort();
    } else if (mode == "exit") {
        ::_exit(3);
    }
    ::_exit(0);
}();

struct ChildResult
{
    QProcess::ExitStatus status = QProcess::NormalExit;
    // -1 is neither a signal number nor an exit code used here, so an unfilled result matches no
    // expectation.
    int code = -1;
};

// Starts the program without arguments, because the mode travels in the environment and takes
// effect before main would read any.
ChildResult runChild(const QByteArray& mode, bool testMode, const QString& record, const QString& dataHome)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZYV_CRASH_CHILD"), QString::fromLatin1(mode));
    env.insert(QStringLiteral("ZYV_CRASH_TEST_MODE"), testMode ? QStringLiteral("1") : QStringLiteral("0"));
    // The child inherits the environment of the test run, which may itself have a record folder
    // set; without the removal the rows without a folder would still see one.
    if (record.isEmpty())
        env.remove(QStringLiteral("ZYV_TEST_RECORD"));
    else
        env.insert(QStringLiteral("ZYV_TEST_RECORD"), record);
    // Keeps the reports of the child out of the user's real data folder and gives the test a place
    // of its own to search.
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    process.setProcessEnvironment(env);
    process.start(QCoreApplication::applicationFilePath(), {});
    // A child that hangs is killed, so its code is that of SIGKILL and the comparison with SIGSEGV
    // or SIGABRT fails instead of the test waiting forever.
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
    }
    return {process.exitStatus(), process.exitCode()};
}

QStringList reportsIn(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.crash")}, QDir::Files);
}

QString readText(const QString& path)
{
    QFile file(path);
    // A file that can't be opened reads as an empty text, which then fails the first check of the
    // content.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestCrashReporter : public QObject
{
    Q_OBJECT

private slots:
    void fatalSignalWritesReport_data();
    void fatalSignalWritesReport();
    void normalEndWritesNothing();
    void reportFolderFollowsTestMode_data();
    void reportFolderFollowsTestMode();
    void handlersAreRestoredAndOnlyOneReporterIsActive();
};

void TestCrashReporter::fatalSignalWritesReport_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<bool>("testMode");
    QTest::addColumn<bool>("withRecord");
    QTest::addColumn<int>("signal");
    QTest::addColumn<QString>("signalText");
    // This row and the next end with the same signal, but only the next has a fault address. That
    // shows the address line depends on how the signal arose, not on its number.
    QTest::newRow("raised SIGSEGV, test mode with record folder")
        << QByteArray("raise") << true << true << int(SIGSEGV) << QStringLiteral("signal: 11 (SIGSEGV)");
    QTest::newRow("bad pointer, normal mode")
        << QByteArray("bad pointer") << false << true << int(SIGSEGV) << QStringLiteral("signal: 11 (SIGSEGV)");
    QTest::newRow("abort, test mode without record folder")
        << QByteArray("abort") << true << false << int(SIGABRT) << QStringLiteral("signal: 6 (SIGABRT)");
}

void TestCrashReporter::fatalSignalWritesReport()
{
    QFETCH(QByteArray, mode);
    QFETCH(bool, testMode);
    QFETCH(bool, withRecord);
    QFETCH(int, signal);
    QFETCH(QString, signalText);

    QTemporaryDir record;
    QTemporaryDir dataHome;
    const ChildResult result = runChild(mode, testMode, withRecord ? record.path() : QString(), dataHome.path());
    // The process still dies of its signal.
    QCOMPARE(result.status, QProcess::CrashExit);
    // On Unix, QProcess gives the signal number as the exit code of a crashed process.
    QCOMPARE(result.code, signal);

    const QString crashes = dataHome.path() + QStringLiteral("/zyv/crashes");
    // The record folder counts only when test mode is on and the variable is set. The "normal
    // mode" row has the folder but not the mode, so its report belongs under the data folder.
    const QString expectedFolder = testMode && withRecord ? record.path() : crashes;
    const QString otherFolder = testMode && withRecord ? crashes : record.path();
    const QStringList reports = reportsIn(expectedFolder);
    QCOMPARE(reports.size(), 1);
    QVERIFY(reportsIn(otherFolder).isEmpty());

    const QString name = reports.first();
    // The space in "ZYV-Crash Test" becomes an underscore in the file name, while the hyphen
    // stays. The program line inside the report keeps the name as given.
    QVERIFY2(QRegularExpression(QStringLiteral("^ZYV-Crash_Test-\\d+-\\d+\\.crash$")).match(name).hasMatch(),
             qPrintable(name));
    const QString path = expectedFolder + QLatin1Char('/') + name;
    // Neither the group nor others may read a report; the mask leaves the remaining permission
    // bits unchecked.
    QCOMPARE(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());

    const QString text = readText(path);
    QVERIFY2(text.startsWith(QStringLiteral("program: ZYV-Crash Test\n")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("executable: ")
                           + QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath()),
             qPrintable(text));
    QVERIFY2(text.contains(signalText + QLatin1Char('\n')), qPrintable(text));
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("\npid: [1-9]\\d*\n"))), qPrintable(text));
    const qsizetype trace = text.indexOf(QStringLiteral("backtrace:\n"));
    QVERIFY2(trace > 0, qPrintable(text));
    // At least a few frames, each naming an address.
    const QStringList frames = text.mid(trace).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(1);
    // mid(1) dropped the "backtrace:" heading. Everything after it is taken as a frame, so the
    // backtrace has to be the last section of the report: a later line without "[0x" would fail
    // the loop below.
    QVERIFY2(frames.size() >= 3, qPrintable(text));
    for (const QString& frame : frames)
        QVERIFY2(frame.contains(QStringLiteral("[0x")), qPrintable(frame));
    // A fault names its address; a signal sent by the program itself has none.
    QCOMPARE(text.contains(QStringLiteral("address: 0x10\n")), mode == "bad pointer");
    QCOMPARE(text.contains(QStringLiteral("address:")), mode == "bad pointer");
}

void TestCrashReporter::normalEndWritesNothing()
{
    QTemporaryDir record;
    QTemporaryDir dataHome;
    const ChildResult result = runChild("exit", true, record.path(), dataHome.path());
    QCOMPARE(result.status, QProcess::NormalExit);
    // Code 3 proves that the "exit" branch ran, as an unknown mode would end with 0.
    QCOMPARE(result.code, 3);
    QVERIFY(reportsIn(record.path()).isEmpty());
    // The crash folder must be absent, not merely empty.
    QVERIFY(!QFileInfo::exists(dataHome.path() + QStringLiteral("/zyv/crashes")));
}

void TestCrashReporter::reportFolderFollowsTestMode_data()
{
    QTest::addColumn<bool>("testMode");
    QTest::addColumn<QString>("record");
    QTest::addColumn<bool>("inRecord");
    QTest::newRow("test mode, record folder") << true << QStringLiteral("/tmp/rec") << true;
    QTest::newRow("test mode, no record folder") << true << QString() << false;
    QTest::newRow("normal mode ignores the record folder") << false << QStringLiteral("/tmp/rec") << false;
}

void TestCrashReporter::reportFolderFollowsTestMode()
{
    QFETCH(bool, testMode);
    QFETCH(QString, record);
    QFETCH(bool, inRecord);
    const QByteArray saved = qgetenv("ZYV_TEST_RECORD");
    if (record.isEmpty())
        qunsetenv("ZYV_TEST_RECORD");
    else
        qputenv("ZYV_TEST_RECORD", record.toLocal8Bit());
    const QString folder = CrashReporter::reportFolderFor(testMode);
    // The variable is put back before the comparisons, because a failing QCOMPARE returns from the
    // function at once and would leave the changed value to later tests.
    if (saved.isEmpty())
        qunsetenv("ZYV_TEST_RECORD");
    else
        qputenv("ZYV_TEST_RECORD", saved);
    if (inRecord)
        QCOMPARE(folder, record);
    else
        QCOMPARE(folder, QDir::cleanPath(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/zyv/crashes")));
}

void TestCrashReporter::handlersAreRestoredAndOnlyOneReporterIsActive()
{
    struct sigaction before = {};
    // With a null new action sigaction only reads the current one. The blocks below fix the order
    // of events: second is destroyed while first is active, and first is gone before the handler
    // is read again.
    QCOMPARE(::sigaction(SIGSEGV, nullptr, &before), 0);
    {
        CrashReporter first(QStringLiteral("first"), true);
        QVERIFY(first.isActive());
        struct sigaction during = {};
        ::sigaction(SIGSEGV, nullptr, &during);
        // SA_SIGINFO selects the handler form that receives siginfo_t, where a fault's address is
        // found. It also makes sa_sigaction the member to compare.
        QVERIFY(during.sa_flags & SA_SIGINFO);
        QVERIFY(during.sa_sigaction != before.sa_sigaction);
        {
            CrashReporter second(QStringLiteral("second"), true);
            QVERIFY(!second.isActive());
        }
        // The inactive one touched nothing.
        struct sigaction still = {};
        ::sigaction(SIGSEGV, nullptr, &still);
        // Read after second was destroyed, so this covers its destructor as well as its
        // constructor.
        QCOMPARE(reinterpret_cast<void*>(still.sa_sigaction), reinterpret_cast<void*>(during.sa_sigaction));
    }
    struct sigaction after = {};
    ::sigaction(SIGSEGV, nullptr, &after);
    QCOMPARE(reinterpret_cast<void*>(after.sa_sigaction), reinterpret_cast<void*>(before.sa_sigaction));
    QCOMPARE(after.sa_flags, before.sa_flags);
    // Once the first is gone, a new one takes over.
    CrashReporter third(QStringLiteral("third"), false);
    QVERIFY(third.isActive());
}

ZYV_TEST_MAIN(TestCrashReporter)
#include "tst_crashreporter.moc"
