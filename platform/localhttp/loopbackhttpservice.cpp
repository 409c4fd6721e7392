/*
 * Accepts HTTP requests on a loopback port, one per connection, driven by the Qt event loop. Each
 * socket has an entry in connections_ that collects its bytes until header and body are whole;
 * then the request goes to respond(), or a refusal is sent as soon as a check fails. headerBytes_
 * must equal the bytes buffered by connections still waiting for their header, so each path that
 * ends such a wait subtracts them. A timer, new connections and arriving data all call
 * enforceBounds, which drops late or surplus connections.
 */
#include "loopbackhttpservice.h"

#include <QtCore/QList>
#include <QtCore/QTimer>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

#include <algorithm>
#include <limits>

#include <sys/resource.h>

LoopbackHttpService::LoopbackHttpService(const Limits& limits, QObject* parent)
    : QObject(parent), limits_(limits), maxConnections_(limits.maxConnections)
{ }

bool LoopbackHttpService::listen()
{
    // Room for the service's own files besides the connections.
    rlimit files{};
    const rlim_t cap = rlim_t(std::max(limits_.maxConnections, 1));
    // With a limit of 1024 descriptors, (1024 - 32) / 2 allows 496 connections, or the configured
    // cap if that is lower. The inner min keeps the unsigned subtraction from wrapping when the
    // limit is below 32: a limit of 20 gives 0, raised to 4 if the cap permits.
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY)
        maxConnections_ = int(std::clamp<rlim_t>((files.rlim_cur - std::min<rlim_t>(files.rlim_cur, 32)) / 2,
                                                 std::min<rlim_t>(4, cap), cap));
    clock_.start();
    server_ = new QTcpServer(this);
    connect(server_, &QTcpServer::newConnection, this, &LoopbackHttpService::onConnection);
    connect(server_, &QTcpServer::acceptError, this, &LoopbackHttpService::onAcceptError);
    sweep_ = new QTimer(this);
    sweep_->setInterval(250);
    // A silent connection raises no signal, so only this sweep notices that its deadline has
    // passed.
    connect(sweep_, &QTimer::timeout, this, [this] { enforceBounds(maxConnections_, limits_.maxHeaderBytesInFlight); });
    sweep_->start();
    return server_->listen(QHostAddress::LocalHost, 0);
}

quint16 LoopbackHttpService::port() const
{
    return server_ ? server_->serverPort() : 0;
}

void LoopbackHttpService::onConnection()
{
    // One signal may stand for several pending connections, so the queue is emptied.
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        Connection c;
        c.order = ++accepted_;
        c.deadline = clock_.elapsed() + limits_.headerMilliseconds;
        connections_.insert(socket, c);
        // Until its header is whole a connection holds no more than a header.
        socket->setReadBufferSize(limits_.maxHeaderBytes + 4);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            forget(socket);
            socket->deleteLater();
        });
        // Runs after the insertion so that the newcomer counts. It has the highest order and is
        // therefore the last to be given up, but it can be dropped here, so the socket must not be
        // used afterwards.
        enforceBounds(maxConnections_, limits_.maxHeaderBytesInFlight);
    }
}

void LoopbackHttpService::onAcceptError()
{
    // Out of descriptors (or another passing failure): the server stopped accepting. The oldest connections
    // still without their header make room, and accepting starts again after a pause.
    enforceBounds(std::max(1, int(connections_.size()) * 3 / 4), limits_.maxHeaderBytesInFlight);
    QTimer::singleShot(limits_.acceptRetryMilliseconds, this, [this] { server_->resumeAccepting(); });
}

void LoopbackHttpService::forget(QTcpSocket* socket)
{
    const auto found = connections_.find(socket);
    if (found == connections_.end())
        return;
    // The bytes are subtracted before the entry, and with it their number, is gone. A second call
    // for the same socket finds nothing and does no harm.
    if (waitsForHeader(*found))
        headerBytes_ -= found->buffer.size();
    connections_.erase(found);
}

void LoopbackHttpService::drop(QTcpSocket* socket)
{
    forget(socket);
    // Our slots are detached first, since abort() can emit disconnected and run the cleanup a
    // second time. The deletion is deferred because this may run inside one of the socket's own
    // signals.
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

void LoopbackHttpService::enforceBounds(int connections, qint64 headerBytes)
{
    const qint64 now = clock_.elapsed();
    QList<QTcpSocket*> late;
    for (auto it = connections_.cbegin(); it != connections_.cend(); ++it)
        if (waitsForHeader(*it) && now >= it->deadline)
            late.append(it.key());
    // Dropping erases from connections_, so the late ones are collected first and the map is not
    // changed while it is iterated.
    for (QTcpSocket* socket : late)
        drop(socket);
    while (connections_.size() > connections || headerBytes_ > headerBytes) {
        QTcpSocket* oldest = nullptr;
        quint64 order = std::numeric_limits<quint64>::max();
        for (auto it = connections_.cbegin(); it != connections_.cend(); ++it)
            if (waitsForHeader(*it) && it->order < order) {
                oldest = it.key();
                order = it->order;
            }
        // Connections whose header is complete are not given up, so the count may stay above the
        // bound when no waiting one is left.
        if (!oldest)
            break;
        drop(oldest);
    }
}

void LoopbackHttpService::onReadyRead(QTcpSocket* socket)
{
    auto found = connections_.find(socket);
    if (found == connections_.end()) {
        socket->readAll();
        return;
    }
    Connection& c = *found;
    if (c.answered) {
        socket->readAll();
        return;
    }
    // Runs once per arrival. While a body is still incomplete, each new piece parses the header
    // and calls refuseHeader again, so that check must bear being repeated.
    const QByteArray incoming = socket->readAll();
    c.buffer += incoming;
    if (c.headerEnd < 0) {
        headerBytes_ += incoming.size();
        // The whole buffer is searched, because the blank line may be split between two arrivals.
        c.headerEnd = c.buffer.indexOf("\r\n\r\n");
        if (c.headerEnd < 0) {
            if (c.buffer.size() > limits_.maxHeaderBytes)
                send(socket, refusal(Refusal::HeaderTooLarge));
            else if (headerBytes_ > limits_.maxHeaderBytesInFlight)
                enforceBounds(maxConnections_, limits_.maxHeaderBytesInFlight);
            return;
        }
        headerBytes_ -= c.buffer.size();
        if (c.headerEnd > limits_.maxHeaderBytes) {
            c.buffer.clear();
            send(socket, refusal(Refusal::HeaderTooLarge));
            return;
        }
        // 0 lifts the limit on the read buffer, which was only sized for a header.
        socket->setReadBufferSize(0);
    }
    const QList<QByteArray> lines = c.buffer.left(c.headerEnd).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    // "GET / HTTP/1.1" gives the three parts required; a doubled space makes an empty fourth one
    // and is refused.
    if (first.size() != 3) {
        send(socket, refusal(Refusal::Malformed));
        return;
    }
    Request request;
    request.method = first.at(0);
    request.target = first.at(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    bool ok = true;
    // A missing length counts as 0, while text that is no number clears ok and is refused.
    const qint64 length = request.headers.value("content-length", "0").toLongLong(&ok);
    if (!ok || length < 0) {
        send(socket, refusal(Refusal::BadLength));
        return;
    }
    if (length > limits_.maxContentBytes) {
        send(socket, refusal(Refusal::ContentTooLarge));
        return;
    }
    // The 4 is the blank line: a header of 200 bytes and a body of 1000 count as 1204. A maximum
    // of 0 switches this check off.
    if (limits_.maxRequestBytes > 0 && c.headerEnd + 4 + length > limits_.maxRequestBytes) {
        send(socket, refusal(Refusal::RequestTooLarge));
        return;
    }
    // Asked before the body is complete, so a refused request need not be received in full.
    if (const std::optional<QByteArray> refused = refuseHeader(request)) {
        send(socket, *refused);
        return;
    }
    if (c.buffer.size() - c.headerEnd - 4 < length)
        return;
    request.body = c.buffer.mid(c.headerEnd + 4, length);
    // Bytes beyond the announced length are discarded with the rest.
    c.buffer.clear();
    respond(socket, request);
}

void LoopbackHttpService::answered(QTcpSocket* socket)
{
    if (const auto found = connections_.find(socket); found != connections_.end()) {
        if (waitsForHeader(*found))
            headerBytes_ -= found->buffer.size();
        found->buffer.clear();
        // The entry stays until the socket disconnects, so an answered connection still counts
        // towards the limit while its further input is thrown away.
        found->answered = true;
    }
}

void LoopbackHttpService::send(QTcpSocket* socket, const QByteArray& bytes)
{
    answered(socket);
    socket->write(bytes);
    // Closes only after the pending bytes are written; abort() would lose the answer.
    socket->disconnectFromHost();
}
