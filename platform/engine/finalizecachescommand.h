// The editor's request that a running translation finalise caches. It is made for the run's engine
// command (found by the run's identifier while its engine runs) and reports on its context object's
// thread: each cache as the engine finalises it, then the final status once.
// - Without cache names, every complete cache is finalised and the run then stops: status 2 when the
//   engine finalised and stopped by itself, 1 when the run could not be asked (no such run, or it ended
//   before finalising). Cancelling gives up the finalisation and stops the run (the caches are then
//   discarded).
// - With cache names (feature-store paths), those of them the engine has complete are finalised and the
//   run goes on: status 0 once the engine has done it, 1 when the run could not be asked or ended first.
//   Cancelling only drops the answer (status 3 at once); the run is not touched.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>
#include <QtCore/QStringList>
#include <QtCore/QUuid>

#include <functional>

namespace ui::cmd {

class EngineDaemon;

class FinalizeCachesCommand : public QObject
{
    Q_OBJECT

public:
    enum StatusValue : int { Success = 0, Failed = 1, Finalized = 2, Cancelled = 3 };
    using StatusCallback = std::function<void(int status)>;
    using ProgressCallback = std::function<void(const QString& cacheName)>;

    // Asks the running command `runId` to finalise the named caches (all when empty).
    static QSharedPointer<FinalizeCachesCommand> start(const QUuid& runId, const QStringList& caches, QObject* context,
                                                       StatusCallback status, ProgressCallback progress);

    bool isCancelled() const { return cancelled_; }
    bool isFinished() const { return finished_; }
    // The engine's number for a request naming caches (EngineDaemon::cachesFinalized answers it); 0 else.
    quint64 request() const { return request_; }
    void cancel();

    // The engine commands whose engine runs now, by identifier (registered by the commands themselves).
    static void registerRunningCommand(EngineDaemon* command);
    static void unregisterRunningCommand(EngineDaemon* command);

private:
    FinalizeCachesCommand() = default;
    void finish(int status);

    QPointer<EngineDaemon> command_;
    StatusCallback status_;
    ProgressCallback progress_;
    bool partial_ = false;
    quint64 request_ = 0;
    bool cancelled_ = false;
    bool finished_ = false;
};

} // namespace ui::cmd
