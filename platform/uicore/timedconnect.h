// A connection that waits for its sender to go quiet: every emission (re)starts one single-shot timer
// of `msec`, and the receiver's slot runs once when it fires. Typing into a search box thus runs one
// search after the last key. The timer is a child of the receiver (it dies with it) and stops when
// the sender goes.
//
// Tests replace real time with a TimedConnectClock: while one is installed, the connections wait for
// the clock to be advanced instead of starting their timers.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace ui::core {

// A hand-driven clock for timed connections (tests). Installed, it takes the waits of every timed
// connection: advance() moves its time on and runs, in deadline order, each connection whose quiet
// time has passed. GUI thread only.
class TimedConnectClock
{
public:
    TimedConnectClock();
    // Uninstalls itself when it is the installed clock.
    ~TimedConnectClock();
    TimedConnectClock(const TimedConnectClock&) = delete;
    TimedConnectClock& operator=(const TimedConnectClock&) = delete;

    static TimedConnectClock* installed();
    // Makes this the clock of every timed connection (null: back to real timers).
    static void install(TimedConnectClock* clock);

    qint64 now() const { return now_; }
    void advance(int msec);
    // Connections waiting for the clock.
    int pending() const;

    // Used by timedConnect.
    void schedule(QTimer* timer);
    void cancel(QTimer* timer);

private:
    struct Wait
    {
        QPointer<QTimer> timer;
        qint64 deadline = 0;
    };
    QList<Wait> waits_;
    qint64 now_ = 0;
};

// The timer the connection uses.
QTimer* timedConnectTimer(QObject* receiver, const std::function<void()>& slot, int msec);
// Restarts the connection's wait (on the installed clock when there is one); stops it.
void restartTimedConnection(QTimer* timer);
void stopTimedConnection(QTimer* timer);

template <typename Sender, typename Signal, typename Receiver, typename Slot>
QTimer* timedConnect(Sender* sender, Signal signal, Receiver* receiver, Slot slot, int msec)
{
    QTimer* timer = timedConnectTimer(receiver, [receiver, slot] { (receiver->*slot)(); }, msec);
    QObject::connect(sender, signal, timer, [timer] { restartTimedConnection(timer); });
    QObject::connect(sender, &QObject::destroyed, timer, [timer] { stopTimedConnection(timer); });
    return timer;
}

} // namespace ui::core
