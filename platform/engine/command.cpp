#include "engine/command.h"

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

void Command::runOn(Dispatcher& dispatcher, Target target)
{
    const QString value = execute(dispatcher, target);
    {
        QMutexLocker lock(&mutex_);
        result_ = value;
        finished_ = true;
    }
    Q_EMIT finished();
}

} // namespace ui::cmd

#include "moc_command.cpp"
