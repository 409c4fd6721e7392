// The crash reporter of a program: while it lives, a fatal signal (segmentation fault, bus error,
// floating-point error, illegal instruction, abort) writes a short report before the process ends the
// way it would have without it. The report names the program, the executable, the process, the signal
// and the call stack; it goes to the crash folder of the product's data folder (<user data
// folder>/zyv/crashes), or, in test mode, to the folder named by ZYV_TEST_RECORD when that is set.
//
// Report files are named <name>-<seconds since 1970>-<process id>.crash and are readable by the user
// only. Writing the report uses only calls that are safe inside a signal handler: everything that needs
// memory or Qt is prepared when the reporter is created.
//
// One reporter is active per process: a second one created while the first lives stays inactive.
// The destructor puts back the signal handlers that were there before.
#pragma once

#include <QtCore/QString>

namespace zyv::crashReporting {

class CrashReporter
{
public:
    // `name` names the program in reports ("ZYV-Trellan"); `testMode` is the settings manager's
    // test-mode flag.
    CrashReporter(const QString& name, bool testMode);
    ~CrashReporter();
    CrashReporter(const CrashReporter&) = delete;
    CrashReporter& operator=(const CrashReporter&) = delete;

    // Whether this reporter handles the fatal signals (false for a second reporter).
    bool isActive() const { return active_; }
    // The folder reports are written to (created when the first report is written).
    const QString& reportFolder() const { return folder_; }

    // The folder a reporter created now would write to.
    static QString reportFolderFor(bool testMode);

private:
    QString folder_;
    bool active_ = false;
};

} // namespace zyv::crashReporting
