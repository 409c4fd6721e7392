/*
 * Serves just enough HTTP to take one browser redirect and keep its query for the sign-in that
 * waits. listen() has to succeed before redirectUri() can name a port. Each connection feeds
 * onReadyRead(), which collects the request until its headers are complete, judges it and answers
 * through reply(). The progress of a connection is kept on its socket, in the properties "pending"
 * and "answered", so several can be open at once.
 */
#include "signin/loopbackredirectlistener.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace auth {

// A path given as "callback" becomes "/callback", since the path of a request target begins with a
// slash and is compared exactly.
LoopbackRedirectListener::LoopbackRedirectListener(const QString& path, const QString& expectedState, QObject* parent)
    : QObject(parent),
      path_(path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path),
      state_(expectedState)
{ }

LoopbackRedirectListener::~LoopbackRedirectListener()
{
    close();
}

bool LoopbackRedirectListener::listen()
{
    if (server_)
        return true;
    // Without a state no redirect could be matched to this sign-in, so listening is refused.
    if (state_.isEmpty())
        return false;
    server_ = new QTcpServer(this);
    // Port 0 lets the system pick a free port.
    if (!server_->listen(QHostAddress::LocalHost, 0)) {
        delete server_;
        server_ = nullptr;
        return false;
    }
    connect(server_, &QTcpServer::newConnection, this, &LoopbackRedirectListener::onConnection);
    return true;
}

void LoopbackRedirectListener::close()
{
    if (!server_)
        return;
    server_->close();
    delete server_;
    server_ = nullptr;
}

bool LoopbackRedirectListener::isListening() const
{
    return server_ && server_->isListening();
}

QString LoopbackRedirectListener::redirectUri() const
{
    if (!server_)
        return QString();
    return QStringLiteral("http://127.0.0.1:%1%2").arg(server_->serverPort()).arg(path_);
}

void LoopbackRedirectListener::onConnection()
{
    // One signal may stand for several connections. server_ is tested on each round because
    // onReadyRead() below can take the redirect and close the server.
    while (server_ && server_->hasPendingConnections()) {
        QTcpSocket* socket = server_->nextPendingConnection();
        // The connection outlives the server, which closes as soon as a redirect is taken.
        socket->setParent(this);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        // A peer that never finishes its request is let go.
        QTimer::singleShot(kRequestTimeoutMs, socket, [socket] { socket->abort(); });
        // Data that came before readyRead was connected may raise no further signal, so it is
        // handled at once.
        if (socket->bytesAvailable() > 0)
            onReadyRead(socket);
    }
}

void LoopbackRedirectListener::reply(QTcpSocket* socket, int status, const QByteArray& reason, const QString& text)
{
    const QByteArray body = QByteArrayLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Sign In</title>"
                                              "</head><body><p>")
        + text.toHtmlEscaped().toUtf8() + QByteArrayLiteral("</p></body></html>\n");
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
    head += "Content-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\nConnection: close\r\n";
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n";
    socket->write(head + body);
    socket->flush();
    // Closes only after the pending bytes are written, so the page still reaches the browser.
    socket->disconnectFromHost();
}

void LoopbackRedirectListener::onReadyRead(QTcpSocket* socket)
{
    // One answer per connection; later bytes are read and dropped.
    if (socket->property("answered").toBool()) {
        socket->readAll();
        return;
    }
    // Reading one byte past the limit tells a full request from an oversized one: 16384 bytes
    // without the blank line wait for more, 16385 get the 431 answer.
    QByteArray request = socket->property("pending").toByteArray() + socket->read(kMaxRequestBytes + 1);
    const qsizetype end = request.indexOf("\r\n\r\n");
    if (end < 0 && request.size() <= kMaxRequestBytes) {
        socket->setProperty("pending", request);
        return;
    }
    socket->setProperty("answered", true);
    socket->setProperty("pending", QByteArray());
    if (end < 0) {
        reply(socket, 431, "Request Header Fields Too Large", tr("The request is too large."));
        return;
    }
    // "GET /callback?code=abc&state=xyz HTTP/1.1" splits into exactly three parts; any other count
    // is refused.
    const QList<QByteArray> line = request.left(request.indexOf("\r\n")).split(' ');
    if (line.size() != 3 || !line.at(2).startsWith("HTTP/1.")) {
        reply(socket, 400, "Bad Request", tr("The request is not understood."));
        return;
    }
    if (line.at(0) != "GET") {
        reply(socket, 405, "Method Not Allowed", tr("Only the browser's redirect is taken here."));
        return;
    }
    const QUrl target = QUrl::fromEncoded(line.at(1), QUrl::StrictMode);
    if (!target.isValid() || !target.isRelative() || target.path() != path_) {
        reply(socket, 404, "Not Found", tr("Nothing is here."));
        return;
    }
    const QUrlQuery query(target);
    const QString state = query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
    // received_ is tested too, because connections accepted before the server closed can still
    // deliver a request; the first match stands.
    if (received_ || state.isEmpty() || state != state_) {
        // Another sign-in's answer, or a page that did not come from this sign-in: refused, and the
        // sign-in waits on for its own.
        reply(socket, 400, "Bad Request", tr("This answer does not belong to the sign-in that is waiting."));
        return;
    }
    received_ = true;
    answer_ = query;
    const bool refused = query.hasQueryItem(QStringLiteral("error"));
    reply(socket, 200, "OK",
          refused ? tr("The sign-in was not completed. You can close this window.")
                  : tr("You are signed in. You can close this window and return to the program."));
    // The answer is stored and the port released before the signal, whose receiver may stop
    // waiting and read answer() at once. The socket is a child of the listener, so deleting the
    // server does not cut off the page.
    close();
    Q_EMIT redirectReceived();
}

} // namespace auth

#include "moc_loopbackredirectlistener.cpp"
