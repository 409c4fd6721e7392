#include "qzyvlogwatcher.h"

#include "qzyvlogmanager.h"

#include "toolkit/runleftovers.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QMetaObject>
#include <QtCore/QThread>
#include <QtCore/QUuid>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>

QZYVLogWatcher::QZYVLogWatcher(QWeakPointer<QProcess> process, const QString& logFile)
    : process_(std::move(process)), logFile_(logFile)
{ }

QZYVLogWatcher::~QZYVLogWatcher() = default;

bool QZYVLogWatcher::listen()
{
    bool ok = false;
    if (thread() == QThread::currentThread() || !thread()->isRunning())
        listenHere(&ok);
    else
        QMetaObject::invokeMethod(this, [this, &ok] { listenHere(&ok); }, Qt::BlockingQueuedConnection);
    return ok;
}

void QZYVLogWatcher::listenHere(bool* ok)
{
    if (server_) {
        *ok = server_->isListening();
        return;
    }
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(vxk::RunLeftovers::ownedName(QStringLiteral("zyv-log-"))
                         + QUuid::createUuid().toString(QUuid::WithoutBraces))) {
        *ok = false;
        return;
    }
    serverName_ = server_->fullServerName();
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
            connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
                readFrom(socket);
                socket->deleteLater();
            });
        }
    });
    *ok = true;
}

void QZYVLogWatcher::drain()
{
    if (thread() == QThread::currentThread() || !thread()->isRunning())
        drainHere();
    else
        QMetaObject::invokeMethod(this, [this] { drainHere(); }, Qt::BlockingQueuedConnection);
}

void QZYVLogWatcher::drainHere()
{
    if (!server_)
        return;
    // Connections the server has not taken yet; each taken one is set up by the newConnection handler.
    bool timedOut = false;
    for (int taken = 0; taken < 1024 && server_->isListening() && !timedOut; ++taken)
        server_->waitForNewConnection(0, &timedOut);
    for (QLocalSocket* socket : findChildren<QLocalSocket*>(Qt::FindDirectChildrenOnly)) {
        // Each wait reads what the socket holds and hands it to readFrom through readyRead.
        while (socket->state() == QLocalSocket::ConnectedState && socket->waitForReadyRead(0)) { }
        readFrom(socket);
    }
}

void QZYVLogWatcher::readFrom(QLocalSocket* socket)
{
    QZYVLogManager* manager = QZYVLogManager::instance();
    while (socket->canReadLine() || socket->bytesAvailable() > kMaxLine) {
        const QByteArray line = socket->readLine(kMaxLine + 1).trimmed();
        if (line.isEmpty())
            continue;
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        const QString text = o.isEmpty() ? QString::fromUtf8(line) : o.value(QLatin1String("text")).toString();
        const int level = o.isEmpty() ? 4 : o.value(QLatin1String("level")).toInt(4);
        ++lines_;
        if (manager && !skippedTexts.contains(text))
            manager->logMessage(text, level, sourceName);
    }
}

QString QZYVLogWatcher::enhancedLogMessageServerName() const
{
    return serverName_;
}

qint64 QZYVLogWatcher::lineCount() const
{
    return lines_.load();
}

#include "moc_qzyvlogwatcher.cpp"
