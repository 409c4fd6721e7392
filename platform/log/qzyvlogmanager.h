// The process-wide log manager. Any thread may hand it a message; it records the message (log.jsonl under
// ZYV_TEST_RECORD) at once and delivers it on the GUI thread, in the order the calls were made, to the log
// widgets and status bars attached to the message's source and through the signal messageLogged.
//
// Routing: a message goes to the receivers attached to its source. When nothing is attached to that source,
// it goes to the log widgets attached to the default source (the empty name).
// Levels (ui::core::LogLevel values, passed as numbers): each category (source) may have a level; messages
// below the level of their category (or of the default category when theirs has none) are dropped.
#pragma once

#include "log/qzyvlogmessage.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>

#include <memory>

class QStatusBar;
class ZYVJsonLineWriter;

class QZYVLogManager : public QObject
{
    Q_OBJECT

public:
    // The manager of the process; created on first use while an application object exists, retired with
    // the application object. Null when there is no application object.
    static QZYVLogManager* instance();

    // Retires the manager, as the application object's destruction does: it stops delivering and
    // refuses every later message, but it is never freed, so that threads still holding it while the
    // application is torn down can call it safely. The next instance() makes a new one.
    static void retire();

    // Thread-safe. A null text is an empty message. A ui::core::LogLevel converts to the level.
    void logMessage(const QString& text, int level, const QString& source = QString());
    void logInformation(const QString& text, const QString& source = QString());
    void logWarning(const QString& text, const QString& source = QString());
    void logError(const QString& text, const QString& source = QString());

    // Level of a category (a source name; empty is the default category). Thread-safe.
    void setLogLevel(const QString& category, int level);
    int logLevel(const QString& category) const;
    // Forgets a category's own level, so that the default category's level applies again.
    void clearLogLevel(const QString& category);

    // GUI thread. The widget must implement IZYVLogReceiver (Q_INTERFACES); returns false otherwise.
    // A widget that is destroyed is detached on its own.
    bool attachLogWidget(const QString& source, QObject* widget);
    void detachLogWidget(const QString& source, QObject* widget);
    // A status bar shows the messages of its source with QStatusBar::showMessage, unless it implements
    // IZYVLogReceiver, which then receives them.
    bool attachStatusBar(const QString& source, QStatusBar* statusBar);
    void detachStatusBar(const QString& source, QStatusBar* statusBar);

    // GUI thread: delivers every message that is still waiting. Called on its own from the event loop.
    void flush();

    // Number of messages handed over but not yet delivered. Thread-safe.
    int pendingCount() const;

Q_SIGNALS:
    // Emitted on the GUI thread for every delivered message, whatever its routing.
    void messageLogged(const QZYVLogMessage& message);

private:
    QZYVLogManager();
    ~QZYVLogManager() override;

    struct Receiver
    {
        QString source;
        QPointer<QObject> object;
        bool statusBar = false;
    };

    int effectiveLevelLocked(const QString& category) const;
    void deliver(const QZYVLogMessage& message);
    bool attach(const QString& source, QObject* object, bool statusBar);
    void detach(const QString& source, QObject* object, bool statusBar);

    mutable QMutex mutex_;
    QHash<QString, int> levels_;
    QList<QZYVLogMessage> pending_;
    bool flushScheduled_ = false;
    bool delivering_ = false;
    bool retired_ = false; // guarded by mutex_
    QList<Receiver> receivers_;
    std::unique_ptr<ZYVJsonLineWriter> recorder_;
};
