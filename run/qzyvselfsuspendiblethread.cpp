/*
 * Parks a thread on a wait condition until another thread releases it. Both flags are read and
 * written only under the one mutex, and waiting gives that mutex up, which lets a release in.
 */
#include "run/qzyvselfsuspendiblethread.h"

#include <QMutexLocker>

QZYVSelfSuspendibleThread::QZYVSelfSuspendibleThread(QObject* parent) : QThread(parent) { }

QZYVSelfSuspendibleThread::~QZYVSelfSuspendibleThread()
{
    stop();
    wait();
}

void QZYVSelfSuspendibleThread::suspend()
{
    suspendAfter({});
}

void QZYVSelfSuspendibleThread::suspendAfter(const std::function<void()>& announce)
{
    QMutexLocker lock(&mutex_);
    // The mutex is not recursive: an announce that calls resume(), stop() or isSuspended() on this
    // same thread would deadlock.
    if (announce)
        announce();
    // After a stop the announcement is still made; only the wait is skipped.
    if (stopped_)
        return;
    suspended_ = true;
    // Spurious wake-ups aside, only resume() or stop() end the wait: both clear the flag.
    while (suspended_ && !stopped_)
        condition_.wait(&mutex_);
    suspended_ = false;
}

void QZYVSelfSuspendibleThread::resume()
{
    QMutexLocker lock(&mutex_);
    suspended_ = false;
    condition_.wakeOne();
}

void QZYVSelfSuspendibleThread::stop()
{
    QMutexLocker lock(&mutex_);
    stopped_ = true;
    suspended_ = false;
    condition_.wakeAll();
}

bool QZYVSelfSuspendibleThread::isSuspended() const
{
    QMutexLocker lock(&mutex_);
    return suspended_;
}

#include "moc_qzyvselfsuspendiblethread.cpp"
