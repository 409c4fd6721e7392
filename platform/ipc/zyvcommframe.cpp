/*
 * Turns requests and replies into length-prefixed messages and back, and moves whole messages over
 * a blocking socket. Both encoders build the payload first and prefix its length last; both
 * decoders walk the payload with one cursor and accept it only when the cursor ends exactly at its
 * last byte. Reading takes the 4-byte length, checks it, then takes that many bytes under the same
 * deadline. Nothing is kept between calls, so after a failed read or write the caller cannot tell
 * where in a message the stream stands and has to drop the connection.
 */
#include "ipc/zyvcommframe.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QtEndian>

#include <algorithm>

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>

namespace {

void appendWord(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToBigEndian<quint32>(value, bytes);
    out.append(bytes, 4);
}

// A list holding only "AB" becomes 00 00 00 01, 00 00 00 02, 41 42; an empty list is just four
// zero bytes.
void appendTextList(QByteArray& out, const QList<QByteArray>& texts)
{
    appendWord(out, quint32(texts.size()));
    for (const QByteArray& text : texts) {
        appendWord(out, quint32(text.size()));
        out.append(text);
    }
}

QByteArray framedPayload(const QByteArray& payload)
{
    QByteArray out;
    out.reserve(payload.size() + 4);
    appendWord(out, quint32(payload.size()));
    out.append(payload);
    return out;
}

// Reads texts from payload at pos; false when a count or length runs past the end.
bool readTextList(const QByteArray& payload, qsizetype& pos, QList<QByteArray>& texts)
{
    const qsizetype size = payload.size();
    // Room is tested by subtraction because pos never passes size: the difference cannot go
    // negative, and no sum with a length from the peer can overflow.
    if (size - pos < 4)
        return false;
    const quint32 count = qFromBigEndian<quint32>(payload.constData() + pos);
    pos += 4;
    // Every text takes at least its 4-byte length: a count above that cannot be true.
    if (count > quint32((size - pos) / 4))
        return false;
    texts.reserve(qsizetype(count));
    for (quint32 i = 0; i < count; ++i) {
        if (size - pos < 4)
            return false;
        const quint32 length = qFromBigEndian<quint32>(payload.constData() + pos);
        pos += 4;
        if (length > quint64(size - pos))
            return false;
        texts.append(payload.mid(pos, qsizetype(length)));
        pos += qsizetype(length);
    }
    return true;
}

// deadline: a steady-clock time in ms after which nothing more is waited for; -1 for none.
bool readExactly(int fd, char* data, size_t size, qint64 deadline)
{
    size_t done = 0;
    while (done < size) {
        if (deadline >= 0) {
            // The time left is worked out anew each round, so a peer sending one byte at a time
            // does not stretch the limit.
            const qint64 left = deadline - QDeadlineTimer::current().deadline();
            if (left <= 0)
                return false;
            pollfd wait{fd, POLLIN, 0};
            // Waiting in slices of at most a minute keeps a long limit within poll's int argument.
            const int ready = ::poll(&wait, 1, int(std::min<qint64>(left, 60000)));
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0)
                continue; // the deadline is checked again above
        }
        // recv may deliver only part of what was asked for, hence the loop; 0 means that the peer
        // closed its end.
        const ssize_t got = ::recv(fd, data + done, size - done, 0);
        if (got == 0)
            return false;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += size_t(got);
    }
    return true;
}

} // namespace

QByteArray ZYVCommFrame::encodeRequest(const QByteArray& word, const QList<QByteArray>& arguments)
{
    QList<QByteArray> texts;
    texts.reserve(arguments.size() + 1);
    texts.append(word);
    texts.append(arguments);
    QByteArray payload;
    appendTextList(payload, texts);
    return framedPayload(payload);
}

QByteArray ZYVCommFrame::encodeReply(qint32 result, const QList<QByteArray>& texts)
{
    QByteArray payload;
    // A negative result travels as its two's complement, -1 as FF FF FF FF, and decodeReply casts
    // it back.
    appendWord(payload, quint32(result));
    appendTextList(payload, texts);
    return framedPayload(payload);
}

std::optional<ZYVCommFrame::Request> ZYVCommFrame::decodeRequest(const QByteArray& payload)
{
    qsizetype pos = 0;
    QList<QByteArray> texts;
    if (!readTextList(payload, pos, texts) || pos != payload.size() || texts.isEmpty())
        return std::nullopt;
    Request request;
    request.word = texts.takeFirst();
    request.arguments = std::move(texts);
    return request;
}

std::optional<ZYVCommFrame::Reply> ZYVCommFrame::decodeReply(const QByteArray& payload)
{
    if (payload.size() < 4)
        return std::nullopt;
    Reply reply;
    reply.result = qint32(qFromBigEndian<quint32>(payload.constData()));
    qsizetype pos = 4;
    if (!readTextList(payload, pos, reply.texts) || pos != payload.size())
        return std::nullopt;
    return reply;
}

std::optional<QByteArray> ZYVCommFrame::readPayload(int fd, int timeLimitMs)
{
    const qint64 deadline = timeLimitMs >= 0 ? QDeadlineTimer::current().deadline() + timeLimitMs : -1;
    char header[4];
    if (!readExactly(fd, header, sizeof header, deadline))
        return std::nullopt;
    const quint32 length = qFromBigEndian<quint32>(header);
    // A length of exactly 4194304 still passes; the test precedes the allocation because the
    // number comes from the peer.
    if (length > kMaxPayload)
        return std::nullopt;
    QByteArray payload(qsizetype(length), Qt::Uninitialized);
    // A zero length yields an empty payload, not a failure; the decoders then refuse it for lack
    // of a count or result.
    if (length > 0 && !readExactly(fd, payload.data(), length, deadline))
        return std::nullopt;
    return payload;
}

bool ZYVCommFrame::writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        // MSG_NOSIGNAL makes a closed peer show up as an error here; otherwise SIGPIPE would by
        // default end the process.
        const ssize_t sent = ::send(fd, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += sent;
    }
    return true;
}
