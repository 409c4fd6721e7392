// An engine command that runs one engine process (zyv) with its arguments in a parameter file and a
// control channel to it: cancel stops the engine at once; finalise asks it to mark its complete caches
// (each named back in cacheFinalized) and then to stop; finalising named caches marks those of them
// that are complete and lets the run go on (cachesFinalized names the request when it is done). The
// requests may come from any thread; the command runs on its dispatcher's command thread.
#pragma once

#include "engine/command.h"

#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QPair>
#include <QtCore/QStringList>
#include <QtCore/QUuid>

#include <atomic>

namespace zyv::v1_1 {
// How an engine command ended.
enum class Status : int { Success = 0, Failure = 1, Cancelled = 2 };
} // namespace zyv::v1_1

namespace ui::cmd {

class EngineDaemon : public Command
{
    Q_OBJECT

public:
    explicit EngineDaemon(QObject* parent = nullptr);
    ~EngineDaemon() override;

    QUuid id() const { return id_; }

    // Requests, from any thread; they act while the engine runs and are remembered before it starts.
    void requestCancel();
    void requestFinalize();
    // Asks the running engine to finalise these caches (feature-store paths) and go on; answers the
    // request's number, which cachesFinalized names when the engine has done it.
    quint64 requestFinalizeCaches(const QStringList& featureStoreFiles);
    bool cancelRequested() const { return cancel_.load(); }
    bool finalizeRequested() const { return finalize_.load(); }

    // The engine program: "zyv" beside the running program, else in the suite's home folder.
    static QString engineExecutable();
    // The program run instead of the engine (tests); empty for the engine.
    void setProgram(const QString& program) { program_ = program; }
    // The engine's working directory (empty: this process's).
    void setWorkingDirectory(const QString& directory) { workingDirectory_ = directory; }
    QString workingDirectory() const { return workingDirectory_; }
    // The folder of the workspace's port caches, handed to the engine as DATA_CACHE_DIR (none when empty).
    void setDataCacheDirectory(const QString& directory) { dataCacheDirectory_ = directory; }
    QString dataCacheDirectory() const { return dataCacheDirectory_; }

    // The arguments the engine gets, through the parameter file.
    virtual QStringList arguments() const = 0;
    // Whether the parameter file asks the engine to delete the translation file after loading it.
    virtual bool isWorkspaceRun() const { return false; }

Q_SIGNALS:
    // A cache the engine finalised while stopping (its feature store's path).
    void cacheFinalized(const QString& featureStoreFile);
    // The engine finalised what request `request` of requestFinalizeCaches named (those it had complete).
    void cachesFinalized(quint64 request);
    // Lines the engine wrote to its log, in batches as they arrive (never one signal per line).
    void engineOutput(const QStringList& lines);
    // The command ended; emitted after success, failure or cancelled.
    void commandFinished(zyv::v1_1::Status status, const QUuid& id);

protected:
    // How the engine process ended.
    enum class End { Success, Failure, Crashed, Stopped, NotStarted, NoParameterFile };
    // Runs the engine to its end; `error` holds the reason when it did not start.
    End runEngine(QString* error);

private:
    QUuid id_;
    std::atomic<bool> cancel_{false};
    std::atomic<bool> finalize_{false};
    QMutex requestsMutex_;
    quint64 lastRequest_ = 0;
    QList<QPair<quint64, QStringList>> finalizeRequests_;
    QString program_;
    QString workingDirectory_;
    QString dataCacheDirectory_;
};

} // namespace ui::cmd
