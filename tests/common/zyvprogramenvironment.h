// Environment for a built program started from a test: headless, in test mode, recording its dialogs
// and log into a folder, with a HOME of its own.
#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace zyvtest {

// The running environment plus: offscreen platform, test mode, ZYV_TEST_RECORD set to recordsDir, HOME
// and XDG_CONFIG_HOME under homeDir. Prepared answers and forced session failures of the calling test
// are not passed on; a caller that wants them inserts them afterwards.
QProcessEnvironment programEnvironment(const QString& recordsDir, const QString& homeDir);

} // namespace zyvtest
