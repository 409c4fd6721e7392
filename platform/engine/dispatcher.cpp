/*
 * Queues commands to one thread's event loop, where they run one at a time in the order posted,
 * and keeps two name-to-value tables behind a single mutex: this process's state and the workers'
 * copy. The copy takes over the first table only when a reload is asked for.
 */
#include "engine/dispatcher.h"

#include "engine/command.h"
#include "engine/zyvobjectsdispatcher.h"

#include <QtCore/QMetaObject>
#include <QtCore/QMutexLocker>
#include <QtCore/QThread>

namespace ui::cmd {

Dispatcher::Dispatcher(QObject* parent) : QObject(parent), commandThread_(new QThread), commandContext_(new QObject)
{
    commandThread_->setObjectName(QStringLiteral("ZYV process command thread"));
    commandContext_->moveToThread(commandThread_);
    QObject::connect(commandThread_, &QThread::finished, commandContext_, &QObject::deleteLater);
    commandThread_->start();
}

Dispatcher::~Dispatcher()
{
    commandThread_->quit();
    // Blocks until the command in progress has returned, since a QThread must not be deleted while
    // running.
    commandThread_->wait();
    delete commandThread_;
}

bool Dispatcher::isThisProcessCommandThread(QThread* thread) const
{
    return thread != nullptr && thread == commandThread_;
}

void Dispatcher::dispatch(std::shared_ptr<Command> command, Target target)
{
    if (!command)
        return;
    // The lambda's shared pointer keeps the command alive until it has run, even if the caller
    // lets go of its own.
    QMetaObject::invokeMethod(
        commandContext_, [this, command, target] { command->runOn(*this, target); }, Qt::QueuedConnection);
}

void Dispatcher::setGlobalState(const QString& name, const QString& value)
{
    QMutexLocker lock(&mutex_);
    globalState_.insert(name, value);
}

QString Dispatcher::globalState(const QString& name) const
{
    QMutexLocker lock(&mutex_);
    return globalState_.value(name);
}

QString Dispatcher::workerGlobalState(const QString& name) const
{
    QMutexLocker lock(&mutex_);
    return workerState_.value(name);
}

void Dispatcher::setWorkerGlobalState(const QString& name, const QString& value)
{
    QMutexLocker lock(&mutex_);
    workerState_.insert(name, value);
}

void Dispatcher::reloadWorkerGlobalState()
{
    QMutexLocker lock(&mutex_);
    // Replaces the whole table, so entries set through setWorkerGlobalState alone are gone.
    workerState_ = globalState_;
    ++workerReloads_;
}

int Dispatcher::workerReloadCount() const
{
    QMutexLocker lock(&mutex_);
    return workerReloads_;
}

void notifyWorkerProcessesGlobalStateChanged()
{
    if (ZYVObjectsDispatcher* dispatcher = ZYVObjectsDispatcher::instance())
        dispatcher->reloadWorkerGlobalState();
}

} // namespace ui::cmd

#include "moc_dispatcher.cpp"
