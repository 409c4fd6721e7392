// An HTTP/1.1 service on 127.0.0.1, the part the suite's local services share (zyvcorvix and the account
// service): it accepts connections, reads each one's request (the request line, the header fields, a body of
// the length the header gives), hands it to the service, which answers once, and closes the connection.
//
// Another local user can open connections too, so what a connection may hold before it is answered is
// bounded: its whole header must arrive within Limits::headerMilliseconds, at most Limits::maxConnections are
// open (a new one closes the oldest that has not sent its header yet) and at most
// Limits::maxHeaderBytesInFlight of unfinished headers are held together. An accept that fails (no
// descriptors left) is tried again after a pause, never in a busy loop, and never given up.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QObject>

#include <optional>

class QTcpServer;
class QTcpSocket;
class QTimer;

class LoopbackHttpService : public QObject
{
    Q_OBJECT

public:
    // What a connection may send and hold; the defaults are the local services' bounds.
    struct Limits
    {
        qint64 maxHeaderBytes = 64 * 1024;
        qint64 maxContentBytes = 64 * 1024;
        // The header and the body together (0: only the two limits above).
        qint64 maxRequestBytes = 0;
        int headerMilliseconds = 5000;
        int maxConnections = 512;
        qint64 maxHeaderBytesInFlight = qint64(4) << 20;
        int acceptRetryMilliseconds = 200;
    };

    // One request as it came: the request line's method and target, the header fields (names in lower
    // case) and the body.
    struct Request
    {
        QByteArray method;
        QByteArray target;
        QHash<QByteArray, QByteArray> headers;
        QByteArray body;
    };

    // Listens on 127.0.0.1 at a port the system chooses; false when it cannot. The connections kept open at
    // once are also bounded by the descriptors the process may open.
    bool listen();
    quint16 port() const;

protected:
    // Why a request was refused before it reached the service.
    enum class Refusal {
        HeaderTooLarge,  // the header is longer than maxHeaderBytes
        Malformed,       // the request line is not "METHOD TARGET VERSION"
        BadLength,       // Content-Length is not a number of bytes
        ContentTooLarge, // the body would be longer than maxContentBytes
        RequestTooLarge, // the header and the body would be longer than maxRequestBytes
    };

    LoopbackHttpService(const Limits& limits, QObject* parent);

    // The answer, as bytes to send, to a request refused for `why`.
    virtual QByteArray refusal(Refusal why) const = 0;
    // A request whose header is whole, before its body is read: an answer refuses it (a service that asks
    // for a token answers one without it here, so that nobody without the token gets to send a large body).
    virtual std::optional<QByteArray> refuseHeader(const Request& head) const
    {
        Q_UNUSED(head);
        return std::nullopt;
    }
    // A whole request. The service answers it once, at once or later: with send(), or by writing to the
    // socket itself after answered().
    virtual void respond(QTcpSocket* socket, const Request& request) = 0;

    // Sends the bytes and closes the connection.
    void send(QTcpSocket* socket, const QByteArray& bytes);
    // Marks the connection answered: what it sends from then on is passed over and no bound closes it.
    void answered(QTcpSocket* socket);

private:
    struct Connection
    {
        QByteArray buffer;
        qsizetype headerEnd = -1;
        quint64 order = 0;   // accepted as the order-th connection
        qint64 deadline = 0; // when its header must be whole (ms since the service started)
        bool answered = false;
    };

    void onConnection();
    void onAcceptError();
    // Closes the connections whose header is late, and the oldest one without its header while more than
    // `connections` are open or more than `headerBytes` of headers are held.
    void enforceBounds(int connections, qint64 headerBytes);
    void drop(QTcpSocket* socket);
    void forget(QTcpSocket* socket);
    bool waitsForHeader(const Connection& c) const { return c.headerEnd < 0 && !c.answered; }
    void onReadyRead(QTcpSocket* socket);

    Limits limits_;
    QTcpServer* server_ = nullptr;
    QHash<QTcpSocket*, Connection> connections_;
    QElapsedTimer clock_;
    QTimer* sweep_ = nullptr;
    quint64 accepted_ = 0;
    int maxConnections_ = 0;
    qint64 headerBytes_ = 0; // held for connections that wait for their header
};
