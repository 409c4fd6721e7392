/*
 * Looks up and stores web services in one JSON file, whose client secrets are sealed with the key
 * of the same folder. Both find() and store() read the whole file through readServices() and build
 * the seal's context from the service name. A store() call seals first, then reads, replaces or
 * appends the entry and writes the whole file back, so a failure on the way leaves the file as it
 * was.
 */
#include "izyvoauthv2webservice.h"

#include "connectionsecretcipher.h"

#include "toolkit/atomicfile.h"
#include "uicore/settingsmanager.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ui::param::model {

namespace {

// The largest file accepted, 4194304 bytes; a bigger one counts as unreadable and is not parsed.
constexpr qint64 kMaxServicesBytes = 4 * 1024 * 1024;

QString servicesFolder(const QString& folder)
{
    return folder.isEmpty() ? ui::core::SettingsManager::instance()->settingsDirectory() : QDir::cleanPath(folder);
}

QString servicesFile(const QString& folder)
{
    return servicesFolder(folder) + QStringLiteral("/webservices.json");
}

// The context a client secret is sealed under: service "crm" gives "webservice:crm", a line break
// and "CLIENT_SECRET". Sealing and opening must build the same text, so the name is part of it
// exactly as stored.
QString clientSecretContext(const QString& service)
{
    return QStringLiteral("webservice:") + service + QStringLiteral("\nCLIENT_SECRET");
}

// The services of the file; nothing when it is missing; false when it cannot be read.
bool readServices(const QString& path, QJsonArray* services)
{
    QFile file(path);
    // A missing file is success with the caller's array left empty, which lets the first store()
    // create it.
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxServicesBytes)
        return false;
    QJsonParseError parse{};
    const QJsonDocument document = QJsonDocument::fromJson(file.read(kMaxServicesBytes), &parse);
    if (parse.error != QJsonParseError::NoError || !document.isObject())
        return false;
    *services = document.object().value(QStringLiteral("services")).toArray();
    return true;
}

} // namespace

std::unique_ptr<IZYVOAuthV2WebService> IZYVOAuthV2WebService::find(const QString& name, const QString& folder)
{
    QJsonArray services;
    if (name.isEmpty() || !readServices(servicesFile(folder), &services))
        return nullptr;
    // Names are compared exactly, letter case included, and the first match decides.
    for (const QJsonValue& value : std::as_const(services)) {
        const QJsonObject entry = value.toObject();
        if (entry.value(QStringLiteral("name")).toString() != name)
            continue;
        auto service = std::make_unique<IZYVOAuthV2WebService>();
        service->name = name;
        // An entry without this key counts as using the default client, like a newly made object.
        service->defaultClient = entry.value(QStringLiteral("defaultClient")).toBool(true);
        service->clientId = entry.value(QStringLiteral("clientId")).toString();
        service->redirectUri = entry.value(QStringLiteral("redirectUri")).toString();
        service->authorizationUrl = entry.value(QStringLiteral("authorizationUrl")).toString();
        service->tokenUrl = entry.value(QStringLiteral("tokenUrl")).toString();
        const QString sealed = entry.value(QStringLiteral("clientSecret")).toString();
        // An entry without a secret is valid. One whose secret does not open fails the whole
        // lookup, so a caller never gets a service that silently lacks its secret.
        if (!sealed.isEmpty()) {
            QString reason;
            if (!ConnectionSecretCipher(servicesFolder(folder))
                     .open(sealed, clientSecretContext(name), &service->clientSecret, &reason))
                return nullptr;
        }
        return service;
    }
    return nullptr;
}

bool IZYVOAuthV2WebService::store(const IZYVOAuthV2WebService& service, const QString& folder, QString* error)
{
    const auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    if (service.name.isEmpty())
        return fail(QStringLiteral("A web service needs a name."));
    // The entry is built afresh and takes the place of the old one whole. Storing a service with
    // an empty clientSecret therefore also drops the secret stored before.
    QJsonObject entry{{"name", service.name},
                      {"defaultClient", service.defaultClient},
                      {"clientId", service.clientId},
                      {"redirectUri", service.redirectUri},
                      {"authorizationUrl", service.authorizationUrl},
                      {"tokenUrl", service.tokenUrl}};
    if (!service.clientSecret.isEmpty()) {
        QString reason;
        const QString sealed =
            ConnectionSecretCipher(servicesFolder(folder)).seal(service.clientSecret, clientSecretContext(service.name), &reason);
        if (sealed.isEmpty())
            return fail(QStringLiteral("The web service %1 was not saved: %2").arg(service.name, reason));
        entry.insert(QStringLiteral("clientSecret"), sealed);
    }
    const QString path = servicesFile(folder);
    QJsonArray services;
    // Stopping here matters: going on with an empty list would write a file without all the other
    // services.
    if (!readServices(path, &services))
        return fail(QStringLiteral("The web services file %1 cannot be read.").arg(path));
    bool replaced = false;
    // The loop runs to the end, so every entry of this name is replaced.
    for (int i = 0; i < services.size(); ++i)
        if (services.at(i).toObject().value(QStringLiteral("name")).toString() == service.name) {
            services.replace(i, entry);
            replaced = true;
        }
    if (!replaced)
        services.append(entry);
    // The folder may not exist before the first store.
    QDir().mkpath(servicesFolder(folder));
    QString reason;
    if (!vxk::AtomicFile::writeFile(path,
                                    QJsonDocument(QJsonObject{{"version", 1}, {"services", services}}).toJson(QJsonDocument::Indented),
                                    &reason, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return fail(QStringLiteral("The web services file %1 cannot be written: %2.").arg(path, reason));
    return true;
}

} // namespace ui::param::model
