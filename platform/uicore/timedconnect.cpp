/*
 * Runs slots after a quiet time, driven by real single-shot timers or by an installed clock.
 * timedConnectTimer builds the timer and the object holding the slot; restartTimedConnection and
 * stopTimedConnection then look at one static pointer, set by install, to find out whether a clock
 * keeps the waits. Under a clock the timer only identifies a wait and supplies its interval, and
 * advance runs the slot.
 */
#include "timedconnect.h"

#include <algorithm>

namespace ui::core {

namespace {

TimedConnectClock*& installedClock()
{
    static TimedConnectClock* clock = nullptr;
    return clock;
}

// What a timed connection runs; a child of its timer, so that a hand-driven clock can run it too.
class TimedConnectSlot : public QObject
{
public:
    TimedConnectSlot(std::function<void()> slot, QTimer* timer) : QObject(timer), slot_(std::move(slot)) { }
    void run() const { slot_(); }

private:
    std::function<void()> slot_;
};

} // namespace

TimedConnectClock::TimedConnectClock() = default;

TimedConnectClock::~TimedConnectClock()
{
    // Another clock installed since then stays in place.
    if (installedClock() == this)
        installedClock() = nullptr;
}

TimedConnectClock* TimedConnectClock::installed()
{
    return installedClock();
}

void TimedConnectClock::install(TimedConnectClock* clock)
{
    installedClock() = clock;
}

void TimedConnectClock::schedule(QTimer* timer)
{
    // Ends the earlier wait first, so a timer has at most one and a restart moves its deadline on.
    cancel(timer);
    waits_.append({timer, now_ + timer->interval()});
}

void TimedConnectClock::cancel(QTimer* timer)
{
    // Entries whose timer has been deleted are swept out as well.
    waits_.removeIf([timer](const Wait& wait) { return wait.timer == timer || !wait.timer; });
}

int TimedConnectClock::pending() const
{
    return int(std::count_if(waits_.cbegin(), waits_.cend(), [](const Wait& wait) { return bool(wait.timer); }));
}

void TimedConnectClock::advance(int msec)
{
    const qint64 target = now_ + qMax(0, msec);
    for (;;) {
        // The earliest wait due by the target time; a slot may start or end other waits.
        auto due = waits_.end();
        for (auto it = waits_.begin(); it != waits_.end(); ++it)
            if (it->timer && it->deadline <= target && (due == waits_.end() || it->deadline < due->deadline))
                due = it;
        if (due == waits_.end())
            break;
        const QPointer<QTimer> timer = due->timer;
        now_ = qMax(now_, due->deadline);
        // Removed before the slot runs, since the slot may change waits_ and invalidate due. From
        // time 0, a slot that restarts its 10 ms wait runs at 10 and 20 within advance(25).
        waits_.erase(due);
        if (timer)
            if (auto* slot = timer->findChild<TimedConnectSlot*>(QString(), Qt::FindDirectChildrenOnly))
                slot->run();
    }
    now_ = target;
}

QTimer* timedConnectTimer(QObject* receiver, const std::function<void()>& slot, int msec)
{
    auto* timer = new QTimer(receiver);
    timer->setObjectName(QStringLiteral("timedConnect"));
    timer->setSingleShot(true);
    timer->setInterval(msec);
    // Owned by the timer, so the pointer captured below lives as long as the timer.
    auto* run = new TimedConnectSlot(slot, timer);
    QObject::connect(timer, &QTimer::timeout, receiver, [run] { run->run(); });
    return timer;
}

void restartTimedConnection(QTimer* timer)
{
    if (TimedConnectClock* clock = TimedConnectClock::installed()) {
        // A real timer started before the clock was installed must not fire too.
        timer->stop();
        clock->schedule(timer);
        return;
    }
    timer->start();
}

void stopTimedConnection(QTimer* timer)
{
    timer->stop();
    if (TimedConnectClock* clock = TimedConnectClock::installed())
        clock->cancel(timer);
}

} // namespace ui::core
