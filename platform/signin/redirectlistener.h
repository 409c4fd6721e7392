// The waiting end of a browser sign-in: while a sign-in waits for its redirect, it listens on this
// user's local socket (auth::Client::socketPath(), user-only) and takes one URL whose scheme is the
// registered one and whose "state" query item is the state the sign-in sent out. It answers "OK" to
// that URL, emits redirectReceived once and stops listening; anything else is refused ("REFUSED") and
// the listener waits on. The URL carries the sign-in's code: it is never logged.
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

class QLocalServer;
class QLocalSocket;

namespace auth {

class RedirectListener : public QObject
{
    Q_OBJECT

public:
    explicit RedirectListener(const QString& expectedState, QObject* parent = nullptr);
    ~RedirectListener() override;

    // Starts listening; false when the socket cannot be made (another sign-in of this user waits).
    bool listen();
    bool isListening() const;
    void close();

    // Whether the URL completes this sign-in.
    bool accepts(const QUrl& url) const;

    // The URL taken, once one was.
    QUrl receivedUrl() const { return received_; }

Q_SIGNALS:
    void redirectReceived(const QUrl& url);

private:
    void onConnection();
    void onReadyRead(QLocalSocket* socket);

    QString state_;
    QLocalServer* server_ = nullptr;
    QUrl received_;
};

} // namespace auth
