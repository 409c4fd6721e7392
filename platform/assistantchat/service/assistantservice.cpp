/*
 * Turns each connection's byte stream into lines and drives a small state machine kept per socket
 * in sessions_. onReadyRead() cuts and records the lines and passes them to handle(), which takes
 * a hello to checkToken() and, once the account service has agreed, a user message to the first
 * matching rule. runSteps() then works through that rule's steps and returns to the event loop at
 * a request, and the client's resource line resumes it where it stopped. Everything runs through
 * signals of one event loop, so a session can vanish between two calls and is looked up again by
 * its socket.
 */
#include "assistantservice.h"

#include "toolkit/localservicefiles.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

// Going over either limit makes readRules() refuse the whole file; nothing is cut down to fit.
constexpr int kMaxRules = 1000;
constexpr int kMaxSteps = 100;

// Turns a summary resource into Markdown, one list item per node after the text. A node named
// Roads of kind reader with the details "12 columns" becomes "- **Roads** (reader): 12 columns",
// and without details the colon is left out too.
QString summaryMarkdown(const QJsonObject& resource)
{
    QString text = resource.value(QStringLiteral("text")).toString();
    const QJsonArray nodes = resource.value(QStringLiteral("nodes")).toArray();
    for (const QJsonValue& value : nodes) {
        const QJsonObject node = value.toObject();
        // Both values go into one arg() call, so a name that itself contains %2 is not filled in a
        // second time.
        text += QStringLiteral("\n- **%1** (%2)").arg(node.value(QStringLiteral("name")).toString(),
                                                    node.value(QStringLiteral("kind")).toString());
        const QString details = node.value(QStringLiteral("details")).toString();
        if (!details.isEmpty())
            text += QStringLiteral(": ") + details;
    }
    return text;
}

} // namespace

// The network manager is a child of the service and goes with it. The server is not made until
// listen().
AssistantService::AssistantService(const QList<Rule>& rules, const QString& fallback, const QUrl& accountService,
                                   const QString& recordFolder, QObject* parent)
    : QObject(parent),
      rules_(rules),
      fallback_(fallback),
      accountService_(accountService),
      recordFolder_(recordFolder),
      network_(new QNetworkAccessManager(this))
{ }

namespace {
constexpr qint64 kMaxRawBytes = 4 * 1024 * 1024;
} // namespace

// Appends to rules as it goes and sets fallback before looking at the rules, so after false both
// may hold part of the file and must not be used. A file without a "rules" array gives no rules
// and still succeeds, which leaves the fallback as the answer to everything.
bool AssistantService::readRules(const QString& path, QList<Rule>* rules, QString* fallback, QString* error)
{
    QJsonDocument doc;
    if (!vxk::localservice::readJsonFile(path, 4 * 1024 * 1024, &doc, error))
        return false;
    if (!doc.isObject()) {
        *error = QStringLiteral("not a JSON object");
        return false;
    }
    const QJsonArray list = doc.object().value(QStringLiteral("rules")).toArray();
    if (list.size() > kMaxRules) {
        *error = QStringLiteral("more than %1 rules").arg(kMaxRules);
        return false;
    }
    *fallback = doc.object().value(QStringLiteral("fallback")).toString();
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QJsonObject o = list.at(i).toObject();
        Rule rule;
        rule.match = QRegularExpression(o.value(QStringLiteral("match")).toString(),
                                        QRegularExpression::CaseInsensitiveOption);
        rule.steps = o.value(QStringLiteral("steps")).toArray();
        // An empty pattern is a valid expression that matches every text and would hide all rules
        // after it, so it is refused as well. An entry that is no object reads as an empty one and
        // fails here too. Rules are counted from 1 in the message.
        if (!rule.match.isValid() || o.value(QStringLiteral("match")).toString().isEmpty()) {
            *error = QStringLiteral("rule %1: the match is not a valid regular expression").arg(i + 1);
            return false;
        }
        if (rule.steps.size() > kMaxSteps) {
            *error = QStringLiteral("rule %1: more than %2 steps").arg(i + 1).arg(kMaxSteps);
            return false;
        }
        rules->append(rule);
    }
    return true;
}

// Port 0 lets the system pick a free port, so port() has the real number only after this has
// succeeded.
bool AssistantService::listen()
{
    server_ = new QTcpServer(this);
    connect(server_, &QTcpServer::newConnection, this, &AssistantService::onConnection);
    return server_->listen(QHostAddress::LocalHost, 0);
}

quint16 AssistantService::port() const
{
    return server_ ? server_->serverPort() : 0;
}

void AssistantService::onConnection()
{
    // One signal may stand for several waiting connections, so the queue is emptied. The session
    // must be there before readyRead is connected, because onReadyRead() ignores a socket without
    // one.
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        sessions_.insert(socket, Session());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // Removing the session first makes late reads and token replies find nothing. The
            // socket is deleted later because this signal can come from a call still running on
            // it.
            sessions_.remove(socket);
            socket->deleteLater();
        });
    }
}

// Opens the file anew for each line and appends. A file that cannot be opened loses the line but
// does not disturb the session.
void AssistantService::record(const QByteArray& line) const
{
    if (recordFolder_.isEmpty())
        return;
    QFile file(QDir(recordFolder_).filePath(QStringLiteral("received.jsonl")));
    if (file.open(QIODevice::Append)) {
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        file.write(line + '\n');
    }
}

void AssistantService::send(QTcpSocket* socket, const QJsonObject& message)
{
    socket->write(QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n');
}

// Data arrives in pieces of any size: half a line stays in the buffer until its line feed comes,
// and several lines in one piece are handled in order.
void AssistantService::onReadyRead(QTcpSocket* socket)
{
    if (!sessions_.contains(socket))
        return;
    sessions_[socket].buffer += socket->readAll();
    for (;;) {
        // Looked up again on each round, because handling the previous line may have closed the
        // connection and removed the session, which would leave an older iterator dangling.
        auto it = sessions_.find(socket);
        if (it == sessions_.end())
            return;
        const qsizetype end = it->buffer.indexOf('\n');
        if (end < 0) {
            // Without this limit, a client that never sends a line feed would make the buffer grow
            // without end.
            if (it->buffer.size() > kMaxLineBytes)
                socket->disconnectFromHost();
            return;
        }
        const QByteArray line = it->buffer.left(end);
        it->buffer.remove(0, end + 1);
        QJsonParseError parse;
        const QJsonDocument doc = QJsonDocument::fromJson(line, &parse);
        // An empty line is no JSON object either and ends the connection. Lines refused here are
        // not recorded.
        if (parse.error != QJsonParseError::NoError || !doc.isObject()) {
            send(socket, QJsonObject{{QStringLiteral("type"), QStringLiteral("error")},
                                     {QStringLiteral("message"), QStringLiteral("not a JSON object")}});
            socket->disconnectFromHost();
            return;
        }
        // The token is masked in a copy, since handle() still needs the real one from doc.
        QJsonObject kept = doc.object();
        if (kept.contains(QStringLiteral("token")))
            kept.insert(QStringLiteral("token"), QStringLiteral("<masked>"));
        record(QJsonDocument(kept).toJson(QJsonDocument::Compact));
        handle(socket, doc.object());
    }
}

// Asks the account service without blocking and answers the client when the reply comes. A base
// path of "/api" is asked at "/api/userinfo".
void AssistantService::checkToken(QTcpSocket* socket, const QString& token)
{
    QUrl url = accountService_;
    url.setPath(url.path() + QStringLiteral("/userinfo"));
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", "Bearer " + token.toLatin1());
    QNetworkReply* reply = network_->get(request);
    sessions_[socket].checking = true;
    // The client may leave while the request is under way. The guard turns null once the socket is
    // deleted, and the session check covers the time between disconnection and deletion.
    QPointer<QTcpSocket> guard(socket);
    connect(reply, &QNetworkReply::finished, this, [this, reply, guard] {
        reply->deleteLater();
        if (!guard || !sessions_.contains(guard))
            return;
        Session& session = sessions_[guard];
        session.checking = false;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QJsonObject user = QJsonDocument::fromJson(reply->readAll()).object();
        // Both are needed: status 200 and "assistant" being true in the user's data. If no HTTP
        // answer came at all, the status reads as 0 and the client is told that the sign-in is not
        // valid.
        if (status != 200 || !user.value(QStringLiteral("assistant")).toBool()) {
            send(guard, QJsonObject{{QStringLiteral("type"), QStringLiteral("error")},
                                    {QStringLiteral("message"), status == 200
                                                                    ? QStringLiteral("the assistant is not allowed for this account")
                                                                    : QStringLiteral("the sign-in is not valid")}});
            guard->disconnectFromHost();
            return;
        }
        session.welcomed = true;
        send(guard, QJsonObject{{QStringLiteral("type"), QStringLiteral("welcome")},
                                {QStringLiteral("user"), user.value(QStringLiteral("name")).toString()}});
    });
}

void AssistantService::handle(QTcpSocket* socket, const QJsonObject& message)
{
    Session& session = sessions_[socket];
    const QString type = message.value(QStringLiteral("type")).toString();
    if (type == QLatin1String("hello")) {
        const QString token = message.value(QStringLiteral("token")).toString();
        // A second hello is refused both while a check is running and after the welcome, so a
        // connection has at most one check under way.
        if (token.isEmpty() || token.size() > 4096 || session.checking || session.welcomed) {
            send(socket, QJsonObject{{QStringLiteral("type"), QStringLiteral("error")},
                                     {QStringLiteral("message"), QStringLiteral("the sign-in is not valid")}});
            socket->disconnectFromHost();
            return;
        }
        checkToken(socket, token);
        return;
    }
    // This also catches a message sent while the token is still being checked: the client has to
    // wait for the welcome.
    if (!session.welcomed) {
        send(socket, QJsonObject{{QStringLiteral("type"), QStringLiteral("error")},
                                 {QStringLiteral("message"), QStringLiteral("introduce yourself first")}});
        socket->disconnectFromHost();
        return;
    }
    if (type == QLatin1String("message")) {
        if (session.waitingFor)
            return; // one question at a time
        const QString text = message.value(QStringLiteral("text")).toString();
        for (const Rule& rule : std::as_const(rules_)) {
            const QRegularExpressionMatch match = rule.match.match(text);
            if (!match.hasMatch())
                continue;
            // Captures and values start afresh for each message, but lastRequest runs on, so a
            // request id is not used twice in a session.
            session.steps = rule.steps;
            session.next = 0;
            session.captures = match.capturedTexts();
            session.values.clear();
            runSteps(socket);
            return;
        }
        send(socket, QJsonObject{{QStringLiteral("type"), QStringLiteral("reply")},
                                 {QStringLiteral("text"), fallback_.isEmpty() ? QStringLiteral("I can't help with that.")
                                                                              : fallback_}});
        send(socket, QJsonObject{{QStringLiteral("type"), QStringLiteral("done")}});
    } else if (type == QLatin1String("resource")) {
        // Ids start at 1, so 0 can mean that nothing is awaited, and an answer without an id,
        // which reads as 0, never matches. Late or repeated answers are dropped without ending the
        // session.
        if (!session.waitingFor || message.value(QStringLiteral("id")).toInt() != session.waitingFor)
            return;
        session.waitingFor = 0;
        const QString resource = message.value(QStringLiteral("resource")).toString();
        const QString text = resource == QLatin1String("summary") ? summaryMarkdown(message)
                                                                   : message.value(QStringLiteral("text")).toString();
        // Stored under its own name and as "resource", so a later step can write {summary} for
        // that one or {resource} for the latest answer.
        session.values.insert(resource, text);
        session.values.insert(QStringLiteral("resource"), text);
        runSteps(socket);
    }
}

// Puts captures and fetched resources into a step's text. With the match "add (\w+)" and the
// message "add Tester", {1} becomes Tester. Capture 0, the whole match, is left out, and a
// placeholder without a value stays as written.
QString AssistantService::fill(const Session& session, const QString& text) const
{
    QString out = text;
    for (qsizetype i = 1; i < session.captures.size(); ++i)
        out.replace(QStringLiteral("{%1}").arg(i), session.captures.at(i));
    for (auto it = session.values.cbegin(); it != session.values.cend(); ++it)
        out.replace(QLatin1Char('{') + it.key() + QLatin1Char('}'), it.value());
    return out;
}

// Runs steps until one has to wait or none is left. For a request for the summary followed by the
// reply "{summary}", the first call sends request 1 and returns with next at 1; the resource line
// calls this again, which sends the reply and then "done".
void AssistantService::runSteps(QTcpSocket* socket)
{
    Session& session = sessions_[socket];
    while (session.next < session.steps.size()) {
        // next moves on before the step runs, so resuming after a request does not send that
        // request again.
        const QJsonObject step = session.steps.at(session.next++).toObject();
        if (step.contains(QStringLiteral("request"))) {
            QJsonObject request{{QStringLiteral("type"), QStringLiteral("request")},
                                {QStringLiteral("id"), ++session.lastRequest},
                                {QStringLiteral("resource"), step.value(QStringLiteral("request"))},
                                {QStringLiteral("aiContextOnly"), step.value(QStringLiteral("aiContextOnly")).toBool()}};
            if (step.contains(QStringLiteral("mode")))
                request.insert(QStringLiteral("mode"), step.value(QStringLiteral("mode")));
            if (step.contains(QStringLiteral("resourceType")))
                request.insert(QStringLiteral("resourceType"), step.value(QStringLiteral("resourceType")));
            session.waitingFor = session.lastRequest;
            send(socket, request);
            return;
        }
        if (step.contains(QStringLiteral("reply"))) {
            send(socket, QJsonObject{{QStringLiteral("type"), QStringLiteral("reply")},
                                     {QStringLiteral("text"), fill(session, step.value(QStringLiteral("reply")).toString())}});
        } else if (step.contains(QStringLiteral("raw"))) {
            // A misbehaving service for tests: the text as it stands, repeated, at most 4 MiB in all.
            const QByteArray raw = step.value(QStringLiteral("raw")).toString().toUtf8();
            // Without "times" the text goes out once. A text of 3 bytes is repeated at most
            // 4194304 / 3 = 1398101 times; an empty one is handled apart to avoid dividing by
            // zero.
            const qint64 times = std::clamp<qint64>(step.value(QStringLiteral("times")).toInteger(1), 1,
                                                    raw.isEmpty() ? 1 : kMaxRawBytes / raw.size());
            // Written past send(), so no line feed is added and a step can produce broken or
            // unfinished lines.
            socket->write(raw.repeated(qsizetype(times)));
        } else if (step.contains(QStringLiteral("stall"))) {
            // The answer never ends: no further step, no "done".
            session.next = session.steps.size();
            return;
        } else if (step.contains(QStringLiteral("action"))) {
            QJsonObject action{{QStringLiteral("type"), QStringLiteral("action")}};
            // All members of the step are passed on, with placeholders filled in strings only;
            // numbers, booleans and nested values go out unchanged.
            for (auto it = step.constBegin(); it != step.constEnd(); ++it)
                action.insert(it.key(), it.value().isString() ? QJsonValue(fill(session, it.value().toString()))
                                                              : it.value());
            send(socket, action);
        }
    }
    // Reached only when all steps have run, so a rule without steps answers with "done" alone.
    send(socket, QJsonObject{{QStringLiteral("type"), QStringLiteral("done")}});
}

#include "moc_assistantservice.cpp"

#include <algorithm>
