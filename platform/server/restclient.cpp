/*
 * Speaks the ZYV Corvix server's JSON interface over HTTP. Methods check the names they are given,
 * build a request with jsonRequest() and pass it to call(), which runs the transfer and yields a
 * JSON object or nothing; downloadItem() runs its transfer itself because its answer is a file.
 * Failures are not thrown: the method returns false, an empty string or nullopt, and the reason is
 * left in error_. Names read from lists are filtered before callers see them.
 */
#include "restclient.h"

#include "server/corvixname.h"
#include "server/serveraddress.h"
#include "toolkit/runleftovers.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QDateTime>
#include <QtCore/QJsonDocument>
#include <QtCore/QScopeGuard>

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace corvix_rest_api {

namespace {

// Gives the free functions and the class methods one translation context.
QString clientTr(const char* text)
{
    return QCoreApplication::translate("corvix_rest_api::RestClient", text);
}

// A value that is not an array gives an empty list, and an element that is not a string gives an
// empty string.
QStringList stringListOf(const QJsonValue& value)
{
    QStringList out;
    for (const QJsonValue v : value.toArray())
        out.append(v.toString());
    return out;
}

// The path is kept as separate segments, so a name is passed as one element rather than pasted
// into a URL.
Transfer::Request jsonRequest(const QByteArray& method, const QStringList& path, const QJsonObject& body = {})
{
    Transfer::Request r;
    r.method = method;
    r.path = path;
    // An empty object means no body at all, which is what the GET and DELETE requests rely on.
    if (!body.isEmpty())
        r.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    return r;
}

} // namespace

// Lenient by design of the JSON accessors: a missing or wrongly typed field becomes an empty
// string, list or object, or 0 for the size. The repository comes from the caller, as it is not
// read from the answer.
RepositoryItem RepositoryItem::fromJson(const QString& repository, const QJsonObject& o)
{
    RepositoryItem item;
    item.repository = repository;
    item.name = o.value(QStringLiteral("name")).toString();
    item.kind = o.value(QStringLiteral("kind")).toString();
    item.description = o.value(QStringLiteral("description")).toString();
    item.properties = stringListOf(o.value(QStringLiteral("properties")));
    item.publication = stringListOf(o.value(QStringLiteral("publication")));
    item.dataVirtualization = o.value(QStringLiteral("dataVirtualization")).toObject();
    item.metadata = o.value(QStringLiteral("metadata")).toObject();
    // JSON numbers are read as doubles, which hold whole byte counts exactly up to 2^53.
    item.size = qint64(o.value(QStringLiteral("size")).toDouble());
    item.sha256 = o.value(QStringLiteral("sha256")).toString();
    item.user = o.value(QStringLiteral("user")).toString();
    item.updated = o.value(QStringLiteral("updated")).toString();
    return item;
}

RestClient::RestClient(const QUrl& server, const QByteArray& token) : server_(server), token_(token) { }

// Returns false so that a check can record its message and fail in a single return statement.
bool RestClient::failed(const QString& message)
{
    error_ = message;
    return false;
}

// Picks the most specific explanation for a failed transfer. The parameter what is a verb phrase
// such as "list the repositories", since it is put after "Could not". User information is removed
// from the address before it is shown.
QString RestClient::describe(const QString& what, const Transfer::Answer& answer) const
{
    const QString server = server_.toDisplayString(QUrl::RemoveUserInfo);
    // The transfer's own verdicts come before the status tests, because a cancelled or broken-off
    // transfer would otherwise be described by whatever status it holds, such as "cannot be
    // reached" for 0.
    if (answer.cancelled)
        return clientTr("Could not %1: cancelled.").arg(what);
    if (answer.tooLarge || answer.tooSlow)
        return clientTr("Could not %1: %2").arg(what, answer.failure);
    if (answer.incomplete)
        return clientTr("Could not %1: the ZYV Corvix server at %2 broke off its answer. %3").arg(what, server, answer.failure);
    if (answer.status == 0)
        return clientTr("Could not %1: the ZYV Corvix server at %2 cannot be reached (%3).").arg(what, server, answer.failure);
    if (answer.status == 401)
        return clientTr("Could not %1: the ZYV Corvix server at %2 did not accept the token (HTTP 401). Connect again with "
                  "the server's token.")
            .arg(what, server);
    if (answer.status >= 300 && answer.status < 400)
        return clientTr("Could not %1: the ZYV Corvix server at %2 answered with a redirection (HTTP %3), which is not followed.")
            .arg(what, server)
            .arg(answer.status);
    // The server's own words, when it gave them as data.
    QString said;
    // The explanation is looked for in the body's "error" field, then in the x-status-text header;
    // with neither, only the status number is shown. A 404 whose body is {"error": "no such item"}
    // gives: answered "no such item" (HTTP 404).
    const QJsonDocument doc = QJsonDocument::fromJson(answer.body);
    if (doc.isObject())
        said = doc.object().value(QStringLiteral("error")).toString();
    if (said.isEmpty())
        said = QString::fromUtf8(answer.headers.value(QByteArrayLiteral("x-status-text")));
    if (said.isEmpty())
        return clientTr("Could not %1: the ZYV Corvix server at %2 answered HTTP %3.").arg(what, server).arg(answer.status);
    // The server's text is cut to 500 characters to keep the message a readable size.
    return clientTr("Could not %1: the ZYV Corvix server answered \"%2\" (HTTP %3).").arg(what, said.left(500)).arg(answer.status);
}

// The common path for JSON requests: check the address, run the transfer, then demand a 2xx status
// and a JSON object. The phrase what serves both the progress text ("Asking ZYV Corvix to ...")
// and the error text, so it must read well in both.
std::optional<QJsonObject> RestClient::call(const QString& what, Transfer::Request r)
{
    // Clears the reason left by an earlier request, so that after a success error_ is empty.
    error_.clear();
    // Tested before the transfer, so an address with a problem is never sent the token from here.
    const QString addressProblem = ServerAddress::problem(server_);
    if (!addressProblem.isEmpty()) {
        error_ = addressProblem;
        return std::nullopt;
    }
    const Transfer::Answer answer =
        Transfer::run(server_, token_, r, clientTr("Asking ZYV Corvix to %1...").arg(what), progressParent_);
    if (!answer.failure.isEmpty() || answer.status < 200 || answer.status >= 300) {
        error_ = describe(what, answer);
        return std::nullopt;
    }
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(answer.body, &parse);
    // A successful status is not enough: even the answer to a delete must be a JSON object, and an
    // empty body or a bare array counts as a failure.
    if (parse.error != QJsonParseError::NoError || !doc.isObject()) {
        error_ = clientTr("Could not %1: the answer of the ZYV Corvix server at %2 is not valid JSON (%3 at byte %4).")
                     .arg(what, server_.toDisplayString(QUrl::RemoveUserInfo),
                          parse.error != QJsonParseError::NoError ? parse.errorString() : clientTr("not an object"))
                     .arg(parse.offset);
        return std::nullopt;
    }
    return doc.object();
}

// Meant to run before call(), as the name becomes part of the request. On failure it sets error_
// itself and the caller just returns; the name is quoted through shownName() rather than raw.
bool RestClient::checkName(const QString& what, const QString& name, const QString& role)
{
    const QString problem = nameProblem(name);
    if (problem.isEmpty())
        return true;
    return failed(clientTr("Could not %1: the %2 \"%3\" is not a valid name (%4).").arg(what, role, shownName(name), problem));
}

// Reads answers of the form {key: [{"name": ...}, ...]} down to the names. An absent key gives an
// empty list, whereas nullopt means that the request failed, so callers can tell "none" from
// "unknown".
std::optional<QStringList> RestClient::names(const QString& what, Transfer::Request r, const QString& key)
{
    const auto answer = call(what, std::move(r));
    if (!answer)
        return std::nullopt;
    QStringList out;
    for (const QJsonValue v : answer->value(key).toArray()) {
        const QString name = v.toObject().value(QStringLiteral("name")).toString();
        // Unusable names are dropped silently, without failing the whole list.
        if (isValidName(name))
            out.append(name);
    }
    return out;
}

std::optional<ServerInfo> RestClient::serverInfo()
{
    const auto answer = call(clientTr("connect"), jsonRequest("GET", {QStringLiteral("info")}));
    if (!answer)
        return std::nullopt;
    // Any web server may answer with a JSON object; a non-empty "product" is taken as the sign of
    // a Corvix server, and its value is not compared with anything.
    if (answer->value(QStringLiteral("product")).toString().isEmpty()) {
        error_ = clientTr("Could not connect: the server at %1 does not answer as a ZYV Corvix server.")
                     .arg(server_.toDisplayString(QUrl::RemoveUserInfo));
        return std::nullopt;
    }
    ServerInfo info;
    info.user = answer->value(QStringLiteral("user")).toString();
    info.organisation = answer->value(QStringLiteral("organization")).toString();
    // A missing flag reads as false, so the right is not assumed.
    info.canCreateDeploymentParameters = answer->value(QStringLiteral("canCreateDeploymentParameters")).toBool();
    return info;
}

std::optional<QList<Repository>> RestClient::listRepositories()
{
    const auto answer = call(clientTr("list the repositories"), jsonRequest("GET", {QStringLiteral("repositories")}));
    if (!answer)
        return std::nullopt;
    QList<Repository> out;
    for (const QJsonValue v : answer->value(QStringLiteral("repositories")).toArray()) {
        const QJsonObject o = v.toObject();
        Repository repository{o.value(QStringLiteral("name")).toString(), o.value(QStringLiteral("description")).toString(),
                              o.value(QStringLiteral("itemCount")).toInt()};
        // A name that could not be used as a file name is not offered at all.
        if (isValidName(repository.name))
            out.append(repository);
    }
    return out;
}

bool RestClient::createRepository(const QString& name, const QString& description)
{
    const QString what = clientTr("create the repository \"%1\"").arg(shownName(name));
    // Runs first so that an invalid name sends no request.
    if (!checkName(what, name, clientTr("repository")))
        return false;
    return call(what, jsonRequest("POST", {QStringLiteral("repositories")},
                              QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("description"), description}}))
        .has_value();
}

bool RestClient::deleteRepository(const QString& name)
{
    const QString what = clientTr("delete the repository \"%1\"").arg(shownName(name));
    // The && keeps the order: when the name is refused, nothing is sent and error_ keeps the
    // reason from checkName().
    return checkName(what, name, clientTr("repository"))
        && call(what, jsonRequest("DELETE", {QStringLiteral("repositories"), name})).has_value();
}

std::optional<QList<RepositoryItem>> RestClient::listItems(const QString& repository, const QString& kind)
{
    const QString what = clientTr("list the items of the repository \"%1\"").arg(shownName(repository));
    if (!checkName(what, repository, clientTr("repository")))
        return std::nullopt;
    Transfer::Request r = jsonRequest("GET", {QStringLiteral("repositories"), repository, QStringLiteral("items")});
    // Without a kind there is no query parameter at all, so the choice of what to list is left to
    // the server.
    if (!kind.isEmpty())
        r.query.append({QStringLiteral("kind"), kind});
    const auto answer = call(what, r);
    if (!answer)
        return std::nullopt;
    QList<RepositoryItem> out;
    for (const QJsonValue v : answer->value(QStringLiteral("items")).toArray()) {
        RepositoryItem item = RepositoryItem::fromJson(repository, v.toObject());
        // One item with an unusable name is skipped and the rest are still listed.
        if (isValidName(item.name))
            out.append(item);
    }
    return out;
}

std::optional<RepositoryItem> RestClient::item(const QString& repository, const QString& name)
{
    const QString what = clientTr("read the item \"%1\" of the repository \"%2\"").arg(shownName(name), shownName(repository));
    // The || stops at the first bad name, so error_ describes the repository before the item.
    if (!checkName(what, repository, clientTr("repository")) || !checkName(what, name, clientTr("item")))
        return std::nullopt;
    const auto answer = call(what, jsonRequest("GET", {QStringLiteral("repositories"), repository, QStringLiteral("items"), name}));
    if (!answer)
        return std::nullopt;
    return RepositoryItem::fromJson(repository, *answer);
}

// Publishes in two requests: the first uploads the file's bytes, the second stores a record under
// the item's name that refers to them. The order matters because the record needs the "content"
// value from the upload's answer. The returned item is built from the server's reply, not from the
// argument.
std::optional<RepositoryItem> RestClient::publishItem(const RepositoryItem& item, const QString& file, bool replace)
{
    const QString what = clientTr("publish \"%1\" to the repository \"%2\"").arg(shownName(item.name), shownName(item.repository));
    if (!checkName(what, item.repository, clientTr("repository")) || !checkName(what, item.name, clientTr("item")))
        return std::nullopt;
    Transfer::Request upload = jsonRequest("POST", {QStringLiteral("uploads")});
    // The request has no JSON body; its content is the raw file named in uploadFile.
    upload.contentType = "application/octet-stream";
    upload.uploadFile = file;
    const auto uploaded = call(what, upload);
    if (!uploaded)
        return std::nullopt;
    const QString content = uploaded->value(QStringLiteral("content")).toString();
    // The size, checksum, user and update time in the argument are not sent. Whether an existing
    // item may be overwritten is passed on as "replace" for the server to decide.
    QJsonObject record{{QStringLiteral("kind"), item.kind},
                       {QStringLiteral("content"), content},
                       {QStringLiteral("description"), item.description},
                       {QStringLiteral("properties"), QJsonArray::fromStringList(item.properties)},
                       {QStringLiteral("publication"), QJsonArray::fromStringList(item.publication)},
                       {QStringLiteral("dataVirtualization"), item.dataVirtualization},
                       {QStringLiteral("metadata"), item.metadata},
                       {QStringLiteral("replace"), replace}};
    const auto answer = call(what, jsonRequest("PUT", {QStringLiteral("repositories"), item.repository, QStringLiteral("items"),
                                                   item.name},
                                           record));
    if (!answer)
        return std::nullopt;
    return RepositoryItem::fromJson(item.repository, *answer);
}

// Returns the path of the finished file, or an empty string with the reason in error_. The name
// doubles as the file name inside folder, so it must pass checkName() before any path is built
// from it.
QString RestClient::downloadItem(const QString& repository, const QString& name, const QString& folder)
{
    const QString what = clientTr("download \"%1\" from the repository \"%2\"").arg(shownName(name), shownName(repository));
    if (!checkName(what, repository, clientTr("repository")) || !checkName(what, name, clientTr("item")))
        return QString();
    const QString path = QDir(folder).filePath(name);
    // exists() follows links and is false for a dangling one, hence the separate test for a
    // symbolic link. Checking here also avoids a long transfer that could not be stored.
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
        failed(clientTr("Could not %1: %2 exists already.").arg(what, path));
        return QString();
    }
    Transfer::Request r = jsonRequest("GET", {QStringLiteral("repositories"), repository, QStringLiteral("items"), name,
                                          QStringLiteral("content")});
    // The bytes arrive under a name of this process's own and take the item's name only when whole and
    // checked: a download that breaks off, or whose program is ended, never leaves a file that looks like
    // the item (what a killed program leaves is removed at the next start, see RunLeftovers).
    const QString part = QDir(folder).filePath(vxk::RunLeftovers::ownedName(vxk::RunLeftovers::partPrefix())
                                               + QString::number(QDateTime::currentMSecsSinceEpoch(), 36));
    r.downloadFile = part;
    // Item content gets its own size limit instead of the one a request starts with.
    r.maxAnswerBytes = Transfer::kMaxContentBytes;
    // This method does not go through call(), so it has to clear the old reason itself.
    error_.clear();
    const Transfer::Answer answer = Transfer::run(server_, token_, r, clientTr("Downloading \"%1\" from ZYV Corvix...").arg(name),
                                                  progressParent_);
    // Runs on each return from here on, success included: by then link() has given the data a
    // second name, so removing this one leaves the finished file in place.
    const auto drop = qScopeGuard([&part] { QFile::remove(part); });
    if (!answer.failure.isEmpty() || answer.status < 200 || answer.status >= 300) {
        error_ = describe(what, answer);
        return QString();
    }
    const QByteArray expected = answer.headers.value(QByteArrayLiteral("x-corvix-sha256"));
    if (!expected.isEmpty()) {
        QFile file(part);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        // The file is read back from disk, so the digest covers what was stored and not only what
        // was received. The order of the tests matters: it must be open before it can be hashed.
        if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file) || hash.result().toHex() != expected) {
            failed(clientTr("Could not %1: what arrived does not match the server's checksum.").arg(what));
            return QString();
        }
    }
    // Never over a file that came meanwhile.
    if (::link(QFile::encodeName(part).constData(), QFile::encodeName(path).constData()) != 0) {
        failed(clientTr("Could not %1: %2 (%3).").arg(what, path, QString::fromLocal8Bit(std::strerror(errno))));
        return QString();
    }
    return path;
}

bool RestClient::deleteItem(const QString& repository, const QString& name)
{
    const QString what = clientTr("delete the item \"%1\" of the repository \"%2\"").arg(shownName(name), shownName(repository));
    // Both names are checked before the request, since both are segments of the path that selects
    // what is deleted.
    return checkName(what, repository, clientTr("repository")) && checkName(what, name, clientTr("item"))
        && call(what, jsonRequest("DELETE", {QStringLiteral("repositories"), repository, QStringLiteral("items"), name}))
               .has_value();
}

// Gives name and value pairs. The canCreate pointer may be null, and it is written only when the
// request succeeds, so a caller should initialise its variable.
std::optional<RestClient::DeploymentParameters> RestClient::deploymentParameters(bool* canCreate)
{
    const auto answer = call(clientTr("list the deployment parameters"), jsonRequest("GET", {QStringLiteral("deploymentparameters")}));
    if (!answer)
        return std::nullopt;
    DeploymentParameters out;
    for (const QJsonValue v : answer->value(QStringLiteral("parameters")).toArray()) {
        const QJsonObject o = v.toObject();
        const QString name = o.value(QStringLiteral("name")).toString();
        // The pair is dropped as a whole when its name is unusable.
        if (isValidName(name))
            out.append({name, o.value(QStringLiteral("value")).toString()});
    }
    if (canCreate)
        *canCreate = answer->value(QStringLiteral("canCreate")).toBool();
    return out;
}

bool RestClient::createDeploymentParameter(const QString& name, const QString& value)
{
    const QString what = clientTr("create the deployment parameter \"%1\"").arg(shownName(name));
    // Only the name is checked; the value is free text and travels in the JSON body, not in the
    // path.
    return checkName(what, name, clientTr("deployment parameter"))
        && call(what, jsonRequest("POST", {QStringLiteral("deploymentparameters")},
                              QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("value"), value}}))
               .has_value();
}

bool RestClient::deleteDeploymentParameter(const QString& name)
{
    const QString what = clientTr("delete the deployment parameter \"%1\"").arg(shownName(name));
    return checkName(what, name, clientTr("deployment parameter"))
        && call(what, jsonRequest("DELETE", {QStringLiteral("deploymentparameters"), name})).has_value();
}

std::optional<QStringList> RestClient::listNamedConnections(int kind)
{
    Transfer::Request r = jsonRequest("GET", {QStringLiteral("connections")});
    // The kind is sent as text here because it is a query parameter; createNamedConnection() sends
    // the same number as a JSON number.
    r.query.append({QStringLiteral("kind"), QString::number(kind)});
    return names(clientTr("list the named connections"), r, QStringLiteral("connections"));
}

bool RestClient::createNamedConnection(const QString& name, int kind, const QString& type)
{
    const QString what = clientTr("create the named connection \"%1\"").arg(shownName(name));
    // The connection is created from its name, kind and type alone; no further settings are sent.
    return checkName(what, name, clientTr("named connection"))
        && call(what, jsonRequest("POST", {QStringLiteral("connections")},
                              QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("kind"), kind},
                                          {QStringLiteral("type"), type}}))
               .has_value();
}

bool RestClient::deleteNamedConnection(const QString& name)
{
    const QString what = clientTr("delete the named connection \"%1\"").arg(shownName(name));
    return checkName(what, name, clientTr("named connection"))
        && call(what, jsonRequest("DELETE", {QStringLiteral("connections"), name})).has_value();
}

std::optional<QStringList> RestClient::listWebServices()
{
    // The path segment is all lower case while the key in the answer is "webServices"; the key
    // must match exactly, or the list comes back empty.
    return names(clientTr("list the web services"), jsonRequest("GET", {QStringLiteral("webservices")}), QStringLiteral("webServices"));
}

bool RestClient::deleteWebService(const QString& name)
{
    const QString what = clientTr("delete the web service \"%1\"").arg(shownName(name));
    return checkName(what, name, clientTr("web service"))
        && call(what, jsonRequest("DELETE", {QStringLiteral("webservices"), name})).has_value();
}

std::optional<QStringList> RestClient::listDatabaseTypes()
{
    return names(clientTr("list the database types"), jsonRequest("GET", {QStringLiteral("databasetypes")}),
                 QStringLiteral("databaseTypes"));
}

bool RestClient::deleteDatabaseType(const QString& name)
{
    const QString what = clientTr("delete the database type \"%1\"").arg(shownName(name));
    // As with the other deletes, success means that the server answered 2xx with a JSON object.
    return checkName(what, name, clientTr("database type"))
        && call(what, jsonRequest("DELETE", {QStringLiteral("databasetypes"), name})).has_value();
}

std::optional<QJsonObject> RestClient::organisation()
{
    // The object is passed on as received, so callers must cope with missing fields themselves.
    return call(clientTr("read the organization's settings"), jsonRequest("GET", {QStringLiteral("organization")}));
}

bool RestClient::setAssistantFlags(const QJsonObject& flags)
{
    // Only the "assistant" part is sent, not the other settings. Because the flags are wrapped,
    // even an empty set gives a non-empty body, {"assistant":{}}, which jsonRequest() does send.
    return call(clientTr("change the organization's assistant settings"),
                jsonRequest("PUT", {QStringLiteral("organization")}, QJsonObject{{QStringLiteral("assistant"), flags}}))
        .has_value();
}

} // namespace corvix_rest_api
