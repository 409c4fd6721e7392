// The end of a browser sign-in to a web service that receives the browser's redirect: an HTTP listener on
// 127.0.0.1 at a port the system chooses, for one path. It takes the first GET of that path whose "state"
// query item is the state the sign-in sent out, answers the browser with a short page and stops
// listening; requests of other paths, methods or states are answered with an error and the listener
// waits on. Requests are bounded in size and time. The redirect carries the sign-in's code: it is never
// logged or shown.
#pragma once

#include <QObject>
#include <QString>
#include <QUrlQuery>

class QTcpServer;
class QTcpSocket;

namespace auth {

class LoopbackRedirectListener : public QObject
{
    Q_OBJECT

public:
    // Longest request read from the browser, and how long one connection may take to send it.
    static constexpr int kMaxRequestBytes = 16 * 1024;
    static constexpr int kRequestTimeoutMs = 10000;

    LoopbackRedirectListener(const QString& path, const QString& expectedState, QObject* parent = nullptr);
    ~LoopbackRedirectListener() override;

    // Starts listening on 127.0.0.1; false when no port can be had.
    bool listen();
    void close();
    bool isListening() const;
    // The redirect address the authorisation request names: http://127.0.0.1:<port><path>.
    QString redirectUri() const;

    // Whether a redirect was taken, and its query (code, or error and error_description; and state).
    bool received() const { return received_; }
    QUrlQuery answer() const { return answer_; }

Q_SIGNALS:
    void redirectReceived();

private:
    void onConnection();
    void onReadyRead(QTcpSocket* socket);
    static void reply(QTcpSocket* socket, int status, const QByteArray& reason, const QString& text);

    QString path_;
    QString state_;
    QTcpServer* server_ = nullptr;
    bool received_ = false;
    QUrlQuery answer_;
};

} // namespace auth
