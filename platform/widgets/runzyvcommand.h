// Starts programs of the suite as separate processes. The programs are looked for in the folder named by
// ZYV_BIN_DIR when it is set, else beside the running program (QCoreApplication::applicationDirPath()). Arguments are
// handed over as a list, never through a shell; an argument that begins with "-" and names an existing file or folder
// is passed as its absolute path, so that the started program cannot take it for an option.
#pragma once

#include <QString>
#include <QStringList>

// The suite's programs; the workspace editor comes first.
enum ZYVExecutable {
    kZYVTrellan = 0, // workspace editor
    kZYVLumsight, // data viewer
    kZYVModrake, // transformer-definition editor
    kZYVHastrel, // translation runner
    kZYVAuthHandler, // sign-in handler
    kZYVEngine, // engine
};

// The file name of a program ("zyvtrellan", ...).
QString ZYVExecutableName(ZYVExecutable executable);

// The path the program would be started from; empty when it cannot be found.
QString ZYVExecutablePath(ZYVExecutable executable);

// The arguments as they are handed to the program: an argument that begins with a dash and names an
// existing file becomes its absolute path, unless it is shaped like an option word ("-CONVERT-TO-ZDS").
QStringList ZYVCommandArguments(const QStringList& arguments);

// Starts the program detached. False, with a message in the log window, when it cannot be found or
// started. processId receives the new process's id when given. In test mode the command line (the program's
// name and the arguments as handed over, joined by blanks) is logged first, from the source "RunZYVCommand".
bool RunZYVCommand(ZYVExecutable executable, const QStringList& arguments = {}, qint64* processId = nullptr);
inline bool RunZYVCommand(int executable, const QStringList& arguments = {}, qint64* processId = nullptr)
{
    return RunZYVCommand(static_cast<ZYVExecutable>(executable), arguments, processId);
}
