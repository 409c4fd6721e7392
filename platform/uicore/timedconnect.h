// A connection that waits for its sender to go quiet: every emission (re)starts one single-shot timer
// of `msec`, and the receiver's slot runs once when it fires. Typing into a search box thus runs one
// search after the last key. The timer is a child of the receiver (it dies with it) and stops when
// the sender goes.
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QTimer>

#include <functional>

namespace ui::core {

// The timer the connection uses (tests drive it: a timer that fires at once stands for the wait).
QTimer* timedConnectTimer(QObject* receiver, const std::function<void()>& slot, int msec);

template <typename Sender, typename Signal, typename Receiver, typename Slot>
QTimer* timedConnect(Sender* sender, Signal signal, Receiver* receiver, Slot slot, int msec)
{
    QTimer* timer = timedConnectTimer(receiver, [receiver, slot] { (receiver->*slot)(); }, msec);
    QObject::connect(sender, signal, timer, [timer] { timer->start(); });
    QObject::connect(sender, &QObject::destroyed, timer, &QTimer::stop);
    return timer;
}

} // namespace ui::core
