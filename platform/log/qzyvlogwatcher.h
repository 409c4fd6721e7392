// Follows the log of an engine process: a local server (random name, this user only) that the engine
// sends its log lines to, one JSON object per line ({"level": n, "text": "..."}). Every line goes to the
// process's log manager under the watcher's source name, which delivers them to the log widgets in
// batches on the GUI thread. The watcher may live on a thread of its own: listen() then opens the server
// there, and returns once it is listening.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QWeakPointer>

#include <atomic>

class QLocalServer;

class QZYVLogWatcher : public QObject
{
    Q_OBJECT

public:
    // Lines longer than this are cut: a peer cannot make the watcher hold unbounded text.
    static constexpr qsizetype kMaxLine = qsizetype(1) << 20;

    QZYVLogWatcher(QWeakPointer<QProcess> process, const QString& logFile);
    ~QZYVLogWatcher() override;

    // The source name the lines are logged under.
    QString sourceName;
    // Texts the watcher does not pass on: lines the host has written itself already.
    QStringList skippedTexts;

    // Opens the server; false when it cannot listen.
    bool listen();
    // The name the engine is to send its lines to; empty while not listening.
    QString enhancedLogMessageServerName() const;
    // Lines received so far.
    qint64 lineCount() const;
    // Reads at once every line that has arrived, on connections not yet taken too, so that an ended
    // engine's last lines are logged before its end is told (and are not lost with the watcher).
    void drain();

private:
    void listenHere(bool* ok);
    void drainHere();
    void readFrom(class QLocalSocket* socket);

    QWeakPointer<QProcess> process_;
    QString logFile_;
    QLocalServer* server_ = nullptr;
    QString serverName_;
    std::atomic<qint64> lines_{0};
};
