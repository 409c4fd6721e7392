// A thread that can park itself until another thread releases it: the breakpoint debugger's request
// thread waits there while the user looks at a paused feature.
//
// A release is never lost: the thread holds the mutex from before it announces that it will wait
// (suspendAfter's `announce` runs under the mutex) until the wait starts, and resume() takes the same
// mutex, so a release can only come once the thread waits. A resume while the thread is not waiting
// does nothing. Once stop() was called (the destructor calls it), the thread no longer parks.
#pragma once

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <functional>

class QZYVSelfSuspendibleThread : public QThread
{
    Q_OBJECT

public:
    explicit QZYVSelfSuspendibleThread(QObject* parent = nullptr);
    // Releases the thread and waits for it to finish.
    ~QZYVSelfSuspendibleThread() override;

    // On the thread itself: waits without time limit until resumed.
    void suspend();
    // On the thread itself: runs `announce` under the mutex, then waits until resumed.
    void suspendAfter(const std::function<void()>& announce);
    // Any thread: releases the waiting thread, if it waits.
    void resume();
    // Any thread: releases the thread and keeps it from parking again.
    void stop();
    bool isSuspended() const;

private:
    mutable QMutex mutex_;
    QWaitCondition condition_;
    bool suspended_ = false;
    bool stopped_ = false;
};
