// Start-up services of the suite's programs: the process environment before the Qt application object
// exists, the program's name and settings store, and showing the main window.
#pragma once

#include <QString>
#include <QtGlobal>

class QWidget;

// Called in main before the Qt application object is made: organisation name, high-DPI rounding
// (fractional scale factors pass through), and the test-mode settings: under ZYV_TEST_MODE=1 without a
// display, the offscreen platform.
void setupApplicationEnvironment(int argc, char** argv);

// Names the program. `identity` true (early in start-up) sets its whole identity: the application name,
// the display name shown in titles and boxes, and the settings store (getSettingsKeyForApplication());
// false sets the display name and settings store only, leaving the application name as it was.
void setApplicationName(const QString& name, bool identity);

// The settings key (store name) of the running program, e.g. "ZYV Trellan".
QString getSettingsKeyForApplication();

// Whether the program runs under the automated test suite: ZYV_TESTSUITE_ENV=1 only, not test mode, so that
// whole-program checks in test mode still pass files on the command line.
bool isTestsuiteEnv(int argc = 0, char** argv = nullptr);

// Shows the main window: restores its saved state when it is a QZYVMainWindow, shows it and records the
// start-up time (milliseconds since startTime, a QDateTime::currentMSecsSinceEpoch()) as the telemetry
// event "window_shown" of the span "application". With `recoveryPending` the window is shown without
// being raised or activated, for a recovery question that comes first.
void QZYVShowMainWindow(qint64 startTime, bool recoveryPending, QWidget* window);
