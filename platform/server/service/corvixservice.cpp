/*
 * Answers the HTTP requests of the server's API from a CorvixStore, on top of LoopbackHttpService.
 * refuseHeader() judges a request by its header, respond() splits the target into path and query,
 * handle() picks the endpoint by path and method, and answer() writes the reply and closes the
 * connection. Endpoints work on copies of the store's JSON and change it only by handing back a
 * whole list or state, so a request refused halfway leaves the records as they were. The fault_
 * setting spoils or delays replies on their way out, after the endpoint has done its work.
 */
#include "corvixservice.h"

#include "server/corvixname.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtNetwork/QTcpSocket>


namespace {

// kRepositories and kItems are at once path words, keys in the store and keys in the answers, so
// changing one changes all three. kDeploymentParameters is only the store's key; the path word is
// the lower-case "deploymentparameters" in handle().
const QString kRepositories = QStringLiteral("repositories");
const QString kItems = QStringLiteral("items");
const QString kName = QStringLiteral("name");
const QString kDeploymentParameters = QStringLiteral("deploymentParameters");

QByteArray statusText(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 409: return "Conflict";
    case 413: return "Payload Too Large";
    case 500: return "Internal Server Error";
    default: return "Error";
    }
}

// Compares without leaking where the texts first differ.
bool sameSecret(const QByteArray& a, const QByteArray& b)
{
    // Equal sizes are also what keeps b.at(i) in range below.
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    // Differences are gathered over the full length instead of returning at the first one, so the
    // time taken does not depend on where the texts differ.
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return diff == 0;
}

// The body as a JSON object; false with the reply to send when it is not one.
bool objectOf(const QByteArray& body, QJsonObject* object, QString* problem)
{
    // The service's own bound has to let an item's bytes through, so JSON requests get this
    // separate one, checked before any parsing. Callers answer 400 with the problem text, and
    // *object is left alone on failure.
    if (body.size() > CorvixService::kMaxJsonBytes) {
        *problem = QStringLiteral("the request is too large");
        return false;
    }
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &parse);
    if (parse.error != QJsonParseError::NoError || !doc.isObject()) {
        *problem = QStringLiteral("the request is not a JSON object");
        return false;
    }
    *object = doc.object();
    return true;
}

// Entries that are not strings are dropped without an error, and a value that is not an array
// gives an empty list: ["a", 1, "b"] becomes ["a", "b"].
QJsonArray stringsOf(const QJsonValue& value)
{
    QJsonArray out;
    for (const QJsonValue v : value.toArray())
        if (v.isString())
            out.append(v);
    return out;
}

// The loopback service's bounds, with room for an item's bytes.
LoopbackHttpService::Limits corvixLimits()
{
    LoopbackHttpService::Limits limits;
    limits.maxContentBytes = CorvixService::kMaxContentBytes;
    return limits;
}

} // namespace

CorvixService::CorvixService(CorvixStore* store, const QByteArray& token, QObject* parent)
    : LoopbackHttpService(corvixLimits(), parent), store_(store), token_(token)
{ }

// An empty text means no fault, the same as "none". An unknown word returns false and leaves
// *fault as it was, so the caller can report it.
bool CorvixService::parseFault(const QString& text, Fault* fault)
{
    if (text.isEmpty() || text == QLatin1String("none"))
        *fault = Fault::None;
    else if (text == QLatin1String("malformed-json"))
        *fault = Fault::MalformedJson;
    else if (text == QLatin1String("truncated-content"))
        *fault = Fault::TruncatedContent;
    else if (text == QLatin1String("slow"))
        *fault = Fault::SlowAnswers;
    else if (text == QLatin1String("trickled-content"))
        *fault = Fault::TrickledContent;
    else
        return false;
    return true;
}

QByteArray CorvixService::refusal(Refusal why) const
{
    Reply reply;
    switch (why) {
    case Refusal::HeaderTooLarge:
    case Refusal::RequestTooLarge: reply = error(413, QStringLiteral("the request's header is too large")); break;
    case Refusal::Malformed: reply = error(400, QStringLiteral("malformed request")); break;
    case Refusal::BadLength: reply = error(400, QStringLiteral("bad content length")); break;
    case Refusal::ContentTooLarge:
        // Shifting right by 20 divides by 1048576, turning bytes into whole MiB for the message.
        reply = error(413, QStringLiteral("the request is larger than %1 MiB").arg(kMaxContentBytes >> 20));
        break;
    }
    QByteArray body;
    // serialise() fills body as a side effect, so it has to finish in its own statement before the
    // two are joined; in a single expression the order of evaluation would not be certain.
    const QByteArray head = serialise(reply, &body);
    return head + body;
}

// Decides from the header alone, before the body counts. A returned value is the complete reply to
// send, and nullopt lets the request go on. This is where the token is checked; respond() and
// handle() do not look at it.
std::optional<QByteArray> CorvixService::refuseHeader(const LoopbackHttpService::Request& head) const
{
    Reply reply;
    if (!head.target.startsWith('/'))
        reply = error(400, QStringLiteral("malformed request"));
    // Nobody without the token gets to send a large body.
    else if (!authorised(head.headers))
        reply = error(401, QStringLiteral("a valid token is needed"));
    else
        return std::nullopt;
    QByteArray body;
    const QByteArray bytes = serialise(reply, &body);
    return bytes + body;
}

void CorvixService::respond(QTcpSocket* socket, const LoopbackHttpService::Request& raw)
{
    Request request;
    request.method = raw.method;
    request.headers = raw.headers;
    request.body = raw.body;
    const QByteArray& target = raw.target;
    const qsizetype queryAt = target.indexOf('?');
    const QByteArray rawPath = queryAt < 0 ? target : target.left(queryAt);
    if (queryAt >= 0)
        request.query = QUrlQuery(QString::fromUtf8(target.mid(queryAt + 1)));
    // The path is split before its segments are percent-decoded, so an encoded slash stays inside
    // its name: "/api/v1/repositories/A%2FB" gives the path "repositories", "A/B", not three
    // parts. The leading "/" makes the first segment empty, and "/api/v1" alone has three segments
    // and ends in the 404.
    const QList<QByteArray> segments = rawPath.split('/');
    // "", "api", "v1", ...
    if (segments.size() < 4 || !segments.at(0).isEmpty() || segments.at(1) != "api" || segments.at(2) != "v1") {
        answer(socket, error(404, QStringLiteral("no such endpoint")));
        return;
    }
    for (qsizetype i = 3; i < segments.size(); ++i)
        request.path.append(QUrl::fromPercentEncoding(segments.at(i)));
    const Reply reply = handle(request);
    // The request has already been carried out here; only its answer waits a second. The socket is
    // the timer's context object, so the call is dropped if the socket is destroyed in the
    // meantime.
    if (fault_ == Fault::SlowAnswers) {
        QTimer::singleShot(1000, socket, [this, socket, reply] { answer(socket, reply); });
        return;
    }
    answer(socket, reply);
}

bool CorvixService::authorised(const QHash<QByteArray, QByteArray>& headers) const
{
    // The lookup uses the lower-case name, so the header names must already be in lower case when
    // they get here. A missing header gives an empty value, which fails the "Bearer " test; mid(7)
    // skips exactly those seven characters.
    const QByteArray value = headers.value("authorization");
    return value.startsWith("Bearer ") && sameSecret(value.mid(7).trimmed(), token_);
}

// Returns the status line and headers and hands the body back through content, so that answer()
// can send the two at different speeds. The JSON fault touches only replies that are not
// octet-stream, the truncation fault only those that are.
QByteArray CorvixService::serialise(const Reply& reply, QByteArray* content) const
{
    QByteArray body = reply.body;
    qint64 declared = body.size();
    const bool bytes = reply.contentType == "application/octet-stream";
    // Half a JSON text followed by an opened string can't be parsed, yet the length is recomputed
    // to match: "{}" becomes three bytes and is declared as three. The client thus receives a
    // complete answer with a broken content.
    if (fault_ == Fault::MalformedJson && !bytes)
        body = body.left(body.size() / 2) + "{\"";
    if (fault_ == Fault::MalformedJson && !bytes)
        declared = body.size();
    // Here the declared length stays that of the full body, so a 10-byte item is announced as 10
    // bytes but only 5 are sent before the connection closes.
    if (fault_ == Fault::TruncatedContent && bytes)
        body = body.left(body.size() / 2);
    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + statusText(reply.status) + "\r\n";
    out += "Content-Type: " + reply.contentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(declared) + "\r\n";
    for (const auto& header : reply.headers)
        out += header.first + ": " + header.second + "\r\n";
    // Each connection carries one exchange: answer() closes it after the body, as this header
    // announces.
    out += "Cache-Control: no-store\r\nConnection: close\r\n\r\n";
    *content = body;
    return out;
}

void CorvixService::answer(QTcpSocket* socket, const Reply& reply)
{
    answered(socket);
    QByteArray body;
    socket->write(serialise(reply, &body));
    if (fault_ == Fault::TrickledContent && reply.contentType == "application/octet-stream") {
        // One byte every 100 ms: never silent long enough for a client's idle time-out.
        auto* trickle = new QTimer(socket);
        // The lambda keeps its own position in sent, and the tick after the last byte closes the
        // connection: a 3-byte body is written at about 100, 200 and 300 ms and the close follows
        // at 400 ms. The timer is a child of the socket, so it ends with it.
        connect(trickle, &QTimer::timeout, socket, [socket, body, sent = qsizetype(0)]() mutable {
            if (sent < body.size())
                socket->write(body.mid(sent++, 1));
            else
                socket->disconnectFromHost();
        });
        trickle->start(100);
        return;
    }
    socket->write(body);
    // disconnectFromHost() first lets the pending bytes go out, so the reply just written is not
    // cut off.
    socket->disconnectFromHost();
}

CorvixService::Reply CorvixService::json(int status, const QJsonObject& body)
{
    Reply reply;
    reply.status = status;
    reply.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    return reply;
}

// Failures share one shape, {"error": text}, whatever the endpoint.
CorvixService::Reply CorvixService::error(int status, const QString& text)
{
    return json(status, QJsonObject{{QStringLiteral("error"), text}});
}

CorvixService::Reply CorvixService::storeFailed() const
{
    return error(500, QStringLiteral("the server could not write its store: %1").arg(store_->writeError()));
}

// Names are checked for the whole path before an endpoint is chosen, so an invalid name answers
// 400 even under an unknown endpoint. The endpoints rely on this and use path names without
// checking them again; a name in a request's body is checked in createNamed().
CorvixService::Reply CorvixService::handle(const Request& r)
{
    const QString top = r.path.value(0);
    const qsizetype n = r.path.size();
    for (qsizetype i = 1; i < n; ++i) {
        // Only names follow the endpoint's own words; "items" and "content" are checked by position.
        const bool word = (i == 2 && r.path.at(i) == kItems) || (i == 4 && r.path.at(i) == QLatin1String("content"));
        if (!word) {
            const QString problem = corvix_rest_api::nameProblem(r.path.at(i));
            if (!problem.isEmpty())
                return error(400, QStringLiteral("invalid name '%1': %2").arg(corvix_rest_api::shownName(r.path.at(i)), problem));
        }
    }
    if (top == QLatin1String("info") && n == 1)
        return r.method == "GET" ? info() : error(405, QStringLiteral("method not allowed"));
    if (top == kRepositories) {
        if (n <= 2)
            return repositories(r);
        if (r.path.at(2) != kItems)
            return error(404, QStringLiteral("no such endpoint"));
        if (n == 3)
            return items(r, r.path.at(1));
        if (n == 4)
            return item(r, r.path.at(1), r.path.at(3));
        if (n == 5 && r.path.at(4) == QLatin1String("content"))
            return content(r, r.path.at(1), r.path.at(3));
        return error(404, QStringLiteral("no such endpoint"));
    }
    if (top == QLatin1String("uploads") && n == 1)
        return r.method == "POST" ? upload(r) : error(405, QStringLiteral("method not allowed"));
    if (top == QLatin1String("deploymentparameters") && n <= 2)
        return deploymentParameters(r);
    if (top == QLatin1String("connections") && n <= 2)
        return namedRecords(r, QStringLiteral("connections"), QStringLiteral("connections"));
    if (top == QLatin1String("webservices") && n <= 2)
        return namedRecords(r, QStringLiteral("webServices"), QStringLiteral("webServices"));
    if (top == QLatin1String("databasetypes") && n <= 2)
        return namedRecords(r, QStringLiteral("databaseTypes"), QStringLiteral("databaseTypes"));
    if (top == QLatin1String("organization") && n == 1)
        return organisation(r);
    return error(404, QStringLiteral("no such endpoint"));
}

// A state without the creators entry lets everyone create, while an empty list lets nobody.
// Otherwise the store's user must be listed, or "*" must be: with the user "admin", ["bob"]
// refuses and ["bob", "*"] allows. info() and deploymentParameters() report the same answer that
// guards the POST.
bool CorvixService::mayCreateDeploymentParameters() const
{
    const QString user = store_->state().value(QStringLiteral("user")).toString(QStringLiteral("admin"));
    const QJsonValue creators = store_->state().value(QStringLiteral("deploymentParameterCreators"));
    if (creators.isUndefined())
        return true;
    for (const QJsonValue v : creators.toArray())
        if (v.toString() == user || v.toString() == QLatin1String("*"))
            return true;
    return false;
}

CorvixService::Reply CorvixService::info() const
{
    const QJsonObject& s = store_->state();
    return json(200, QJsonObject{{QStringLiteral("product"), QStringLiteral("ZYV Corvix")},
                                 {QStringLiteral("protocol"), 1},
                                 {QStringLiteral("user"), s.value(QStringLiteral("user")).toString(QStringLiteral("admin"))},
                                 {QStringLiteral("organization"),
                                  s.value(QStringLiteral("organization")).toObject().value(kName).toString()},
                                 {QStringLiteral("canCreateDeploymentParameters"), mayCreateDeploymentParameters()}});
}

CorvixService::Reply CorvixService::repositories(const Request& r)
{
    QJsonArray list = store_->list(kRepositories);
    if (r.path.size() == 1) {
        if (r.method == "GET") {
            QJsonArray out;
            for (const QJsonValue v : list) {
                const QJsonObject o = v.toObject();
                // Only the number of items is sent; the items themselves come from the items
                // endpoint.
                out.append(QJsonObject{{kName, o.value(kName)},
                                       {QStringLiteral("description"), o.value(QStringLiteral("description"))},
                                       {QStringLiteral("itemCount"), o.value(kItems).toArray().size()}});
            }
            return json(200, QJsonObject{{kRepositories, out}});
        }
        if (r.method != "POST")
            return error(405, QStringLiteral("method not allowed"));
        return createNamed(r, kRepositories, QStringLiteral("repository"), Answer::Name,
                           [](const QString& name, const QJsonObject& body) {
                               return QJsonObject{
                                   {kName, name},
                                   {QStringLiteral("description"), body.value(QStringLiteral("description")).toString()},
                                   {kItems, QJsonArray()}};
                           });
    }
    const QString name = r.path.at(1);
    const int at = store_->indexOf(kRepositories, name);
    if (at < 0)
        return error(404, QStringLiteral("no repository '%1'").arg(name));
    if (r.method == "GET") {
        const QJsonObject o = list.at(at).toObject();
        return json(200, QJsonObject{{kName, o.value(kName)},
                                     {QStringLiteral("description"), o.value(QStringLiteral("description"))},
                                     {QStringLiteral("itemCount"), o.value(kItems).toArray().size()}});
    }
    if (r.method != "DELETE")
        return error(405, QStringLiteral("method not allowed"));
    // The position found by indexOf() fits this copy because nothing changes the store between
    // reading the list and removing from it. Keep it that way when adding steps.
    list.removeAt(at);
    if (!store_->setList(kRepositories, list))
        return storeFailed();
    // Comes after the shorter list is stored: if that write fails, the old records stand and the
    // content they name must stay.
    store_->dropUnusedContent();
    return json(200, QJsonObject());
}

CorvixService::Reply CorvixService::items(const Request& r, const QString& repository)
{
    if (r.method != "GET")
        return error(405, QStringLiteral("method not allowed"));
    const int at = store_->indexOf(kRepositories, repository);
    if (at < 0)
        return error(404, QStringLiteral("no repository '%1'").arg(repository));
    // A missing or empty kind lists everything. The value is not checked against the known kinds,
    // so an unknown one gives an empty list, not an error.
    const QString kind = r.query.queryItemValue(QStringLiteral("kind"), QUrl::FullyDecoded);
    QJsonArray out;
    for (const QJsonValue v : store_->list(kRepositories).at(at).toObject().value(kItems).toArray())
        if (kind.isEmpty() || v.toObject().value(QStringLiteral("kind")).toString() == kind)
            out.append(v);
    return json(200, QJsonObject{{kItems, out}});
}

// Reads, deletes or records one item. list, repo and items are copies nested in each other, so a
// change must be put back from the inside out, items into repo and repo into list, before
// setList() makes it count. index stays -1 when the repository has no item of that name.
CorvixService::Reply CorvixService::item(const Request& r, const QString& repository, const QString& name)
{
    QJsonArray list = store_->list(kRepositories);
    const int at = store_->indexOf(kRepositories, repository);
    if (at < 0)
        return error(404, QStringLiteral("no repository '%1'").arg(repository));
    QJsonObject repo = list.at(at).toObject();
    QJsonArray items = repo.value(kItems).toArray();
    qsizetype index = -1;
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items.at(i).toObject().value(kName).toString() == name)
            index = i;
    if (r.method == "GET") {
        if (index < 0)
            return error(404, QStringLiteral("no item '%1' in the repository '%2'").arg(name, repository));
        return json(200, items.at(index).toObject());
    }
    if (r.method == "DELETE") {
        if (index < 0)
            return error(404, QStringLiteral("no item '%1' in the repository '%2'").arg(name, repository));
        items.removeAt(index);
        repo.insert(kItems, items);
        list.replace(at, repo);
        if (!store_->setList(kRepositories, list))
            return storeFailed();
        store_->dropUnusedContent();
        return json(200, QJsonObject());
    }
    if (r.method != "PUT")
        return error(405, QStringLiteral("method not allowed"));
    QJsonObject body;
    QString problem;
    if (!objectOf(r.body, &body, &problem))
        return error(400, problem);
    static const QSet<QString> kinds{QStringLiteral("workspace"), QStringLiteral("template"),
                                     QStringLiteral("dataVirtualization")};
    const QString kind = body.value(QStringLiteral("kind")).toString();
    if (!kinds.contains(kind))
        return error(400, QStringLiteral("unknown item kind '%1'").arg(kind));
    // Publishing takes two requests: upload() stores the bytes and answers their "content" key,
    // and the PUT names that key here. The content must already be in the store, or the record
    // would point at nothing.
    const QString sha = body.value(QStringLiteral("content")).toString();
    if (!store_->hasContent(sha))
        return error(400, QStringLiteral("the item's content was not uploaded"));
    // Only a literal false refuses to overwrite; a body without "replace" replaces the existing
    // item. A new item passes either way.
    if (index >= 0 && body.value(QStringLiteral("replace")) == QJsonValue(false))
        return error(409, QStringLiteral("the item '%1' exists in the repository '%2'").arg(name, repository));
    // The record is built afresh, so replacing an item keeps none of its old fields: a description
    // left out of the body becomes empty. Size, user and time come from the server's side, not
    // from the request.
    QJsonObject record{{kName, name},
                       {QStringLiteral("kind"), kind},
                       {QStringLiteral("description"), body.value(QStringLiteral("description")).toString()},
                       {QStringLiteral("properties"), stringsOf(body.value(QStringLiteral("properties")))},
                       {QStringLiteral("publication"), stringsOf(body.value(QStringLiteral("publication")))},
                       {QStringLiteral("dataVirtualization"), body.value(QStringLiteral("dataVirtualization")).toObject()},
                       {QStringLiteral("metadata"), body.value(QStringLiteral("metadata")).toObject()},
                       {QStringLiteral("sha256"), sha},
                       {QStringLiteral("size"), double(QFile(store_->contentPath(sha)).size())},
                       {QStringLiteral("user"), store_->state().value(QStringLiteral("user")).toString(QStringLiteral("admin"))},
                       {QStringLiteral("updated"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)}};
    const bool created = index < 0;
    if (created)
        items.append(record);
    else
        items.replace(index, record);
    repo.insert(kItems, items);
    list.replace(at, repo);
    if (!store_->setList(kRepositories, list))
        return storeFailed();
    // Only a replaced record can leave its former content without a user; adding an item frees
    // nothing.
    if (!created)
        store_->dropUnusedContent();
    return json(created ? 201 : 200, record);
}

CorvixService::Reply CorvixService::content(const Request& r, const QString& repository, const QString& name)
{
    if (r.method != "GET")
        return error(405, QStringLiteral("method not allowed"));
    const int at = store_->indexOf(kRepositories, repository);
    if (at < 0)
        return error(404, QStringLiteral("no repository '%1'").arg(repository));
    for (const QJsonValue v : store_->list(kRepositories).at(at).toObject().value(kItems).toArray()) {
        const QJsonObject o = v.toObject();
        if (o.value(kName).toString() != name)
            continue;
        const QString sha = o.value(QStringLiteral("sha256")).toString();
        // When the store lacks the content the file name is empty, open() fails, and the case ends
        // in the same 500 as an unreadable file.
        QFile file(store_->hasContent(sha) ? store_->contentPath(sha) : QString());
        if (!file.open(QIODevice::ReadOnly))
            return error(500, QStringLiteral("the content of '%1' is missing from the store").arg(name));
        Reply reply;
        // This type does more than inform the client: serialise() and answer() use it to tell an
        // item's bytes from JSON when they apply a fault.
        reply.contentType = "application/octet-stream";
        reply.body = file.readAll();
        reply.headers.append({"X-Corvix-SHA256", sha.toLatin1()});
        return reply;
    }
    return error(404, QStringLiteral("no item '%1' in the repository '%2'").arg(name, repository));
}

// The raw body is the content, with no JSON around it, so objectOf() and its smaller bound are not
// involved. No item is recorded yet; the answered "content" value is what the PUT in item()
// expects.
CorvixService::Reply CorvixService::upload(const Request& r)
{
    const QString sha = store_->addContent(r.body);
    if (sha.isEmpty())
        return storeFailed();
    return json(201, QJsonObject{{QStringLiteral("content"), sha}, {QStringLiteral("size"), double(r.body.size())}});
}

CorvixService::Reply CorvixService::deploymentParameters(const Request& r)
{
    QJsonArray list = store_->list(kDeploymentParameters);
    if (r.path.size() == 1) {
        if (r.method == "GET")
            return json(200, QJsonObject{{QStringLiteral("parameters"), list},
                                         {QStringLiteral("canCreate"), mayCreateDeploymentParameters()}});
        if (r.method != "POST")
            return error(405, QStringLiteral("method not allowed"));
        // Asked before the body is read, so a user who may not create gets 403 even for a
        // malformed request.
        if (!mayCreateDeploymentParameters())
            return error(403, QStringLiteral("you may not create deployment parameters"));
        return createNamed(r, kDeploymentParameters, QStringLiteral("deployment parameter"), Answer::Record,
                           [](const QString& name, const QJsonObject& body) {
                               // A value that is not a JSON string is stored as an empty text.
                               return QJsonObject{{kName, name},
                                                  {QStringLiteral("value"), body.value(QStringLiteral("value")).toString()}};
                           });
    }
    if (r.method != "DELETE")
        return error(405, QStringLiteral("method not allowed"));
    const int at = store_->indexOf(kDeploymentParameters, r.path.at(1));
    if (at < 0)
        return error(404, QStringLiteral("no deployment parameter '%1'").arg(r.path.at(1)));
    list.removeAt(at);
    return store_->setList(kDeploymentParameters, list) ? json(200, QJsonObject()) : storeFailed();
}

// Serves connections, web services and database types alike: key names the list in the store,
// listKey the array in the answer.
CorvixService::Reply CorvixService::namedRecords(const Request& r, const QString& key, const QString& listKey)
{
    QJsonArray list = store_->list(key);
    if (r.path.size() == 1) {
        if (r.method == "GET") {
            bool filter = false;
            // toInt() sets filter to false when kind is missing or not a number, and the full list
            // is answered. With kind=28 only records of that kind remain; a record without a kind
            // reads as -1 and is left out.
            const int kind = r.query.queryItemValue(QStringLiteral("kind")).toInt(&filter);
            QJsonArray out;
            for (const QJsonValue v : list)
                if (!filter || v.toObject().value(QStringLiteral("kind")).toInt(-1) == kind)
                    out.append(v);
            return json(200, QJsonObject{{listKey, out}});
        }
        if (r.method != "POST")
            return error(405, QStringLiteral("method not allowed"));
        return createNamed(r, key, QString(), Answer::Record,
                           [](const QString&, const QJsonObject& body) { return body; });
    }
    if (r.method != "DELETE")
        return error(405, QStringLiteral("method not allowed"));
    const int at = store_->indexOf(key, r.path.at(1));
    if (at < 0)
        return error(404, QStringLiteral("no '%1'").arg(r.path.at(1)));
    list.removeAt(at);
    return store_->setList(key, list) ? json(200, QJsonObject()) : storeFailed();
}

// The shared way to add a record: read the body, check the name, refuse a duplicate, build the
// record with recordOf and append it. Callers check the method and the permission first. recordOf
// runs only for a valid, unused name, so it needs no checks of its own.
CorvixService::Reply CorvixService::createNamed(const Request& r, const QString& key, const QString& noun,
                                               Answer answer, const RecordOf& recordOf)
{
    QJsonObject body;
    QString problem;
    if (!objectOf(r.body, &body, &problem))
        return error(400, problem);
    const QString name = body.value(kName).toString();
    problem = corvix_rest_api::nameProblem(name);
    // The noun brings its own blank, so the message reads "invalid repository name" with a noun
    // and "invalid name" without one.
    const QString named = noun.isEmpty() ? QString() : noun + QLatin1Char(' ');
    if (!problem.isEmpty())
        return error(400, QStringLiteral("invalid %1name '%2': %3").arg(named, corvix_rest_api::shownName(name), problem));
    if (store_->indexOf(key, name) >= 0)
        return error(409, noun.isEmpty() ? QStringLiteral("'%1' exists").arg(name)
                                         : QStringLiteral("the %1 '%2' exists").arg(noun, name));
    const QJsonObject record = recordOf(name, body);
    QJsonArray list = store_->list(key);
    list.append(record);
    if (!store_->setList(key, list))
        return storeFailed();
    // Answer::Name keeps the answer to the name alone, as for a new repository; otherwise the
    // stored record goes back in full.
    return json(201, answer == Answer::Name ? QJsonObject{{kName, name}} : record);
}

CorvixService::Reply CorvixService::organisation(const Request& r)
{
    QJsonObject state = store_->state();
    QJsonObject org = state.value(QStringLiteral("organization")).toObject();
    if (r.method == "GET")
        return json(200, org);
    if (r.method != "PUT")
        return error(405, QStringLiteral("method not allowed"));
    QJsonObject body;
    QString problem;
    if (!objectOf(r.body, &body, &problem))
        return error(400, problem);
    // The flags sent are merged into the existing ones: {"a": true, "b": false} with a request of
    // {"b": true} becomes {"a": true, "b": true}. Everything else in the body is ignored, so the
    // organisation's name can't be changed here.
    QJsonObject assistant = org.value(QStringLiteral("assistant")).toObject();
    const QJsonObject asked = body.value(QStringLiteral("assistant")).toObject();
    for (auto it = asked.begin(); it != asked.end(); ++it) {
        // One flag of another type refuses the whole request. Flags merged before it are lost with
        // the local copy, since the store is written only after the loop.
        if (!it.value().isBool())
            return error(400, QStringLiteral("the assistant flag '%1' is not true or false").arg(it.key()));
        assistant.insert(it.key(), it.value());
    }
    org.insert(QStringLiteral("assistant"), assistant);
    state.insert(QStringLiteral("organization"), org);
    return store_->setState(state) ? json(200, org) : storeFailed();
}
