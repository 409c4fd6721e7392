/*
 * Prepares the environment of a child program and runs that program to its end. The steps build on
 * one value: programEnvironment() makes it, addScript() may add a script and answers to it, and
 * runProgram() hands it to the process.
 */
#include "zyvprogramenvironment.h"

#include "zyvtest.h"
#include "zyvtestfiles.h"

#include <QDir>
#include <QJsonDocument>
#include <QProcess>
#include <QProcessEnvironment>

namespace zyvtest {

QProcessEnvironment programEnvironment(const QString& recordsDir, const QString& homeDir)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ZYV_TEST_MODE"), QStringLiteral("1"));
    env.insert(QStringLiteral("ZYV_TEST_RECORD"), recordsDir);
    env.insert(QStringLiteral("HOME"), homeDir);
    // An inherited XDG_CONFIG_HOME would win over HOME, and the program would then use the
    // settings of whoever runs the tests.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), homeDir + QStringLiteral("/.config"));
    env.remove(QStringLiteral("ZYV_FAIL_SESSION"));
    env.remove(QStringLiteral("ZYV_TEST_ANSWERS"));
    return env;
}

// Both files are written before env is touched, so a failed write leaves it unchanged. The file
// names are fixed: a second call with the same folder replaces the first script.
bool addScript(QProcessEnvironment& env, const QString& folder, const QJsonArray& input, const QJsonArray& answers)
{
    const QString inputFile = QDir(folder).filePath(QStringLiteral("input.json"));
    const QString answersFile = QDir(folder).filePath(QStringLiteral("answers.json"));
    if (!writeAll(inputFile, QJsonDocument(input).toJson()) || !writeAll(answersFile, QJsonDocument(answers).toJson()))
        return false;
    env.insert(QStringLiteral("ZYV_TEST_INPUT"), inputFile);
    env.insert(QStringLiteral("ZYV_TEST_ANSWERS"), answersFile);
    return true;
}

bool runProgram(const QString& program, const QStringList& arguments, const QProcessEnvironment& env,
                QString* failure, int timeoutMs)
{
    // Always returns false, so a caller can report and leave in one statement; failure may be
    // null.
    auto fail = [failure](const QString& why) {
        if (failure)
            *failure = why;
        return false;
    };
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(binDir() + QLatin1Char('/') + program, arguments);
    if (!process.waitForStarted(10000))
        return fail(program + QStringLiteral(" did not start: ") + process.errorString());
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        // kill() only sends the signal; this waits for the process to be gone before the QProcess
        // is destroyed.
        process.waitForFinished();
        return fail(program + QStringLiteral(" did not finish its input script"));
    }
    // An exit code of 3 gives "name ended with a failure (exit code 3)"; after a crash the code
    // itself says nothing.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return fail(QStringLiteral("%1 ended with %2 (exit code %3)")
                        .arg(program,
                             process.exitStatus() == QProcess::NormalExit ? QStringLiteral("a failure")
                                                                           : QStringLiteral("a crash"))
                        .arg(process.exitCode()));
    return true;
}

} // namespace zyvtest
