#include "zyvtest.h"

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMetaMethod>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <vector>

#include <execinfo.h>
#include <unistd.h>

namespace zyvtest {

QString isolateEnvironment()
{
    static QTemporaryDir home(QDir::tempPath() + QStringLiteral("/zyvtest-XXXXXX"));
    const QByteArray path = home.path().toLocal8Bit();
    qputenv("HOME", path);
    qputenv("XDG_CONFIG_HOME", path + "/.config");
    qputenv("XDG_DATA_HOME", path + "/.local/share");
    qputenv("XDG_CACHE_HOME", path + "/.cache");
    qputenv("XDG_RUNTIME_DIR", path + "/.run");
    QDir(home.path()).mkpath(QStringLiteral(".run"));
    QFile::setPermissions(home.path() + QStringLiteral("/.run"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The product's temporary folder too: tests that look for what a run left there must not see the
    // runs of tests beside them.
    if (qEnvironmentVariableIsEmpty("ZYV_TEMP"))
        qputenv("ZYV_TEMP", path + "/.zyvtemp");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("ZYV_TEST_MODE"))
        qputenv("ZYV_TEST_MODE", "1");
    return home.path();
}

void drainEvents()
{
    // Bounded: a handler that posts forever must not hang the test.
    for (int round = 0; round < 100; ++round) {
        QCoreApplication::sendPostedEvents();
        if (!QCoreApplication::eventDispatcher()->processEvents(QEventLoop::AllEvents))
            break;
    }
    QCoreApplication::sendPostedEvents();
}

namespace {

struct RegisteredTest
{
    QString className;
    QString shortName; // tst_<shortName>.cpp
    const QMetaObject* meta = nullptr;
    TestFactory test;
    AppFactory app;
};

std::vector<RegisteredTest>& registry()
{
    static std::vector<RegisteredTest> tests;
    return tests;
}

// The class an argument names: its file's short name or its class name.
const RegisteredTest* testNamed(const QString& name)
{
    for (const RegisteredTest& t : registry()) {
        if (t.shortName == name || t.className == name)
            return &t;
    }
    return nullptr;
}

// The only class with a test function of this name, if there is exactly one.
const RegisteredTest* onlyTestWithFunction(const QString& function)
{
    const RegisteredTest* found = nullptr;
    for (const RegisteredTest& t : registry()) {
        for (int i = t.meta->methodOffset(); i < t.meta->methodCount(); ++i) {
            const QMetaMethod method = t.meta->method(i);
            if (method.methodType() == QMetaMethod::Slot && QString::fromLatin1(method.name()) == function) {
                if (found && found != &t)
                    return nullptr;
                found = &t;
            }
        }
    }
    return found;
}

// What a crashing test tells on its standard error before it dies of its signal. QtTest's own handler
// is not used: it forks a debugger and logs through the heap from within the handler, so a test that
// aborted on a damaged heap (malloc holding its lock) hung there for good, deaf to SIGTERM, which that
// handler blocks and then handles the same way.
char g_crashedClass[256] = {};

void writeText(const char* text)
{
    for (size_t left = std::strlen(text); left > 0;) {
        const ssize_t written = ::write(STDERR_FILENO, text, left);
        if (written <= 0)
            return;
        text += written;
        left -= size_t(written);
    }
}

void onCrash(int signal)
{
    writeText("Received signal ");
    writeText(signal == SIGABRT   ? "SIGABRT"
              : signal == SIGSEGV ? "SIGSEGV"
              : signal == SIGBUS  ? "SIGBUS"
              : signal == SIGFPE  ? "SIGFPE"
                                  : "SIGILL");
    writeText(" in ");
    writeText(g_crashedClass);
    if (const char* function = QTest::currentTestFunction()) {
        writeText("::");
        writeText(function);
        if (const char* tag = QTest::currentDataTag()) {
            writeText("(");
            writeText(tag);
            writeText(")");
        }
    }
    writeText("\n");
    void* frames[64];
    ::backtrace_symbols_fd(frames, ::backtrace(frames, 64), STDERR_FILENO);
    // The handler was reset as it was entered: the signal, delivered on return, ends the process.
    ::raise(signal);
}

// Only where no one (a sanitizer) handles the signal already.
void installCrashHandler(const QString& className)
{
    std::strncpy(g_crashedClass, className.toLatin1().constData(), sizeof(g_crashedClass) - 1);
    void* frames[2];
    ::backtrace(frames, 2); // loads what backtrace needs now, not in the handler
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        struct sigaction current = {};
        if (::sigaction(signal, nullptr, &current) != 0 || (current.sa_flags & SA_SIGINFO)
            || current.sa_handler != SIG_DFL)
            continue;
        struct sigaction action = {};
        action.sa_handler = &onCrash;
        action.sa_flags = SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal, &action, nullptr);
    }
}

int runOne(const RegisteredTest& test, int argc, char** argv)
{
    isolateEnvironment();
    installCrashHandler(test.className);
    static int appArgc = 1;
    static char* appArgv[] = {argv[0], nullptr};
    std::unique_ptr<QCoreApplication> app =
        test.app ? test.app(appArgc, appArgv) : std::make_unique<QApplication>(appArgc, appArgv);
    app->setAttribute(Qt::AA_Use96Dpi, true);
    std::unique_ptr<QObject> object = test.test();
    std::vector<char*> arguments(argv, argv + argc);
    static char noCrashHandler[] = "-nocrashhandler";
    arguments.push_back(noCrashHandler);
    return QTest::qExec(object.get(), int(arguments.size()), arguments.data());
}

// Every class in a child process of its own, one after the other; the exit code counts the failed ones.
int runAll(int argc, char** argv)
{
    QStringList rest;
    for (int i = 1; i < argc; ++i)
        rest << QString::fromLocal8Bit(argv[i]);
    int failed = 0;
    QStringList failedNames;
    for (const RegisteredTest& t : registry()) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QString::fromLocal8Bit(argv[0]), QStringList{t.shortName} + rest);
        child.waitForFinished(-1);
        if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
            ++failed;
            failedNames << t.className;
        }
    }
    std::printf("Classes: %d passed, %d failed\n", int(registry().size()) - failed, failed);
    if (failed)
        std::printf("Failed classes: %s\n", qPrintable(failedNames.join(QStringLiteral(", "))));
    return failed > 125 ? 125 : failed;
}

} // namespace

bool registerTest(const char* className, const char* file, const QMetaObject* meta, TestFactory test, AppFactory app)
{
    QString shortName = QFileInfo(QString::fromLocal8Bit(file)).completeBaseName();
    if (shortName.startsWith(QStringLiteral("tst_")))
        shortName.remove(0, 4);
    registry().push_back({QString::fromLatin1(className), shortName, meta, std::move(test), std::move(app)});
    return true;
}

} // namespace zyvtest

int main(int argc, char** argv)
{
    using namespace zyvtest;
    if (registry().empty()) {
        std::fprintf(stderr, "no test classes registered\n");
        return 1;
    }
    if (argc > 1) {
        const QString first = QString::fromLocal8Bit(argv[1]);
        if (const RegisteredTest* named = testNamed(first)) {
            // Drop the class name: QtTest sees the program name and what follows.
            for (int i = 1; i + 1 < argc; ++i)
                argv[i] = argv[i + 1];
            return runOne(*named, argc - 1, argv);
        }
        if (!first.startsWith(QLatin1Char('-'))) {
            if (const RegisteredTest* owner = onlyTestWithFunction(first.section(QLatin1Char(':'), 0, 0)))
                return runOne(*owner, argc, argv);
            std::fprintf(stderr, "%s names no test class here, nor a test function of exactly one class. Classes:\n",
                         qPrintable(first));
            for (const RegisteredTest& t : registry())
                std::fprintf(stderr, "  %s (%s)\n", qPrintable(t.shortName), qPrintable(t.className));
            return 1;
        }
    }
    if (registry().size() == 1)
        return runOne(registry().front(), argc, argv);
    return runAll(argc, argv);
}
