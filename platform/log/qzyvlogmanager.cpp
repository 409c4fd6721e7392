#include "log/qzyvlogmanager.h"

#include "log/izyvlogreceiver.h"
#include "log/zyvjsonlinewriter.h"
#include "uicore/loglevel.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QStatusBar>
#include <QThread>

namespace {

QMutex s_instanceMutex;
QZYVLogManager* s_instance = nullptr;
// Managers of application objects that are gone; callers may still hold them. The list itself is
// never destroyed either, so that they stay reachable until the process ends.
QList<QZYVLogManager*>& retiredLogManagers()
{
    static auto* retired = new QList<QZYVLogManager*>;
    return *retired;
}

} // namespace

QZYVLogManager::QZYVLogManager() : recorder_(std::make_unique<ZYVJsonLineWriter>(QStringLiteral("log.jsonl")))
{
    qRegisterMetaType<QZYVLogMessage>();
}

QZYVLogManager::~QZYVLogManager() = default;

QZYVLogManager* QZYVLogManager::instance()
{
    QMutexLocker lock(&s_instanceMutex);
    if (!s_instance) {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app)
            return nullptr;
        s_instance = new QZYVLogManager;
        if (s_instance->thread() != app->thread())
            s_instance->moveToThread(app->thread());
        qAddPostRoutine(&QZYVLogManager::retire);
    }
    return s_instance;
}

void QZYVLogManager::retire()
{
    QZYVLogManager* manager = nullptr;
    {
        QMutexLocker lock(&s_instanceMutex);
        manager = s_instance;
        s_instance = nullptr;
        if (manager)
            retiredLogManagers().append(manager); // kept, so that it stays reachable and is never freed
    }
    if (!manager)
        return;
    QMutexLocker lock(&manager->mutex_);
    manager->retired_ = true;
    manager->pending_.clear();
    manager->receivers_.clear();
    manager->recorder_.reset();
}

int QZYVLogManager::effectiveLevelLocked(const QString& category) const
{
    auto it = levels_.constFind(category);
    if (it != levels_.constEnd())
        return it.value();
    return levels_.value(QString(), 0);
}

void QZYVLogManager::logMessage(const QString& text, int level, const QString& source)
{
    QZYVLogMessage message{level, source.isNull() ? QString(QLatin1String("")) : source,
                           text.isNull() ? QString(QLatin1String("")) : text};
    const bool onGuiThread = QThread::currentThread() == thread();
    bool schedule = false;
    {
        QMutexLocker lock(&mutex_);
        if (retired_ || level < effectiveLevelLocked(message.source))
            return;
        // Recorded under the same lock as the queue, so the file keeps the delivery order.
        recorder_->append(QJsonObject{{QStringLiteral("level"), level},
                                      {QStringLiteral("source"), message.source},
                                      {QStringLiteral("text"), message.text}});
        pending_.append(std::move(message));
        if (!onGuiThread && !flushScheduled_) {
            flushScheduled_ = true;
            schedule = true;
        }
    }
    if (onGuiThread)
        flush();
    else if (schedule)
        QMetaObject::invokeMethod(this, &QZYVLogManager::flush, Qt::QueuedConnection);
}

void QZYVLogManager::logInformation(const QString& text, const QString& source)
{
    logMessage(text, ui::core::LogLevel::kInformation, source);
}

void QZYVLogManager::logWarning(const QString& text, const QString& source)
{
    logMessage(text, ui::core::LogLevel::kWarning, source);
}

void QZYVLogManager::logError(const QString& text, const QString& source)
{
    logMessage(text, ui::core::LogLevel::kError, source);
}

void QZYVLogManager::setLogLevel(const QString& category, int level)
{
    QMutexLocker lock(&mutex_);
    levels_.insert(category.isNull() ? QString(QLatin1String("")) : category, level);
}

int QZYVLogManager::logLevel(const QString& category) const
{
    QMutexLocker lock(&mutex_);
    return effectiveLevelLocked(category);
}

void QZYVLogManager::clearLogLevel(const QString& category)
{
    QMutexLocker lock(&mutex_);
    levels_.remove(category);
}

int QZYVLogManager::pendingCount() const
{
    QMutexLocker lock(&mutex_);
    return int(pending_.size());
}

void QZYVLogManager::flush()
{
    Q_ASSERT(QThread::currentThread() == thread());
    if (delivering_)
        return; // the outer flush keeps draining the queue, in order
    delivering_ = true;
    for (;;) {
        QList<QZYVLogMessage> batch;
        {
            QMutexLocker lock(&mutex_);
            if (pending_.isEmpty()) {
                flushScheduled_ = false;
                break;
            }
            batch.swap(pending_);
        }
        for (const QZYVLogMessage& message : std::as_const(batch))
            deliver(message);
    }
    delivering_ = false;
}

void QZYVLogManager::deliver(const QZYVLogMessage& message)
{
    receivers_.removeIf([](const Receiver& r) { return r.object.isNull(); });

    bool routed = false;
    const QList<Receiver> receivers = receivers_; // a receiver may attach or detach while being called
    auto send = [&message](const Receiver& receiver) {
        QObject* object = receiver.object.data();
        if (!object)
            return;
        if (auto* sink = qobject_cast<IZYVLogReceiver*>(object))
            sink->receiveLogMessage(message);
        else if (auto* bar = qobject_cast<QStatusBar*>(object))
            bar->showMessage(message.text);
    };
    for (const Receiver& receiver : receivers) {
        if (receiver.source == message.source) {
            routed = true;
            send(receiver);
        }
    }
    if (!routed && !message.source.isEmpty()) {
        for (const Receiver& receiver : receivers) {
            if (receiver.source.isEmpty() && !receiver.statusBar)
                send(receiver);
        }
    }
    Q_EMIT messageLogged(message);
}

bool QZYVLogManager::attach(const QString& source, QObject* object, bool statusBar)
{
    if (!object)
        return false;
    const QString name = source.isNull() ? QString(QLatin1String("")) : source;
    for (const Receiver& r : std::as_const(receivers_)) {
        if (r.object == object && r.source == name && r.statusBar == statusBar)
            return true;
    }
    receivers_.append(Receiver{name, object, statusBar});
    return true;
}

void QZYVLogManager::detach(const QString& source, QObject* object, bool statusBar)
{
    receivers_.removeIf([&](const Receiver& r) {
        return r.object.isNull() || (r.object == object && r.source == source && r.statusBar == statusBar);
    });
}

bool QZYVLogManager::attachLogWidget(const QString& source, QObject* widget)
{
    if (!qobject_cast<IZYVLogReceiver*>(widget))
        return false;
    return attach(source, widget, false);
}

void QZYVLogManager::detachLogWidget(const QString& source, QObject* widget)
{
    detach(source, widget, false);
}

bool QZYVLogManager::attachStatusBar(const QString& source, QStatusBar* statusBar)
{
    return attach(source, statusBar, true);
}

void QZYVLogManager::detachStatusBar(const QString& source, QStatusBar* statusBar)
{
    detach(source, statusBar, true);
}

#include "moc_qzyvlogmanager.cpp"
