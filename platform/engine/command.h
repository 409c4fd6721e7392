// An engine command: work handed to the dispatcher, whose text result is read after finished().
#pragma once

#include "engine/dispatcher.h"

#include <QtCore/QMutex>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QWaitCondition>

namespace ui::cmd {

class Command : public QObject
{
    Q_OBJECT

public:
    explicit Command(QObject* parent = nullptr);
    ~Command() override;

    // The command's result; empty until it has finished. Thread-safe.
    QString result() const;
    bool isFinished() const;
    // Blocks the calling thread until the command has finished, at most `msecs` (negative: no limit);
    // answers whether it has. Never call it on the command thread.
    bool waitForFinished(int msecs = -1) const;

Q_SIGNALS:
    // Emitted on the command thread when the command is done.
    void finished();

protected:
    // Does the work for target on the command thread and answers the result.
    virtual QString execute(Dispatcher& dispatcher, Target target) = 0;

private:
    friend class Dispatcher;
    void runOn(Dispatcher& dispatcher, Target target);

    mutable QMutex mutex_;
    mutable QWaitCondition done_;
    QString result_;
    bool finished_ = false;
};

} // namespace ui::cmd
