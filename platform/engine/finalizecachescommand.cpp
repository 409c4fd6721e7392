#include "engine/finalizecachescommand.h"

#include "engine/enginedaemon.h"

#include <QtCore/QHash>
#include <QtCore/QMetaObject>
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>
#include <QtCore/QTimer>

namespace ui::cmd {

namespace {

struct RunningCommands
{
    QMutex mutex;
    QHash<QUuid, QPointer<EngineDaemon>> byId;
};

RunningCommands& runningCommands()
{
    static RunningCommands running;
    return running;
}

} // namespace

void FinalizeCachesCommand::registerRunningCommand(EngineDaemon* command)
{
    RunningCommands& running = runningCommands();
    QMutexLocker lock(&running.mutex);
    running.byId.insert(command->id(), command);
}

void FinalizeCachesCommand::unregisterRunningCommand(EngineDaemon* command)
{
    RunningCommands& running = runningCommands();
    QMutexLocker lock(&running.mutex);
    running.byId.remove(command->id());
}

QSharedPointer<FinalizeCachesCommand> FinalizeCachesCommand::start(const QUuid& runId, const QStringList& caches,
                                                                   QObject* context, StatusCallback status,
                                                                   ProgressCallback progress)
{
    QSharedPointer<FinalizeCachesCommand> command(new FinalizeCachesCommand);
    command->partial_ = !caches.isEmpty();
    if (context)
        command->moveToThread(context->thread());
    command->status_ = std::move(status);
    command->progress_ = std::move(progress);
    {
        RunningCommands& running = runningCommands();
        QMutexLocker lock(&running.mutex);
        command->command_ = running.byId.value(runId);
    }
    FinalizeCachesCommand* self = command.data();
    if (!command->command_) {
        // Reported from the event loop, as every other end.
        QTimer::singleShot(0, context ? context : self, [weak = command.toWeakRef()] {
            if (auto strong = weak.toStrongRef())
                strong->finish(Failed);
        });
        return command;
    }
    EngineDaemon* daemon = command->command_;
    QObject* receiver = context ? context : self;
    connect(daemon, &EngineDaemon::cacheFinalized, receiver, [weak = command.toWeakRef()](const QString& name) {
        auto strong = weak.toStrongRef();
        if (strong && !strong->cancelled_ && !strong->finished_ && strong->progress_)
            strong->progress_(name);
    });
    if (command->partial_) {
        connect(daemon, &EngineDaemon::cachesFinalized, receiver, [weak = command.toWeakRef()](quint64 request) {
            auto strong = weak.toStrongRef();
            if (strong && request == strong->request_)
                strong->finish(Success);
        });
        // The run ended before the engine got to the request.
        connect(daemon, &EngineDaemon::commandFinished, receiver, [weak = command.toWeakRef()] {
            if (auto strong = weak.toStrongRef())
                strong->finish(Failed);
        });
        command->request_ = daemon->requestFinalizeCaches(caches);
        return command;
    }
    connect(daemon, &EngineDaemon::commandFinished, receiver, [weak = command.toWeakRef()](zyv::v1_1::Status s) {
        if (auto strong = weak.toStrongRef())
            strong->finish(s == zyv::v1_1::Status::Cancelled ? Finalized : Failed);
    });
    daemon->requestFinalize();
    return command;
}

void FinalizeCachesCommand::cancel()
{
    if (finished_ || cancelled_)
        return;
    cancelled_ = true;
    if (partial_) {
        finish(Cancelled);
        return;
    }
    if (command_)
        command_->requestCancel();
}

void FinalizeCachesCommand::finish(int status)
{
    if (finished_)
        return;
    finished_ = true;
    if (status_)
        status_(status);
}

} // namespace ui::cmd

#include "moc_finalizecachescommand.cpp"
