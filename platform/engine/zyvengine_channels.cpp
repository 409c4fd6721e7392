// The run's channels to the editor: log lines (socket, standard output, log file), feature counts, and
// the control socket the editor stops a run or finalises caches through.
#include "engine/zyvengine_run.h"

#include <QtCore/QDataStream>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <cstdio>

// Buffers what the run has to tell the editor and sends it at most about every 100 ms unless
// forced. Log lines go to the log file and to either the log socket or standard output, while
// counts add up in pendingCounts_ until reportCounts sends them. Requests come the other way
// through pollControl, which ends a run by throwing ZYVStopRequest.
void ZYVEngine::Run::log(int level, const QString& text)
{
    if (level == 6)
        ++warnings_;
    if (logFile_)
        logFile_->write(text.toUtf8() + '\n');
    if (logSocket_ && logSocket_->state() == QLocalSocket::ConnectedState) {
        const QJsonObject o{{QStringLiteral("level"), level}, {QStringLiteral("text"), text}};
        logSocket_->write(QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n');
    } else {
        stdoutBuffer_.append(text.toUtf8());
        stdoutBuffer_.append('\n');
    }
    // The first line is flushed at once, as the timer is not yet valid; lines that follow quickly
    // wait for a later flush.
    if (!sinceLogFlush_.isValid() || sinceLogFlush_.elapsed() >= 100)
        flushLog();
}

void ZYVEngine::Run::flushLog()
{
    sinceLogFlush_.start();
    if (!stdoutBuffer_.isEmpty()) {
        std::fwrite(stdoutBuffer_.constData(), 1, size_t(stdoutBuffer_.size()), stdout);
        std::fflush(stdout);
        stdoutBuffer_.clear();
    }
    if (logSocket_ && logSocket_->state() == QLocalSocket::ConnectedState)
        logSocket_->flush();
    if (logFile_)
        logFile_->flush();
}

QLocalSocket* ZYVEngine::Run::connectTo(const QString& name)
{
    auto* socket = new QLocalSocket;
    socket->connectToServer(name);
    // Blocks for up to two seconds; on success the caller owns the socket.
    if (!socket->waitForConnected(2000)) {
        delete socket;
        return nullptr;
    }
    return socket;
}

void ZYVEngine::Run::addCount(const QByteArray& key, quint64 n)
{
    pendingCounts_[key] += n;
    if (!sinceReport_.isValid() || sinceReport_.elapsed() >= 100)
        reportCounts(false);
}

void ZYVEngine::Run::reportCounts(bool final)
{
    if (!final && sinceReport_.isValid() && sinceReport_.elapsed() < 100)
        return;
    sinceReport_.start();
    // Counts nobody can receive are dropped, so they do not pile up.
    if (!countSocket_ || countSocket_->state() != QLocalSocket::ConnectedState) {
        pendingCounts_.clear();
        return;
    }
    // A final report goes out even when empty.
    if (pendingCounts_.isEmpty() && !final)
        return;
    QByteArray payload;
    {
        QDataStream stream(&payload, QIODevice::WriteOnly);
        stream << pendingCounts_;
    }
    QByteArray frame;
    QDataStream header(&frame, QIODevice::WriteOnly);
    // The payload's length goes first, in four big-endian bytes, so the reader can cut the stream
    // into frames: 300 bytes give 00 00 01 2C.
    header << quint32(payload.size());
    frame.append(payload);
    countSocket_->write(frame);
    countSocket_->flush();
    if (final)
        countSocket_->waitForBytesWritten(2000);
    pendingCounts_.clear();
}

void ZYVEngine::Run::pollControl()
{
    sincePoll_.start();
    if (!controlSocket_)
        return;
    // A wait of 0 ms lets the socket take in what has arrived without holding up the run.
    if (controlSocket_->bytesAvailable() == 0)
        controlSocket_->waitForReadyRead(0);
    // Bytes still unread are handled first, so a request sent just before the editor disconnected
    // counts.
    if (controlSocket_->state() != QLocalSocket::ConnectedState && controlSocket_->bytesAvailable() == 0) {
        // The editor went away: nobody waits for this run any more.
        throw ZYVStopRequest{false};
    }
    while (controlSocket_->canReadLine()) {
        const QByteArray line = controlSocket_->readLine().trimmed();
        if (line == "CANCEL")
            throw ZYVStopRequest{false};
        if (line == "FINALIZE")
            throw ZYVStopRequest{true};
        // 16 is the length of the prefix with its space; the number and stores remain.
        if (line.startsWith("FINALIZE_CACHES "))
            finalizeRequestedCaches(line.mid(16));
    }
}
