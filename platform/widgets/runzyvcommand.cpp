/*
 * Resolves a program of the suite to a path, prepares its arguments and starts it detached.
 * RunZYVCommand() gives up with a logged error if no executable file is found, rewrites ambiguous
 * arguments through ZYVCommandArguments(), and then leaves the new process to itself. Success
 * means that the process was started; its exit code is not observed.
 */
#include "widgets/runzyvcommand.h"

#include "log/qzyvlogmanager.h"
#include "uicore/settingsmanager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

QString ZYVExecutableName(ZYVExecutable executable)
{
    switch (executable) {
    case kZYVTrellan: return QStringLiteral("zyvtrellan");
    case kZYVLumsight: return QStringLiteral("zyvlumsight");
    case kZYVModrake: return QStringLiteral("zyvmodrake");
    case kZYVHastrel: return QStringLiteral("zyvhastrel");
    case kZYVAuthHandler: return QStringLiteral("zyvauthhandler");
    case kZYVEngine: return QStringLiteral("zyv");
    }
    // Reached for a number outside the enumeration, which the int overload can pass; the empty
    // name then makes the path empty and the start fail.
    return QString();
}

QString ZYVExecutablePath(ZYVExecutable executable)
{
    const QString name = ZYVExecutableName(executable);
    if (name.isEmpty())
        return QString();
    QString folder = qEnvironmentVariable("ZYV_BIN_DIR");
    // applicationDirPath() needs an application object. A set ZYV_BIN_DIR is final: if the program
    // is not there, the application's folder is not tried.
    if (folder.isEmpty() && QCoreApplication::instance())
        folder = QCoreApplication::applicationDirPath();
    if (folder.isEmpty())
        return QString();
    const QFileInfo candidate(QDir(folder).filePath(name));
    return candidate.isFile() && candidate.isExecutable() ? candidate.absoluteFilePath() : QString();
}

namespace {
// "-WORD" or "--WORD" of letters, digits, dashes and underscores: an option, even when a file of that
// name happens to exist in the working folder. Paths that begin with a dash hold something else (a
// dot, a separator, a space) and are handed over as absolute paths.
bool zyvIsOptionWord(const QString& argument)
{
    // "-CONVERT-TO-ZDS" matches and stays an option, while "-my.zqw" does not, because of its dot.
    static const QRegularExpression word(QStringLiteral("^--?[A-Za-z0-9][A-Za-z0-9_-]*$"));
    return word.match(argument).hasMatch();
}
} // namespace

QStringList ZYVCommandArguments(const QStringList& arguments)
{
    QStringList result;
    result.reserve(arguments.size());
    for (const QString& argument : arguments) {
        // Existence is checked against the current folder: with "-my.zqw" present in /data, the
        // program receives "/data/-my.zqw". A dashed argument that names nothing is passed
        // unchanged.
        if (argument.startsWith(QLatin1Char('-')) && !zyvIsOptionWord(argument) && QFileInfo::exists(argument))
            result.append(QFileInfo(argument).absoluteFilePath());
        else
            result.append(argument);
    }
    return result;
}

bool RunZYVCommand(ZYVExecutable executable, const QStringList& arguments, qint64* processId)
{
    const QString program = ZYVExecutablePath(executable);
    // The log manager may be null, so each use is guarded; the return value still reports the
    // failure.
    QZYVLogManager* log = QZYVLogManager::instance();
    if (program.isEmpty()) {
        if (log)
            log->logError(QCoreApplication::translate("RunZYVCommand", "Unable to find the program %1.")
                              .arg(ZYVExecutableName(executable)));
        return false;
    }
    const QStringList handed = ZYVCommandArguments(arguments);
    // Tests outside the process read what was started from the log record.
    if (log && ui::core::SettingsManager::instance()->testMode())
        log->logInformation((QStringList{ZYVExecutableName(executable)} + handed).join(QLatin1Char(' ')),
                            QStringLiteral("RunZYVCommand"));
    QProcess process;
    process.setProgram(program);
    process.setArguments(handed);
    // The child gets the same current folder, so relative arguments left as they are resolve as
    // they do here.
    process.setWorkingDirectory(QDir::currentPath());
    // Once detached, the child outlives the local QProcess object, which is destroyed on return.
    if (!process.startDetached(processId)) {
        if (log)
            log->logError(QCoreApplication::translate("RunZYVCommand", "Unable to start %1: %2")
                              .arg(QDir::toNativeSeparators(program), process.errorString()));
        return false;
    }
    return true;
}
