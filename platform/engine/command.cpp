/*
 * Runs a command's work on the thread that calls runOn and publishes the text result under a
 * mutex, waking threads blocked in waitForFinished.
 */
#include "engine/command.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QMutexLocker>

namespace ui::cmd {

Command::Command(QObject* parent) : QObject(parent) { }

Command::~Command() = default;

QString Command::result() const
{
    QMutexLocker lock(&mutex_);
    return result_;
}

bool Command::isFinished() const
{
    QMutexLocker lock(&mutex_);
    return finished_;
}

bool Command::waitForFinished(int msecs) const
{
    QMutexLocker lock(&mutex_);
    if (msecs < 0) {
        while (!finished_)
            done_.wait(&mutex_);
        return true;
    }
    QDeadlineTimer deadline(msecs);
    while (!finished_)
        if (!done_.wait(&mutex_, deadline))
            break;
    return finished_;
}

void Command::runOn(Dispatcher& dispatcher, Target target)
{
    // Runs without the lock, so readers are not held up by long work; the signal below also goes
    // out unlocked, because a directly connected slot may call result().
    const QString value = execute(dispatcher, target);
    {
        QMutexLocker lock(&mutex_);
        result_ = value;
        finished_ = true;
        done_.wakeAll();
    }
    Q_EMIT finished();
}

} // namespace ui::cmd

#include "moc_command.cpp"
