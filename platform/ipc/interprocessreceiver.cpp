/*
 * Receives length-prefixed messages over local sockets and hands each one to a callback on a
 * dedicated thread. The outer class creates that thread, moves a worker object onto it and runs
 * the worker's listen and close there through blocking queued calls. The server and its sockets
 * are used on that thread alone; the server's name is shared under a mutex, and a non-empty name
 * is what counts as listening. Such a blocking call deadlocks when made from its own target
 * thread, so the callback must not stop the receiver.
 */
#include "ipc/interprocessreceiver.h"

#include "toolkit/runleftovers.h"

#include <QtCore/QMetaObject>
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>
#include <QtCore/QPointer>
#include <QtCore/QThread>
#include <QtCore/QUuid>
#include <QtCore/QtEndian>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>

namespace zyvutil {

class InterprocessReceiver::Worker : public QObject
{
public:
    explicit Worker(Callback callback) : callback_(std::move(callback)) { }

    bool listen()
    {
        // Created here and not in the constructor, because listen runs on the worker's thread and
        // the server must belong to the thread whose event loop serves it.
        server_ = new QLocalServer(this);
        server_->setSocketOptions(QLocalServer::UserAccessOption);
        const QString name = vxk::RunLeftovers::ownedName(QStringLiteral("zyv-counts-"))
            + QUuid::createUuid().toString(QUuid::WithoutBraces);
        if (!server_->listen(name)) {
            delete server_;
            server_ = nullptr;
            return false;
        }
        QObject::connect(server_, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* socket = server_->nextPendingConnection())
                accept(socket);
        });
        QMutexLocker lock(&mutex_);
        name_ = server_->fullServerName().toUtf8();
        return true;
    }

    void close()
    {
        if (server_)
            server_->close();
        // Closing the server leaves accepted connections open. They are found here because accept
        // made them children of the worker.
        for (QLocalSocket* s : findChildren<QLocalSocket*>())
            s->abort();
        QMutexLocker lock(&mutex_);
        name_.clear();
    }

    QByteArray name() const
    {
        QMutexLocker lock(&mutex_);
        return name_;
    }

private:
    void accept(QLocalSocket* socket)
    {
        socket->setParent(this);
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            qsizetype offset = 0;
            // One read may hold several messages or part of one. With 10 bytes buffered and a
            // length of 3, the callback gets 3 bytes, offset becomes 7, and the 3 bytes left wait,
            // being too few for a length. The pointer passed to the callback is valid only during
            // the call.
            while (buffer->size() - offset >= 4) {
                const quint32 size = qFromBigEndian<quint32>(buffer->constData() + offset);
                if (qsizetype(size) > kMaxMessage) {
                    buffer->clear();
                    socket->abort();
                    return;
                }
                if (buffer->size() - offset - 4 < qsizetype(size))
                    break;
                if (callback_)
                    callback_(buffer->constData() + offset + 4, qsizetype(size));
                offset += 4 + qsizetype(size);
            }
            buffer->remove(0, offset);
        });
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }

    Callback callback_;
    QLocalServer* server_ = nullptr;
    mutable QMutex mutex_;
    QByteArray name_;
};

InterprocessReceiver::InterprocessReceiver(Callback callback) : callback_(std::move(callback)) { }

InterprocessReceiver::~InterprocessReceiver()
{
    stop();
}

bool InterprocessReceiver::start()
{
    if (isListening())
        return true;
    stop();
    thread_ = std::make_unique<QThread>();
    thread_->setObjectName(QStringLiteral("zyvutil::InterprocessReceiver"));
    worker_ = new Worker(callback_);
    worker_->moveToThread(thread_.get());
    QObject::connect(thread_.get(), &QThread::finished, worker_, &QObject::deleteLater);
    thread_->start();
    bool ok = false;
    // The blocking call keeps this frame alive until listen has returned, which makes capturing
    // the local ok by reference sound.
    QMetaObject::invokeMethod(worker_, [this, &ok] { ok = worker_->listen(); }, Qt::BlockingQueuedConnection);
    if (!ok)
        stop();
    return ok;
}

void InterprocessReceiver::stop()
{
    if (!thread_)
        return;
    if (worker_ && thread_->isRunning())
        QMetaObject::invokeMethod(worker_, [this] { worker_->close(); }, Qt::BlockingQueuedConnection);
    // The worker's deleteLater is tied to the thread's finished signal, so the worker is gone once
    // wait returns and its pointer has to be cleared.
    thread_->quit();
    thread_->wait();
    worker_ = nullptr;
    thread_.reset();
}

bool InterprocessReceiver::isListening() const
{
    return worker_ && !worker_->name().isEmpty();
}

QByteArray InterprocessReceiver::fullServerName() const
{
    return worker_ ? worker_->name() : QByteArray();
}

} // namespace zyvutil
