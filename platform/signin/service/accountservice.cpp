/*
 * Answers the HTTP requests of a browser sign-in and keeps the users file they depend on.
 * respond() turns a raw request into a Request, handle() picks the endpoint by path, and
 * serialise() writes the Reply out. A sign-in passes through shared state: authorize() checks the
 * password and puts a code into codes_, token() trades that code for an entry in tokens_, and
 * userInfo() follows the token to a login and on to users_. Codes and tokens refer to users by
 * login, since a reload replaces users_ as a whole.
 */
#include "accountservice.h"

#include "toolkit/argon2id.h"
#include "toolkit/localservicefiles.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QUrl>

#include <algorithm>

namespace {

// Checked both on reading and on adding, so addUser() does not write a list that readUsers() would
// refuse for its length.
constexpr int kMaxUsers = 10000;

// The result is URL-safe text without padding: 32 bytes become 43 characters.
QByteArray randomToken(int bytes)
{
    QByteArray data(bytes, Qt::Uninitialized);
    // The generator fills whole 32-bit words, 8 of them for 32 bytes. The byte count must be a
    // multiple of four, or the last bytes stay uninitialised.
    QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(data.data()),
                                         reinterpret_cast<quint32*>(data.data() + (bytes / 4) * 4));
    return data.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QByteArray statusText(int status)
{
    switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 413: return "Payload Too Large";
    // A status used for the first time needs its own case above, or it goes out with this text.
    default: return "Error";
    }
}

QByteArray serialise(const AccountService::Reply& reply)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + statusText(reply.status) + "\r\n";
    out += "Content-Type: " + reply.contentType + "\r\n";
    // The body is already encoded, so this counts bytes and not characters.
    out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    // Replies can carry a code in Location or a token in the body, which no cache may keep.
    out += "Cache-Control: no-store\r\nConnection: close\r\n";
    if (!reply.location.isEmpty())
        out += "Location: " + reply.location + "\r\n";
    return out + "\r\n" + reply.body;
}

QString html(const QString& text)
{
    // Quotes are escaped too, which authorizeForm() needs because it puts request values inside
    // double-quoted attributes.
    return text.toHtmlEscaped();
}

// The parameters of a form body (application/x-www-form-urlencoded).
QUrlQuery formOf(const QByteArray& body)
{
    QByteArray text = body;
    // QUrlQuery does not read a plus as a space. The replacement has to come before
    // percent-decoding, so that an encoded plus survives: "a+b%2Bc" becomes "a b+c".
    text.replace('+', ' ');
    return QUrlQuery(QString::fromUtf8(text));
}

// A missing item and an empty one both give an empty string, so callers test for emptiness only.
QString item(const QUrlQuery& query, const char* name)
{
    return query.queryItemValue(QString::fromLatin1(name), QUrl::FullyDecoded);
}

// A request of at most kMaxRequestBytes, header and body together.
LoopbackHttpService::Limits accountServiceLimits()
{
    LoopbackHttpService::Limits limits;
    limits.maxHeaderBytes = AccountService::kMaxRequestBytes;
    limits.maxContentBytes = AccountService::kMaxRequestBytes;
    limits.maxRequestBytes = AccountService::kMaxRequestBytes;
    return limits;
}

} // namespace

AccountService::AccountService(const QList<User>& users, const QString& clientId, QObject* parent)
    : LoopbackHttpService(accountServiceLimits(), parent), users_(users), clientId_(clientId)
{ }

bool AccountService::readUsers(const QString& path, QList<User>* users, QString* error)
{
    QJsonDocument doc;
    if (!vxk::localservice::readJsonFile(path, 16 * 1024 * 1024, &doc, error))
        return false;
    if (!doc.isArray()) {
        *error = QStringLiteral("not a JSON array of users");
        return false;
    }
    const QJsonArray list = doc.array();
    if (list.size() > kMaxUsers) {
        *error = QStringLiteral("more than %1 users").arg(kMaxUsers);
        return false;
    }
    for (qsizetype i = 0; i < list.size(); ++i) {
        // An entry that is not an object becomes an empty one here and is refused below for its
        // missing login.
        const QJsonObject o = list.at(i).toObject();
        User user;
        user.login = o.value(QStringLiteral("login")).toString();
        user.passwordHash = o.value(QStringLiteral("passwordHash")).toString();
        user.name = o.value(QStringLiteral("name")).toString();
        user.organisation = o.value(QStringLiteral("organisation")).toString();
        // A permission that is missing or not a JSON boolean counts as false.
        user.assistant = o.value(QStringLiteral("assistant")).toBool();
        user.assistantContext = o.value(QStringLiteral("assistantContext")).toBool();
        // One bad entry makes the whole file unusable. The message counts from 1, so the entry at
        // index 0 is "user 1".
        if (user.login.isEmpty() || !vxk::Argon2id::isHash(user.passwordHash)) {
            *error = QStringLiteral("user %1 has no login or no Argon2id password hash").arg(i + 1);
            return false;
        }
        // Entries are appended as they are read: if the third is bad, the first two are already in
        // the list. Callers therefore pass a fresh list and drop it on failure.
        users->append(user);
    }
    return true;
}

QString AccountService::hashPassword(const QByteArray& password, QString* error)
{
    // Hashed as workspace passwords are (vxk::Argon2id).
    const vxk::dll::expected<QString, QString> hashed = vxk::Argon2id::hash(password);
    // An empty or overlong password is the caller's to correct and its reason is passed on as it
    // is; any other failure gets a prefix saying that hashing went wrong.
    if (!hashed) {
        *error = password.isEmpty() || password.size() > vxk::Argon2id::kMaxPasswordBytes
            ? hashed.error()
            : QStringLiteral("the password could not be hashed: %1").arg(hashed.error());
        return QString();
    }
    return hashed.value();
}

bool AccountService::addUser(const QString& path, User user, const QByteArray& password, QString* error)
{
    // Length is counted in UTF-16 units: 255 pass, 256 are refused. Tabs and line breaks count as
    // spaces here.
    if (user.login.isEmpty() || user.login.size() > 255
        || std::any_of(user.login.cbegin(), user.login.cend(), [](QChar c) { return c.isSpace() || c.category() == QChar::Other_Control; })) {
        *error = QStringLiteral("a login is 1 to 255 characters without spaces or control characters");
        return false;
    }
    QList<User> users;
    // A missing file means an empty list, but one that exists and cannot be read stops here,
    // before the write below would replace its content.
    if (QFileInfo::exists(path) && !readUsers(path, &users, error))
        return false;
    user.passwordHash = hashPassword(password, error);
    if (user.passwordHash.isEmpty())
        return false;
    // The file is rebuilt from these members alone. A new member of User has to be added here and
    // in readUsers(), or the next addUser() drops it from every entry.
    const auto entry = [](const User& u) {
        return QJsonObject{{QStringLiteral("login"), u.login},
                           {QStringLiteral("passwordHash"), u.passwordHash},
                           {QStringLiteral("name"), u.name},
                           {QStringLiteral("organisation"), u.organisation},
                           {QStringLiteral("assistant"), u.assistant},
                           {QStringLiteral("assistantContext"), u.assistantContext}};
    };
    QJsonArray list;
    bool replaced = false;
    // Entries keep their order, and the new data takes the place of each entry with this login.
    for (const User& known : std::as_const(users)) {
        replaced = replaced || known.login == user.login;
        list.append(entry(known.login == user.login ? user : known));
    }
    if (!replaced) {
        // The limit concerns new logins only: with 10000 users in the file a password can still be
        // changed, while a further login is refused.
        if (list.size() >= kMaxUsers) {
            *error = QStringLiteral("the file holds %1 users already").arg(kMaxUsers);
            return false;
        }
        list.append(entry(user));
    }
    if (!vxk::localservice::writePrivateFile(path, QJsonDocument(list).toJson())) {
        *error = QStringLiteral("the file cannot be written");
        return false;
    }
    return true;
}

// Reads no users; it only notes the time and size against which later changes are seen. The list
// given to the constructor is taken to be this file's content.
void AccountService::setUsersFile(const QString& path)
{
    usersFile_ = path;
    const QFileInfo info(path);
    usersFileTime_ = info.lastModified();
    usersFileSize_ = info.size();
}

void AccountService::reloadUsersWhenChanged()
{
    if (usersFile_.isEmpty())
        return;
    const QFileInfo info(usersFile_);
    // The size is compared as well, since two writes close together can bear the same time.
    if (info.lastModified() == usersFileTime_ && info.size() == usersFileSize_)
        return;
    QList<User> users;
    QString error;
    // The noted time and size stay as they were, so the next sign-in tries the file again.
    if (!readUsers(usersFile_, &users, &error))
        return;
    // Ends the validity of pointers that userFor() returned earlier.
    users_ = users;
    usersFileTime_ = info.lastModified();
    usersFileSize_ = info.size();
}

QByteArray AccountService::refusal(Refusal why) const
{
    switch (why) {
    case Refusal::HeaderTooLarge:
    case Refusal::RequestTooLarge: return serialise(Reply{413, "text/plain; charset=utf-8", "request too large", {}});
    case Refusal::Malformed: return serialise(jsonError(400, QStringLiteral("malformed request")));
    case Refusal::BadLength:
    // These leave the switch for the 400 below, which also answers a value that has no case.
    case Refusal::ContentTooLarge: break;
    }
    return serialise(jsonError(400, QStringLiteral("bad content length")));
}

// The only step here that touches the socket; handle() works on plain values.
void AccountService::respond(QTcpSocket* socket, const LoopbackHttpService::Request& raw)
{
    Request request;
    request.method = raw.method;
    const QUrl target(QString::fromLatin1(raw.target));
    request.path = target.path();
    request.query = QUrlQuery(target);
    request.headers = raw.headers;
    request.body = raw.body;
    send(socket, serialise(handle(request)));
}

// Paths must match exactly, so "/token/" gets a 404. The POST-only endpoints have their method
// checked here, while authorize() checks its own because it serves both GET and POST.
AccountService::Reply AccountService::handle(const Request& request)
{
    if (request.path == QLatin1String("/authorize"))
        return authorize(request);
    if (request.path == QLatin1String("/token"))
        return request.method == "POST" ? token(request) : jsonError(405, QStringLiteral("invalid_request"));
    if (request.path == QLatin1String("/userinfo"))
        return userInfo(request);
    if (request.path == QLatin1String("/revoke"))
        return request.method == "POST" ? revoke(request) : jsonError(405, QStringLiteral("invalid_request"));
    return jsonError(404, QStringLiteral("not_found"));
}

AccountService::Reply AccountService::jsonError(int status, const QString& error)
{
    Reply reply;
    reply.status = status;
    reply.contentType = "application/json";
    reply.body = QJsonDocument(QJsonObject{{QStringLiteral("error"), error}}).toJson(QJsonDocument::Compact);
    return reply;
}

// The comparison is case-sensitive, and of two entries with one login the first wins. The pointer
// leads into users_ and must not be kept across a reload.
const AccountService::User* AccountService::userFor(const QString& login) const
{
    for (const User& user : users_)
        if (user.login == login)
            return &user;
    return nullptr;
}

AccountService::Reply AccountService::authorizeForm(const QUrlQuery& query, const QString& problem, int status) const
{
    QString page = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Sign in</title></head>"
                                  "<body><h1>Sign in to your account</h1>");
    if (!problem.isEmpty())
        page += QStringLiteral("<p class=\"error\">%1</p>").arg(html(problem));
    page += QStringLiteral("<form method=\"post\" action=\"/authorize\">");
    // The hidden fields carry the request from the GET to the POST, where authorize() checks it
    // all again from the body. An item that authorize() starts to need on POST has to be listed
    // here too.
    for (const char* name : {"client_id", "redirect_uri", "state", "code_challenge", "code_challenge_method"})
        page += QStringLiteral("<input type=\"hidden\" name=\"%1\" value=\"%2\">")
                    .arg(QString::fromLatin1(name), html(item(query, name)));
    page += QStringLiteral("<label>Login <input name=\"login\"></label>"
                           "<label>Password <input type=\"password\" name=\"password\"></label>"
                           "<button type=\"submit\">Sign in</button></form></body></html>");
    Reply reply;
    reply.status = status;
    reply.contentType = "text/html; charset=utf-8";
    reply.body = page.toUtf8();
    return reply;
}

// GET shows the form and POST evaluates it. Both pass the same checks first, so a bad request
// never gets as far as a password.
AccountService::Reply AccountService::authorize(const Request& request)
{
    const bool post = request.method == "POST";
    if (!post && request.method != "GET")
        return jsonError(405, QStringLiteral("invalid_request"));
    const QUrlQuery query = post ? formOf(request.body) : request.query;
    if (item(query, "client_id") != clientId_)
        return jsonError(400, QStringLiteral("unauthorized_client"));
    // Answered before the redirect checks, so a sign-up request needs no redirect URI, state or
    // challenge.
    if (item(query, "screen_hint") == QLatin1String("signup")) {
        Reply reply;
        reply.contentType = "text/html; charset=utf-8";
        reply.body = "<!DOCTYPE html><html><body><p>This account service does not offer sign-up. Ask the service's "
                     "administrator for an account.</p></body></html>";
        return reply;
    }
    const QString redirect = item(query, "redirect_uri");
    const QUrl redirectUrl(redirect);
    // Failures are answered directly and not by a redirect, because the target itself is not
    // accepted until this test passes. token() can rely on each stored challenge being non-empty
    // and declared as S256.
    if (!redirectUrl.isValid() || redirectUrl.scheme() != QLatin1String("zyv-auth") || item(query, "state").isEmpty()
        || item(query, "code_challenge").isEmpty() || item(query, "code_challenge_method") != QLatin1String("S256"))
        return jsonError(400, QStringLiteral("invalid_request"));
    if (!post)
        return authorizeForm(query, QString());

    // Must come before userFor(), whose pointer is used until the code is stored.
    reloadUsersWhenChanged();
    const User* user = userFor(item(query, "login"));
    const QByteArray password = item(query, "password").toUtf8();
    // An unknown login and a wrong password get the same message, which does not tell which of the
    // two was wrong.
    if (!user || !vxk::Argon2id::verify(password, user->passwordHash))
        return authorizeForm(query, QStringLiteral("Wrong login or password."), 401);

    const QString code = QString::fromLatin1(randomToken(32));
    codes_.insert(code, PendingCode{user->login, item(query, "code_challenge"), redirect,
                                    QDeadlineTimer(codeLifetimeMs_)});
    QUrl target = redirectUrl;
    // Starts from the redirect URI's own query, so items already in it are kept.
    QUrlQuery back(target);
    back.addQueryItem(QStringLiteral("code"), code);
    // Encoded by hand so that separators inside the state do not split the query: "a&b" travels as
    // "a%26b", and RedirectListener::accepts() compares the decoded value.
    back.addQueryItem(QStringLiteral("state"), QString::fromUtf8(QUrl::toPercentEncoding(item(query, "state"))));
    target.setQuery(back);
    Reply reply;
    reply.status = 302;
    reply.location = target.toEncoded();
    return reply;
}

// The checks run from the form to the code to the proof. A wrong grant type or client id returns
// before the code is looked up and so does not spend it.
AccountService::Reply AccountService::token(const Request& request)
{
    const QUrlQuery form = formOf(request.body);
    if (item(form, "grant_type") != QLatin1String("authorization_code"))
        return jsonError(400, QStringLiteral("unsupported_grant_type"));
    if (item(form, "client_id") != clientId_)
        return jsonError(400, QStringLiteral("unauthorized_client"));
    // A code is spent by its first use, whatever the outcome: a replay never succeeds.
    const auto it = codes_.constFind(item(form, "code"));
    if (it == codes_.constEnd())
        return jsonError(400, QStringLiteral("invalid_grant"));
    // Copied because removing the entry ends the life of the value the iterator points to.
    const PendingCode pending = it.value();
    codes_.remove(it.key());
    if (pending.expiry.hasExpired())
        return jsonError(400, QStringLiteral("invalid_grant"));
    // Must have the form in which an S256 challenge is sent: the SHA-256 digest in URL-safe base64
    // without padding, 43 characters. With padding it would not equal such a challenge.
    const QByteArray proof = QCryptographicHash::hash(item(form, "code_verifier").toUtf8(), QCryptographicHash::Sha256)
                                 .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    // An empty verifier has a digest too, so it is refused explicitly.
    if (item(form, "code_verifier").isEmpty() || QString::fromLatin1(proof) != pending.challenge)
        return jsonError(400, QStringLiteral("invalid_grant"));
    const QString token = QString::fromLatin1(randomToken(32));
    // Earlier tokens of the same login stay valid, since the map is keyed by token.
    tokens_.insert(token, pending.login);
    Reply reply;
    reply.contentType = "application/json";
    reply.body = QJsonDocument(QJsonObject{{QStringLiteral("access_token"), token},
                                           {QStringLiteral("token_type"), QStringLiteral("Bearer")},
                                           {QStringLiteral("expires_in"), 3600}})
                     .toJson(QJsonDocument::Compact);
    return reply;
}

AccountService::Reply AccountService::userInfo(const Request& request) const
{
    // Header names are stored in lower case, so the lookup has to use lower case as well.
    const QByteArray authorization = request.headers.value("authorization");
    if (!authorization.startsWith("Bearer "))
        return jsonError(401, QStringLiteral("invalid_token"));
    // Skips the 7 characters of "Bearer ". An unknown token yields an empty login, which the next
    // line turns into a 401.
    const QString login = tokens_.value(QString::fromLatin1(authorization.mid(7).trimmed()));
    // Looked up afresh on each call, so changed names and permissions show after a reload, and a
    // token whose login has left the list stops working.
    const User* user = login.isEmpty() ? nullptr : userFor(login);
    if (!user)
        return jsonError(401, QStringLiteral("invalid_token"));
    Reply reply;
    reply.contentType = "application/json";
    reply.body = QJsonDocument(QJsonObject{{QStringLiteral("login"), user->login},
                                           {QStringLiteral("name"), user->name},
                                           {QStringLiteral("organisation"), user->organisation},
                                           {QStringLiteral("assistant"), user->assistant},
                                           {QStringLiteral("assistantContext"), user->assistantContext}})
                     .toJson(QJsonDocument::Compact);
    return reply;
}

AccountService::Reply AccountService::revoke(const Request& request)
{
    // Removing an unknown token does nothing, and the reply is the same either way.
    tokens_.remove(item(formOf(request.body), "token"));
    Reply reply;
    reply.contentType = "application/json";
    reply.body = "{}";
    return reply;
}

#include "moc_accountservice.cpp"
