/*
 * Serves a small OAuth sign-in over HTTP on the loopback address, with the tokens it gives out
 * opening named resources. The sockets live on a thread of their own, so a test can block on its
 * client while requests are answered. The test's object and the server share one State, guarded by
 * its mutex, and what the test adds or asks for goes through it. A client passes from /authorize,
 * which gives a code, to /token, which trades it for tokens, to /data/, which wants an access
 * token.
 */
#include "zyvoauthstandin.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaObject>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QUrlQuery>

#include <optional>

namespace zyvtest {

// Held by shared_ptr from both the test's object and the server, and reached from two threads, so
// the fields are used under the mutex once the server runs.
struct OAuthStandIn::State
{
    mutable QMutex mutex;
    Options options;
    quint16 port = 0;
    struct Code
    {
        QString challenge;
        QString redirectUri;
        QString clientId;
    };
    QHash<QString, Code> codes;
    // Access tokens that /data/ accepts: those issued by /token and those put in by addToken.
    QStringList tokens;
    QStringList refreshTokens;
    QHash<QString, QPair<QByteArray, QByteArray>> resources;
    // One entry per answered request, such as "GET /data/roads.csv 200".
    QStringList requests;
    QString lastAccess;
    QString lastRefresh;
    QString lastRedirect;
};

namespace {

// 24 bytes give 32 Base64 characters, in the URL alphabet so that a code can stand in a query
// unescaped; the prefix tells codes, access and refresh tokens apart.
QString randomToken(const char* prefix)
{
    QByteArray bytes(24, Qt::Uninitialized);
    for (char& c : bytes)
        c = char(QRandomGenerator::global()->bounded(256));
    return QString::fromLatin1(prefix) + QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// The constructor is implicit so that handle can return a braced list; location stays empty except
// for the redirect.
struct Answer
{
    Answer(int s, const QByteArray& b, const QByteArray& type = "application/json") : status(s), body(b), contentType(type) { }
    int status;
    QByteArray body;
    QByteArray contentType;
    QByteArray location;
};

Answer jsonError(int status, const char* error)
{
    return {status, QJsonDocument(QJsonObject{{"error", QString::fromLatin1(error)}}).toJson(QJsonDocument::Compact)};
}

// The host must be the literal address, so "localhost" is refused, and QUrl gives port -1 when
// none is written, which fails the last condition.
bool isLoopbackRedirect(const QUrl& url)
{
    return url.isValid() && url.scheme() == QLatin1String("http") && url.host() == QLatin1String("127.0.0.1") && url.port() > 0;
}

class StandInServer : public QObject
{
public:
    explicit StandInServer(std::shared_ptr<OAuthStandIn::State> state) : state_(std::move(state)) { }

    bool listen()
    {
        // Made here rather than in the constructor, because listen() runs on the server's thread
        // and the QTcpServer then belongs to it from the start.
        server_ = new QTcpServer(this);
        if (!server_->listen(QHostAddress::LocalHost, 0))
            return false;
        QMutexLocker lock(&state_->mutex);
        state_->port = server_->serverPort();
        connect(server_, &QTcpServer::newConnection, this, [this] {
            // One signal can stand for several waiting connections, so the queue is emptied.
            while (QTcpSocket* socket = server_->nextPendingConnection()) {
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onRead(socket); });
            }
        });
        return true;
    }

private:
    void onRead(QTcpSocket* socket)
    {
        // TCP may deliver a request in pieces, so unfinished bytes wait in the socket's own
        // property and are parsed again from the start when more arrive.
        QByteArray data = socket->property("pending").toByteArray() + socket->readAll();
        const qsizetype end = data.indexOf("\r\n\r\n");
        if (end < 0 || data.size() > 64 * 1024) {
            socket->setProperty("pending", data);
            if (data.size() > 64 * 1024)
                socket->abort();
            return;
        }
        const QList<QByteArray> lines = data.left(end).split('\n');
        qsizetype length = 0;
        QHash<QByteArray, QByteArray> headers;
        // Starts after the request line; trimming takes off the carriage return left by the split,
        // and lower-case names make Content-Length match however it is written.
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines.at(i).indexOf(':');
            if (colon > 0)
                headers.insert(lines.at(i).left(colon).trimmed().toLower(), lines.at(i).mid(colon + 1).trimmed());
        }
        length = headers.value("content-length").toLongLong();
        // The 4 is the blank line that ends the head: with end at 100 and a length of 20, 124
        // bytes are needed. Without a Content-Length the length is 0.
        if (data.size() < end + 4 + length) {
            socket->setProperty("pending", data);
            return;
        }
        socket->setProperty("pending", QByteArray());
        const QList<QByteArray> request = lines.value(0).trimmed().split(' ');
        const QByteArray method = request.value(0);
        const QUrl target = QUrl::fromEncoded(request.value(1));
        const Answer answer = handle(method, target, headers, data.mid(end + 4, length));
        {
            // handle has released the mutex by now, which is not recursive. Logging before the
            // write means that a client that has its answer finds the request in requests().
            QMutexLocker lock(&state_->mutex);
            state_->requests.append(QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(method), target.path()).arg(answer.status));
        }
        QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " X\r\nConnection: close\r\nCache-Control: no-store\r\n";
        if (!answer.location.isEmpty())
            head += "Location: " + answer.location + "\r\n";
        head += "Content-Type: " + answer.contentType + "\r\nContent-Length: " + QByteArray::number(answer.body.size()) + "\r\n\r\n";
        socket->write(head + answer.body);
        socket->disconnectFromHost();
    }

    Answer handle(const QByteArray& method, const QUrl& target, const QHash<QByteArray, QByteArray>& headers, const QByteArray& body)
    {
        QMutexLocker lock(&state_->mutex);
        const QString path = target.path();
        if (method == "GET" && path == QLatin1String("/authorize")) {
            const QUrlQuery q(target);
            const auto value = [&q](const char* name) { return q.queryItemValue(QString::fromLatin1(name), QUrl::FullyDecoded); };
            if (value("client_id") != state_->options.clientId)
                return jsonError(400, "unauthorized_client");
            const QUrl redirect(value("redirect_uri"));
            if (value("response_type") != QLatin1String("code") || !isLoopbackRedirect(redirect) || value("state").isEmpty()
                || value("code_challenge").isEmpty() || value("code_challenge_method") != QLatin1String("S256"))
                return jsonError(400, "invalid_request");
            state_->lastRedirect = redirect.toString();
            QUrlQuery back;
            // With wrongState a client that sent abc gets not-abc back, which tries its check of
            // the state.
            const QString state = state_->options.wrongState ? QStringLiteral("not-") + value("state") : value("state");
            // A denial still travels through the redirect, with the state, and leaves no code
            // behind.
            if (state_->options.deny) {
                back.addQueryItem(QStringLiteral("error"), QStringLiteral("access_denied"));
            } else {
                const QString code = randomToken("code-");
                state_->codes.insert(code, {value("code_challenge"), redirect.toString(), value("client_id")});
                back.addQueryItem(QStringLiteral("code"), code);
            }
            // Encoded first, as QUrlQuery takes the value as already encoded: a state of a&b goes
            // in as a%26b and does not split the query.
            back.addQueryItem(QStringLiteral("state"), QString::fromLatin1(QUrl::toPercentEncoding(state)));
            QUrl location = redirect;
            location.setQuery(back);
            Answer answer{302, QByteArray(), "text/plain"};
            answer.location = location.toEncoded();
            return answer;
        }
        if (method == "POST" && path == QLatin1String("/token")) {
            const QUrlQuery form(QString::fromUtf8(body));
            const auto value = [&form](const char* name) { return form.queryItemValue(QString::fromLatin1(name), QUrl::FullyDecoded); };
            const QString grant = value("grant_type");
            if (grant == QLatin1String("authorization_code")) {
                // take removes the code before the checks, so it works once, and a failed exchange
                // uses it up too.
                const std::optional<OAuthStandIn::State::Code> code = state_->codes.contains(value("code"))
                    ? std::optional<OAuthStandIn::State::Code>(state_->codes.take(value("code")))
                    : std::nullopt;
                const QString proof = QString::fromLatin1(QCryptographicHash::hash(value("code_verifier").toLatin1(), QCryptographicHash::Sha256)
                                                              .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
                if (!code || code->challenge != proof || code->redirectUri != value("redirect_uri") || code->clientId != value("client_id"))
                    return jsonError(400, "invalid_grant");
                if (!state_->options.clientSecret.isEmpty() && value("client_secret") != state_->options.clientSecret)
                    return jsonError(401, "invalid_client");
            } else if (grant == QLatin1String("refresh_token")) {
                // A refresh token stays in the list after use, so it can be used again.
                if (!state_->refreshTokens.contains(value("refresh_token")))
                    return jsonError(400, "invalid_grant");
            } else {
                return jsonError(400, "unsupported_grant_type");
            }
            state_->lastAccess = randomToken("at-");
            state_->lastRefresh = randomToken("rt-");
            state_->tokens.append(state_->lastAccess);
            state_->refreshTokens.append(state_->lastRefresh);
            return {200, QJsonDocument(QJsonObject{{"access_token", state_->lastAccess},
                                                   {"refresh_token", state_->lastRefresh},
                                                   {"token_type", "Bearer"},
                                                   {"expires_in", 3600}})
                             .toJson(QJsonDocument::Compact)};
        }
        if (method == "GET" && path.startsWith(QLatin1String("/data/"))) {
            const QByteArray authorization = headers.value("authorization");
            // "Bearer " is 7 characters long; another scheme gives an empty token, refused with
            // 401.
            const QString token = authorization.startsWith("Bearer ") ? QString::fromLatin1(authorization.mid(7)) : QString();
            if (token.isEmpty() || !state_->tokens.contains(token))
                return jsonError(401, "invalid_token");
            // "/data/" is 6 characters long, so /data/roads.csv looks up roads.csv.
            const auto resource = state_->resources.constFind(path.mid(6));
            if (resource == state_->resources.cend())
                return jsonError(404, "not_found");
            return {200, resource->first, resource->second};
        }
        return jsonError(404, "not_found");
    }

    std::shared_ptr<OAuthStandIn::State> state_;
    QTcpServer* server_ = nullptr;
};

} // namespace

OAuthStandIn::OAuthStandIn()
    : OAuthStandIn(Options())
{ }

OAuthStandIn::OAuthStandIn(const Options& options)
    : state_(std::make_shared<State>())
{
    // No lock yet: the server's thread does not exist.
    state_->options = options;
}

OAuthStandIn::~OAuthStandIn()
{
    if (!thread_)
        return;
    // The server and its sockets are deleted on the thread they live on, and the blocking call
    // waits for that while the event loop still runs; quitting first would leave the call waiting
    // without end.
    QMetaObject::invokeMethod(server_, [server = server_] { delete server; }, Qt::BlockingQueuedConnection);
    thread_->quit();
    thread_->wait();
    delete thread_;
}

bool OAuthStandIn::start()
{
    if (thread_)
        return true;
    thread_ = new QThread;
    thread_->start();
    // Without a parent, as moveToThread refuses an object that has one.
    auto* server = new StandInServer(state_);
    server->moveToThread(thread_);
    server_ = server;
    bool listening = false;
    // Blocking keeps the reference to listening valid, and has the port set before start() returns
    // and url() is asked.
    QMetaObject::invokeMethod(server, [server, &listening] { listening = server->listen(); }, Qt::BlockingQueuedConnection);
    return listening;
}

QUrl OAuthStandIn::url() const
{
    QMutexLocker lock(&state_->mutex);
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(state_->port));
}

void OAuthStandIn::addResource(const QString& name, const QByteArray& body, const QByteArray& contentType)
{
    QMutexLocker lock(&state_->mutex);
    state_->resources.insert(name, {body, contentType});
}

void OAuthStandIn::addToken(const QString& token)
{
    QMutexLocker lock(&state_->mutex);
    state_->tokens.append(token);
}

QStringList OAuthStandIn::requests() const
{
    QMutexLocker lock(&state_->mutex);
    return state_->requests;
}

QString OAuthStandIn::lastAccessToken() const
{
    QMutexLocker lock(&state_->mutex);
    return state_->lastAccess;
}

QString OAuthStandIn::lastRefreshToken() const
{
    QMutexLocker lock(&state_->mutex);
    return state_->lastRefresh;
}

// Set by the last /authorize request that passed its checks, denied ones included.
QString OAuthStandIn::lastRedirectUri() const
{
    QMutexLocker lock(&state_->mutex);
    return state_->lastRedirect;
}

} // namespace zyvtest
