/*
 * Runs a workspace in a child process and blocks until that process ends. The workspace path and
 * the caller's parameters are written to a parameter file in a temporary folder, and the child is
 * given just that file's path. While it runs, its merged output is cut into lines and passed to
 * the session's logger. The returned Status comes from how the process ended, not from what it
 * logged.
 */
#include "engine/zyvworkspacerunner.h"

#include "toolkit/tempfiles.h"
#include "toolkit/zyvhome.h"
#include "toolkit/zyvparameterfile.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

namespace zyv::v1_1 {

ZYVWorkspaceRunner::ZYVWorkspaceRunner(ISession& session) : session_(session) { }

Status ZYVWorkspaceRunner::runWorkspace(const QByteArray& workspaceUtf8, const QStringList* parameters)
{
    const QString workspace = QString::fromUtf8(workspaceUtf8);
    const QFileInfo info(workspace);
    // The folder and the parameter file in it are removed when this object goes out of scope. It
    // is declared before the process so that it is destroyed after it.
    QTemporaryDir folder(QDir(vxk::zyvTempDir()).filePath(QStringLiteral("zyvobj-XXXXXX")));
    if (!folder.isValid()) {
        session_.logger().logMessage(MsgLevel::Error, "Unable to create a temporary folder for the run");
        return Status::Failure;
    }
    QStringList arguments{info.absoluteFilePath()};
    if (parameters)
        arguments += *parameters;
    const QString parameterFile = QDir(folder.path()).filePath(QStringLiteral("param"));
    if (!ZYVParameterFile::write(parameterFile, arguments, false)) {
        session_.logger().logMessage(MsgLevel::Error, "Unable to write the run's parameter file");
        return Status::Failure;
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setWorkingDirectory(info.absolutePath());
    process.start(program_.isEmpty() ? vxk::zyvEngineExecutable() : program_,
                  {QStringLiteral("PARAMETER_FILE"), parameterFile});
    if (!process.waitForStarted(10000)) {
        session_.logger().logMessage(MsgLevel::Error, "Unable to start ZYV Engine");
        return Status::Failure;
    }
    QByteArray pending;
    // Output arrives in arbitrary pieces, so an unfinished line waits in pending: from "ab\ncd"
    // only "ab" is logged at first. With all set, "cd" is logged too, as a last line without a
    // newline.
    auto forward = [&](bool all) {
        pending += process.readAll();
        qsizetype end;
        while ((end = pending.indexOf('\n')) >= 0 || (all && !pending.isEmpty())) {
            if (end < 0)
                end = pending.size();
            const QByteArray line = pending.left(end);
            pending.remove(0, qMin(end + 1, pending.size()));
            const bool failure = line.startsWith("Translation FAILED");
            session_.logger().logMessage(failure ? MsgLevel::Error : MsgLevel::Inform, line.constData());
        }
    };
    while (process.state() != QProcess::NotRunning && !process.waitForFinished(100))
        forward(false);
    forward(true);
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 ? Status::Success : Status::Failure;
}

} // namespace zyv::v1_1
