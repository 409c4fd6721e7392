#include "queuedcallbackeventfilter.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QtDebug>

#include <atomic>
#include <exception>

namespace ui::core {

namespace {

std::atomic<int> g_filters{0};

class CallbackEvent : public QEvent
{
public:
    explicit CallbackEvent(std::function<void()> callback)
        : QEvent(QueuedCallbackEventFilter::eventType()),
          callback_(std::move(callback))
    { }

    void run() const
    {
        try {
            callback_();
        } catch (const std::exception& error) {
            qWarning("A queued callback failed: %s", error.what());
        } catch (...) {
            qWarning("A queued callback failed.");
        }
    }

private:
    std::function<void()> callback_;
};

} // namespace

QueuedCallbackEventFilter::QueuedCallbackEventFilter(QObject* parent) : QObject(parent)
{
    ++g_filters;
}

QueuedCallbackEventFilter::~QueuedCallbackEventFilter()
{
    --g_filters;
}

QEvent::Type QueuedCallbackEventFilter::eventType()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

bool QueuedCallbackEventFilter::exists()
{
    return g_filters.load() > 0;
}

bool QueuedCallbackEventFilter::queue(std::function<void()> callback)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || !exists() || !callback)
        return false;
    QCoreApplication::postEvent(application, new CallbackEvent(std::move(callback)));
    return true;
}

bool QueuedCallbackEventFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != eventType() || watched != QCoreApplication::instance())
        return QObject::eventFilter(watched, event);
    static_cast<CallbackEvent*>(event)->run();
    return true;
}

} // namespace ui::core

#include "moc_queuedcallbackeventfilter.cpp"
