// The engine commands the editor runs: a workspace run, and a workspace generation or dataset read. Each
// runs one engine process and reports its end by exactly one of success, failure or cancelled, then
// commandFinished.
#pragma once

#include "engine/enginedaemon.h"

#include <QtCore/QMultiHash>

namespace ui::cmd {

class Translation : public EngineDaemon
{
    Q_OBJECT

public:
    using EngineDaemon::EngineDaemon;

Q_SIGNALS:
    void success();
    // unexpectedTermination: the engine did not start, crashed or was killed from outside.
    void failure(const QString& message, bool unexpectedTermination);
    void cancelled();

protected:
    QString execute(Dispatcher& dispatcher, Target target) override;
};

class RunWorkspace : public Translation
{
    Q_OBJECT

public:
    RunWorkspace(const QString& workspaceFilePath, const QStringList& runArguments, QObject* parent = nullptr);
    ~RunWorkspace() override;

    QString workspaceFilePath() const { return workspaceFilePath_; }
    QStringList runArguments() const { return runArguments_; }
    QStringList arguments() const override;
    bool isWorkspaceRun() const override { return true; }
    // Whether the run carries deployment parameter values.
    bool isDeployment() const { return deployment_; }
    void setDeployment(bool deployment) { deployment_ = deployment; }

private:
    QString workspaceFilePath_;
    QStringList runArguments_;
    bool deployment_ = false;
};

class GenerateWorkspace : public Translation
{
    Q_OBJECT

public:
    explicit GenerateWorkspace(QObject* parent = nullptr);

    // The four generation directives (reader, writer, source, destination).
    QStringList directives;
    QMultiHash<QString, QString> settings;
    QStringList ids;
    QStringList datasets;
    // 1 when the command reads a dataset for a new reader or writer, 0 for a workspace generation.
    int datasetRead = 0;

    QStringList arguments() const override;
};

} // namespace ui::cmd
