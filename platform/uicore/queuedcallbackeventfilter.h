// Runs, on the GUI thread, callbacks that other threads hand over. The filter is installed on the Qt
// application object (start-up makes one); queue() posts the callback to the application object as an
// event, and the filter runs it when the event loop delivers that event. Callbacks run one by one, in
// the order each thread queued them, and never on the thread that queued them unless that is the GUI
// thread. A callback that throws is reported with qWarning and does not stop the others.
#pragma once

#include <QtCore/QEvent>
#include <QtCore/QObject>

#include <functional>

namespace ui::core {

class QueuedCallbackEventFilter : public QObject
{
    Q_OBJECT

public:
    explicit QueuedCallbackEventFilter(QObject* parent = nullptr);
    ~QueuedCallbackEventFilter() override;

    // Hands the callback over from any thread. False, and the callback is dropped, when there is no
    // application object or no filter exists.
    static bool queue(std::function<void()> callback);
    // Whether a filter exists.
    static bool exists();
    // The event type that carries a callback.
    static QEvent::Type eventType();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace ui::core
