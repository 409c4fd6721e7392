// Test entry point: every test process runs headless, in test mode, with a HOME of its own so that
// settings, recent files and temporary folders never leak between tests or into the user's account.
#pragma once

#include <QtTest/QtTest>
#include <QApplication>

namespace zyvtest {

// Points HOME and the XDG folders at a fresh temporary folder and turns test mode on.
// Returns the folder; it is removed when the process ends.
QString isolateEnvironment();

#ifdef ZYV_TEST_DATA_DIR
// Folder of the running test's own fixture files (tests/<folder>/).
inline QString dataDir() { return QStringLiteral(ZYV_TEST_DATA_DIR); }

// Folder of the built programs (build/bin).
inline QString binDir() { return QStringLiteral(ZYV_BIN_DIR); }

// Folder of the source tree.
inline QString sourceDir() { return QStringLiteral(ZYV_SOURCE_DIR); }
#endif

} // namespace zyvtest

#define ZYV_TEST_MAIN(TestObject)                                                                  \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        zyvtest::isolateEnvironment();                                                             \
        QApplication app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
