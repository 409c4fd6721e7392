// The local server of the suite (zyvcorvix): HTTP/1.1 with JSON bodies on 127.0.0.1 over a file store
// (CorvixStore). Every request must carry the server's random token as "Authorization: Bearer <token>";
// one without it, or with another, is answered 401 and changes nothing. The token is never written to a
// log or an answer. docs/formats/corvix-server.md describes the endpoints.
//
// Another local user can open connections too, so what a connection may hold before it has shown the
// token is bounded as LoopbackHttpService's limits say: its whole header (at most 64 KiB) must arrive within
// 5 s, at most 512 connections are open (a new one closes the oldest that has not sent its header yet) and
// at most 4 MiB of unfinished headers are held together. An accept that fails (no descriptors left) is
// tried again after a pause, never in a busy loop, and never given up.
#pragma once

#include "corvixstore.h"

#include "localhttp/loopbackhttpservice.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUrlQuery>

#include <functional>

class QTcpSocket;

class CorvixService : public LoopbackHttpService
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

    // Largest request body: an item's bytes (256 MiB); a JSON body is at most 16 MiB.
    static constexpr qint64 kMaxContentBytes = qint64(256) << 20;
    static constexpr qint64 kMaxJsonBytes = qint64(16) << 20;

    CorvixService(CorvixStore* store, const QByteArray& token, QObject* parent = nullptr);

    void setFault(Fault fault) { fault_ = fault; }
    static bool parseFault(const QString& text, Fault* fault);

    // The answer to one request that carries the token, without the network.
    Reply handle(const Request& request);

private:
    QByteArray refusal(Refusal why) const override;
    // A request line whose target is no path, or a request without the token, is refused before its body.
    std::optional<QByteArray> refuseHeader(const LoopbackHttpService::Request& head) const override;
    void respond(QTcpSocket* socket, const LoopbackHttpService::Request& raw) override;
    // The reply's bytes, as the fault asked for changes them.
    QByteArray serialise(const Reply& reply, QByteArray* content) const;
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
};
