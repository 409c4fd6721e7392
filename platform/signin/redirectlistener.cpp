/*
 * Holds one QLocalServer while a sign-in waits and reads a newline-ended URL from each connection,
 * checks it against the expected state and answers on the same socket. listen() creates the
 * server, onConnection() takes sockets over from it, and onReadyRead() gathers bytes until a line
 * can be judged. server_ is null whenever nothing listens, and received_, once set, makes later
 * URLs be refused.
 */
#include "signin/redirectlistener.h"

#include "signin/client.h"

#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QUrlQuery>

namespace auth {

RedirectListener::RedirectListener(const QString& expectedState, QObject* parent)
    : QObject(parent), state_(expectedState)
{
}

RedirectListener::~RedirectListener()
{
    close();
}

bool RedirectListener::listen()
{
    if (server_)
        return true;
    const QString path = Client::socketPath();
    // accepts() turns down an empty state, so without one the wait could never end.
    if (path.isEmpty() || state_.isEmpty())
        return false;
    // A socket file no live listener answers is a leftover of this user's; a live one is another
    // sign-in's, which keeps it.
    if (QFileInfo::exists(path)) {
        QLocalSocket probe;
        probe.connectToServer(path);
        // Blocks the calling thread for up to 500 ms.
        if (probe.waitForConnected(500))
            return false;
        QLocalServer::removeServer(path);
    }
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(path)) {
        // Back to null, or the next listen() would take the failed server for a running one.
        delete server_;
        server_ = nullptr;
        return false;
    }
    connect(server_, &QLocalServer::newConnection, this, &RedirectListener::onConnection);
    return true;
}

bool RedirectListener::isListening() const
{
    return server_ && server_->isListening();
}

void RedirectListener::close()
{
    if (!server_)
        return;
    server_->close();
    delete server_;
    server_ = nullptr;
}

bool RedirectListener::accepts(const QUrl& url) const
{
    if (!Client::isSendable(url))
        return false;
    const QString state = QUrlQuery(url).queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
    return !state.isEmpty() && state == state_;
}

void RedirectListener::onConnection()
{
    // server_ is tested on each round because onReadyRead() below may take a URL and close() then
    // clears it.
    while (server_ && server_->hasPendingConnections()) {
        QLocalSocket* socket = server_->nextPendingConnection();
        // The connection outlives the server, which closes as soon as a URL is taken.
        socket->setParent(this);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        // Bytes that came before the connect above may raise no further readyRead, so they are
        // read here.
        if (socket->bytesAvailable() > 0)
            onReadyRead(socket);
    }
}

void RedirectListener::onReadyRead(QLocalSocket* socket)
{
    if (socket->property("answered").toBool())
        return;
    // One more than the longest URL leaves room for the newline; that many bytes without one are
    // refused.
    const qsizetype limit = Client::kMaxUrlLength + 1;
    QByteArray line = socket->property("pending").toByteArray() + socket->read(limit);
    const qsizetype end = line.indexOf('\n');
    if (end < 0 && line.size() < limit) {
        socket->setProperty("pending", line);
        return;
    }
    socket->setProperty("answered", true);
    const QUrl url = end >= 0 ? QUrl::fromEncoded(line.left(end), QUrl::StrictMode) : QUrl();
    const bool taken = received_.isEmpty() && end >= 0 && accepts(url);
    socket->write(taken ? "OK\n" : "REFUSED\n");
    socket->flush();
    socket->disconnectFromServer();
    if (taken) {
        received_ = url;
        close();
        Q_EMIT redirectReceived(url);
    }
}

} // namespace auth

#include "moc_redirectlistener.cpp"
