// An engine command: work handed to the dispatcher, whose text result is read after finished().
#pragma once

#include "engine/dispatcher.h"

#include <QtCore/QMutex>
#include <QtCore/QObject>
#include <QtCore/QString>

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
    QString result_;
    bool finished_ = false;
};

} // namespace ui::cmd
