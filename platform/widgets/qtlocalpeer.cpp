#include "widgets/qtlocalpeer.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <QtEndian>

#include <unistd.h>

namespace {

// A folder only this user can enter: Qt makes the runtime folder this user's alone (mode 0700, owned by
// the user) or gives none. Empty without one: the peer then neither listens nor sends.
QString privateSocketFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

QString safeIdPart(const QString& id)
{
    QString safe;
    for (const QChar c : id)
        safe.append(c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') ? c : QLatin1Char('_'));
    return safe;
}

} // namespace

QtLocalPeer::QtLocalPeer(const QString& id, QObject* parent)
    : QObject(parent),
      socketPath_(privateSocketFolder().isEmpty()
                      ? QString()
                      : privateSocketFolder() + QStringLiteral("/zyv-") + safeIdPart(id) + QLatin1Char('-')
                            + QString::number(::getuid()) + QStringLiteral(".peer"))
{
}

bool QtLocalPeer::isClient()
{
    if (socketPath_.isEmpty() || (server_ && server_->isListening()))
        return false;
    QLocalSocket probe;
    probe.connectToServer(socketPath_);
    if (probe.waitForConnected(1000))
        return true;
    // Nobody answers: what is left there belongs to a process that ended.
    QLocalServer::removeServer(socketPath_);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(socketPath_))
        return false;
    connect(server_, &QLocalServer::newConnection, this, &QtLocalPeer::receiveConnection);
    return false;
}

bool QtLocalPeer::sendMessage(const QString& message, int timeoutMs)
{
    const QByteArray text = message.toUtf8();
    if (socketPath_.isEmpty() || text.size() > kMaxMessage)
        return false;
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    QByteArray frame(4, '\0');
    qToBigEndian<quint32>(quint32(text.size()), frame.data());
    frame.append(text);
    socket.write(frame);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    }
    return socket.read(1) == "A";
}

void QtLocalPeer::receiveConnection()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->bytesAvailable() < 4)
                return;
            char header[4];
            socket->peek(header, 4);
            const quint32 length = qFromBigEndian<quint32>(header);
            if (length > quint32(kMaxMessage)) {
                socket->abort();
                return;
            }
            if (socket->bytesAvailable() < qint64(length) + 4)
                return;
            socket->read(4);
            const QString message = QString::fromUtf8(socket->read(qint64(length)));
            socket->write("A", 1);
            socket->flush();
            Q_EMIT messageReceived(message);
        });
    }
}

#include "moc_qtlocalpeer.cpp"
