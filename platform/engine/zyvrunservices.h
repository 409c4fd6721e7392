// What the engine's run offers the transformers' rules beyond their features: the workspace's folder
// and parameters, the variables of the run, datasets to write once the run has succeeded, waiting while
// the control channel is read, the clock, and runs of other workspaces by a child engine.
#pragma once

#include "engine/zyvfeature.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

// A dataset a rule writes: replaced only after the whole network has run, with the other destinations.
struct ZYVPendingWrite
{
    QString format;
    QString path;
    ZYVFeatureList features;
    QStringList attributes;
};

// How a run of another workspace ended.
struct ZYVChildRun
{
    bool started = false;
    int exitCode = -1;
    // The last error line of the child, or why it did not start or finish.
    QString failure;
};

class ZYVRunServices
{
public:
    // The folder relative dataset paths resolve against: the workspace's own.
    QString workspaceFolder;
    // Where inspected features go (Inspector and the visualizer redirect).
    ZYVFeatureList* inspected = nullptr;
    // Variables set by VariableSetter during the run.
    QHash<QString, QString> variables;
    // How deep this engine runs inside workspace runs of other engines (0 for the editor's run).
    int runDepth = 0;

    // A user or workspace parameter of the main document; nothing when the workspace has none.
    std::function<std::optional<QString>(const QString& name)> workspaceParameter;
    std::function<void(ZYVPendingWrite write)> writeLater;
    // Waits that long, reading the control channel meanwhile (a stop request ends the run).
    std::function<void(qint64 ms)> wait;
    // Runs a workspace with a child engine and NAME value arguments; its log lines are passed on with the
    // prefix. Without `waitForIt` it only starts it.
    std::function<ZYVChildRun(const QString& workspace, const QStringList& arguments, bool waitForIt,
                              const QString& logPrefix)>
        runWorkspace;

    // The time of the run: now, or the ISO 8601 time of ZYV_ENGINE_NOW (tests).
    QDateTime now() const;
};
