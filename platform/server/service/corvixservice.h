// The local server of the suite (zyvcorvix): HTTP/1.1 with JSON bodies on 127.0.0.1 over a file store
// (CorvixStore). Every request must carry the server's random token as "Authorization: Bearer <token>";
// one without it, or with another, is answered 401 and changes nothing. The token is never written to a
// log or an answer. docs/formats/corvix-server.md describes the endpoints.
//
// Another local user can open connections too, so what a connection may hold before it has shown the
// token is bounded: its whole header must arrive within kHeaderMilliseconds, at most kMaxConnections are
// open (a new one closes the oldest that has not sent its header yet) and at most kMaxHeaderBytesInFlight
// of unfinished headers are held together. An accept that fails (no descriptors left) is tried again
// after a pause, never in a busy loop, and never given up.
#pragma once

#include "corvixstore.h"

#include <QtCore/QByteArray>
#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrlQuery>

#include <functional>

class QTcpServer;
class QTimer;
class QTcpSocket;

class CorvixService : public QObject
{
    Q_OBJECT

public:
    // Faults a test may ask for, so that a client meets every end of an exchange.
    enum class Fault { None, MalformedJson, TruncatedContent, SlowAnswers, TrickledContent };

    struct Request
    {
        QByteArray method;
        QStringList path; // the segments after /api/v1, percent-decoded
        QUrlQuery query;
        QHash<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
    };

    struct Reply
    {
        int status = 200;
        QByteArray contentType = "application/json";
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
    };

    // Largest request: an item's bytes (256 MiB) and its headers.
    static constexpr qint64 kMaxContentBytes = qint64(256) << 20;
    static constexpr qint64 kMaxJsonBytes = qint64(16) << 20;
    static constexpr qint64 kMaxHeaderBytes = 64 * 1024;
    static constexpr int kHeaderMilliseconds = 5000;
    static constexpr int kMaxConnections = 512;
    static constexpr qint64 kMaxHeaderBytesInFlight = qint64(4) << 20;
    static constexpr int kAcceptRetryMilliseconds = 200;

    CorvixService(CorvixStore* store, const QByteArray& token, QObject* parent = nullptr);

    void setFault(Fault fault) { fault_ = fault; }
    static bool parseFault(const QString& text, Fault* fault);

    bool listen();
    quint16 port() const;

    // The answer to one request that carries the token, without the network.
    Reply handle(const Request& request);

private:
    struct Connection
    {
        QByteArray buffer;
        qsizetype headerEnd = -1;
        qint64 length = 0;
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
    void answer(QTcpSocket* socket, const Reply& reply);
    bool authorised(const QHash<QByteArray, QByteArray>& headers) const;

    Reply info() const;
    Reply repositories(const Request& request);
    Reply items(const Request& request, const QString& repository);
    Reply item(const Request& request, const QString& repository, const QString& name);
    Reply content(const Request& request, const QString& repository, const QString& name);
    Reply upload(const Request& request);
    Reply deploymentParameters(const Request& request);
    Reply namedRecords(const Request& request, const QString& key, const QString& listKey);
    Reply organisation(const Request& request);
    // POST to a collection of named records: the body must be a JSON object whose "name" is valid and not
    // taken; `recordOf` makes the stored record of it. `noun` names the records in the messages (empty: a
    // bare name). The answer is 201 with the record, or with the name alone.
    enum class Answer { Record, Name };
    using RecordOf = std::function<QJsonObject(const QString& name, const QJsonObject& body)>;
    Reply createNamed(const Request& request, const QString& key, const QString& noun, Answer answer,
                      const RecordOf& recordOf);

    bool mayCreateDeploymentParameters() const;
    static Reply json(int status, const QJsonObject& body);
    static Reply error(int status, const QString& text);
    Reply storeFailed() const;

    CorvixStore* store_;
    QByteArray token_;
    Fault fault_ = Fault::None;
    QTcpServer* server_ = nullptr;
    QHash<QTcpSocket*, Connection> connections_;
    QElapsedTimer clock_;
    QTimer* sweep_ = nullptr;
    quint64 accepted_ = 0;
    int maxConnections_ = kMaxConnections;
    qint64 headerBytes_ = 0; // held for connections that wait for their header
};
