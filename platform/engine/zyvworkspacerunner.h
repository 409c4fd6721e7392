// Runs a workspace in the engine program and waits for its end: the engine objects' way of running a
// workspace, for a caller that holds an engine session and may block. The engine's output lines go to
// the session's logger (information level; the engine's own failure lines as errors).
#pragma once

#include "engine/enginedaemon.h"
#include "engine/isession.h"

#include <QtCore/QByteArray>
#include <QtCore/QStringList>

namespace zyv::v1_1 {

class ZYVWorkspaceRunner
{
public:
    explicit ZYVWorkspaceRunner(ISession& session);

    // Runs the workspace (its path in UTF-8, so that any name reaches the engine whole) with the
    // NAME value pairs given (none when null), in the workspace's folder.
    Status runWorkspace(const QByteArray& workspaceUtf8, const QStringList* parameters);

    // The engine program run (tests may put another in its place).
    void setProgram(const QString& program) { program_ = program; }

private:
    ISession& session_;
    QString program_;
};

} // namespace zyv::v1_1
