// Test entry point. Every test class of a folder under tests/ is compiled into one executable per folder
// (tst_<folder>, e.g. tst_platform_wsmodel); each class registers itself with ZYV_TEST_MAIN. Every class
// runs in a process of its own, headless, in test mode, with a HOME of its own, so that settings, recent
// files and temporary folders never leak between tests or into the user's account.
//
//   tst_platform_uicore                        every class, each in a child process
//   tst_platform_uicore textutil               one class, by file name (tst_textutil.cpp) or class name
//   tst_platform_uicore textutil tokenizeLine  one test function of it (any QtTest option may follow)
//   tst_platform_uicore tokenizeLine           one test function, when only one class has it
#pragma once

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

namespace zyvtest {

// Points HOME and the XDG folders at a fresh temporary folder and turns test mode on.
// Returns the folder; it is removed when the process ends.
QString isolateEnvironment();

// Delivers every event already posted, and those they post in turn, until the queue is empty: after it, a
// queued answer that has not arrived is not coming.
void drainEvents();

// Folder of the source tree and of the built programs (build/bin).
QString sourceDir();
QString binDir();

#ifdef ZYV_TEST_FOLDER
// Folder of the running test's own fixture files (tests/<folder>/).
inline QString dataDir()
{
    return sourceDir() + QStringLiteral("/tests/" ZYV_TEST_FOLDER);
}
#endif

using TestFactory = std::function<std::unique_ptr<QObject>()>;
using AppFactory = std::function<std::unique_ptr<QCoreApplication>(int& argc, char** argv)>;

// Called by ZYV_TEST_MAIN at static initialisation; file is the test's source file (__FILE__).
bool registerTest(const char* className, const char* file, const QMetaObject* meta, TestFactory test,
                  AppFactory app = {});

template <typename App>
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv)
{
    return std::make_unique<App>(argc, argv);
}

} // namespace zyvtest

#define ZYV_TEST_REGISTER_(TestObject, AppFactory)                                                                     \
    namespace {                                                                                                        \
    [[maybe_unused]] const bool zyvTestRegistered##TestObject = ::zyvtest::registerTest(                               \
        #TestObject, __FILE__, &TestObject::staticMetaObject, [] { return std::unique_ptr<QObject>(new TestObject); }, \
        AppFactory);                                                                                                   \
    }

// Registers a test class, run under a QApplication.
#define ZYV_TEST_MAIN(TestObject) ZYV_TEST_REGISTER_(TestObject, {})

// Registers a test class that runs under an application object of its own class.
#define ZYV_TEST_MAIN_WITH_APP(TestObject, AppClass)                                                                   \
    ZYV_TEST_REGISTER_(TestObject, &::zyvtest::makeApplication<AppClass>)
