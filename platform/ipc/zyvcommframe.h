// The wire form of the request channel between the editor and a debugging engine (see
// docs/formats/debugger-protocol.md): every message is a 32-bit big-endian payload length and the
// payload. A request's payload is a list of texts, the request word first; a reply's payload is a signed
// 32-bit result followed by a list of texts. A list is a 32-bit count and, per text, a 32-bit length and
// its bytes. All numbers are big-endian.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>

#include <optional>

class ZYVCommFrame
{
public:
    // Payloads above this size are refused before anything is allocated for them.
    static constexpr quint32 kMaxPayload = 4u << 20;

    struct Request
    {
        QByteArray word;
        QList<QByteArray> arguments;
    };
    struct Reply
    {
        qint32 result = 0;
        QList<QByteArray> texts;
    };

    // Whole messages, length prefix included.
    static QByteArray encodeRequest(const QByteArray& word, const QList<QByteArray>& arguments);
    static QByteArray encodeReply(qint32 result, const QList<QByteArray>& texts);

    // Payload decoding (without the length prefix); nothing for a payload that is not exactly one
    // well-formed request or reply (a count or length running past the end, bytes left over, no word).
    static std::optional<Request> decodeRequest(const QByteArray& payload);
    static std::optional<Reply> decodeReply(const QByteArray& payload);

    // Blocking I/O on a connected socket descriptor. readPayload gives nothing when the peer closed, the
    // read failed or timed out, or the announced length is above kMaxPayload. With a time limit (ms, 0 or
    // more) the whole message must have arrived within it, however the peer spreads its bytes.
    static std::optional<QByteArray> readPayload(int fd, int timeLimitMs = -1);
    static bool writeAll(int fd, const QByteArray& bytes);
};
