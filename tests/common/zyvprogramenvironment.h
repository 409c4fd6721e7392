// Environment for a built program started from a test: headless, in test mode, recording its dialogs
// and log into a folder, with a HOME of its own.
#pragma once

#include <QJsonArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace zyvtest {

// The running environment plus: offscreen platform, test mode, ZYV_TEST_RECORD set to recordsDir, HOME
// and XDG_CONFIG_HOME under homeDir. Prepared answers and forced session failures of the calling test
// are not passed on; a caller that wants them inserts them afterwards.
QProcessEnvironment programEnvironment(const QString& recordsDir, const QString& homeDir);

// Writes an input script (ZYV_TEST_INPUT) and scripted answers (ZYV_TEST_ANSWERS) into `folder` and
// points the environment at them.
bool addScript(QProcessEnvironment& env, const QString& folder, const QJsonArray& input, const QJsonArray& answers);

// Runs one of the built programs (by name, from binDir()) until it ends; false, with why, when it does not
// start, is still running after `timeoutMs` (it is then killed), or ends otherwise than with exit code 0.
bool runProgram(const QString& program, const QStringList& arguments, const QProcessEnvironment& env,
                QString* failure, int timeoutMs = 90000);

} // namespace zyvtest
