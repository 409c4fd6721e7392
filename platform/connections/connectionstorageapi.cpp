/*
 * Keeps named connections as entries of one JSON file, with their secrets sealed inside it. Each
 * read loads the whole file through readStore(); a save or delete changes the array in memory,
 * rewrites the file through writeStore() and, once that has worked, tells the notifier. The file
 * helpers report trouble by throwing ConnectionStorageError; the methods with an error argument
 * turn that into text, while the listing methods let it through to the caller. Secrets pass
 * through a ConnectionSecretCipher on the same folder, so the store and its key file belong
 * together.
 */
#include "connectionstorageapi.h"

#include "connectionsecretcipher.h"
#include "connectionstoragenotifier.h"

#include "toolkit/atomicfile.h"
#include "uicore/settingsmanager.h"
#include "uicore/naturalsort.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace ui::param::model {

namespace {

// A store larger than this is not read (a store of thousands of connections stays far below it).
constexpr qint64 kMaxStoreBytes = 16 * 1024 * 1024;

// Binds a sealed value to its connection and to its key within that connection. Saving and loading
// must build the same string: for the connection Roads and the secret password it is "Roads", a
// line break, "password". An entry whose name is changed directly in the file therefore no longer
// opens.
QString secretContext(const QString& connection, const QString& secret)
{
    return connection + QLatin1Char('\n') + secret;
}

QJsonArray readStore(const QString& path)
{
    QFile file(path);
    // No file yet means no connections, so the first save starts from an empty list.
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw ConnectionStorageError(QStringLiteral("The connection store %1 cannot be read.").arg(path));
    if (file.size() > kMaxStoreBytes)
        throw ConnectionStorageError(QStringLiteral("The connection store %1 is too large.").arg(path));
    QJsonParseError parse{};
    const QJsonDocument document = QJsonDocument::fromJson(file.read(kMaxStoreBytes), &parse);
    // A damaged store throws rather than passing as empty; otherwise the next save would write
    // over it with a single entry.
    if (parse.error != QJsonParseError::NoError || !document.isObject()
        || !document.object().value(QStringLiteral("connections")).isArray())
        throw ConnectionStorageError(QStringLiteral("The connection store %1 is damaged.").arg(path));
    return document.object().value(QStringLiteral("connections")).toArray();
}

void writeStore(const QString& folder, const QString& path, const QJsonArray& connections)
{
    if (!QDir().mkpath(folder))
        throw ConnectionStorageError(QStringLiteral("The folder %1 cannot be made.").arg(folder));
    QJsonObject root;
    root.insert(QStringLiteral("version"), 1);
    root.insert(QStringLiteral("connections"), connections);
    if (QString reason; !vxk::AtomicFile::writeFile(path, QJsonDocument(root).toJson(QJsonDocument::Indented), &reason,
                                                    QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw ConnectionStorageError(QStringLiteral("The connection store %1 cannot be written: %2.").arg(path, reason));
}

// Names match exactly, letter case included. With duplicates, the first entry is the one read,
// replaced or deleted.
int indexOfConnection(const QJsonArray& connections, const QString& name)
{
    for (int i = 0; i < connections.size(); ++i)
        if (connections.at(i).toObject().value(QStringLiteral("name")).toString() == name)
            return i;
    return -1;
}

void announceConnection(bool deleted, const QString& name)
{
    ConnectionStorageNotifier* notifier = ConnectionStorageNotifier::instance();
    // Runs at once when called on the notifier's own thread and is queued to that thread
    // otherwise, so the name is captured by value.
    QMetaObject::invokeMethod(notifier, [notifier, deleted, name] {
        if (deleted)
            Q_EMIT notifier->connectionDeleted(name);
        else
            Q_EMIT notifier->connectionChanged(name);
    });
}

void setStorageError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

} // namespace

ConnectionStorageAPI::ConnectionStorageAPI(int manager, const QString& folder)
    : folder_(folder.isEmpty() ? ui::core::SettingsManager::instance()->settingsDirectory() : QDir::cleanPath(folder))
{
    // Manager 0 uses the folder itself. Manager 2 gets the subfolder connections-2, with its own
    // store and its own key file.
    if (manager != 0)
        folder_ += QStringLiteral("/connections-%1").arg(manager);
}

QString ConnectionStorageAPI::storeFile() const
{
    return folder_ + QStringLiteral("/namedconnections.json");
}

QStringList ConnectionStorageAPI::getNamedConnections() const
{
    QStringList names;
    for (const QJsonValue& entry : readStore(storeFile())) {
        const QString name = entry.toObject().value(QStringLiteral("name")).toString();
        // Entries without a name are left out and a repeated name is listed once.
        if (!name.isEmpty() && !names.contains(name))
            names.append(name);
    }
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return ui::core::naturalStringCompare(a, b); });
    return names;
}

QStringList ConnectionStorageAPI::getNamedConnections(bool database, const QStringList& types,
                                                      const QStringList& excluded) const
{
    const auto listed = [](const QStringList& list, const QString& type) {
        return std::any_of(list.cbegin(), list.cend(),
                           [&type](const QString& entry) { return entry.compare(type, Qt::CaseInsensitive) == 0; });
    };
    QStringList names;
    for (const QJsonValue& value : readStore(storeFile())) {
        const QJsonObject entry = value.toObject();
        const QString name = entry.value(QStringLiteral("name")).toString();
        const QString type = entry.value(QStringLiteral("type")).toString();
        // An entry without a kind counts as a database connection, the same default as in
        // getNamedConnection().
        const bool isDatabase = entry.value(QStringLiteral("kind")).toInt(NamedConnection::Database)
            == NamedConnection::Database;
        if (name.isEmpty() || names.contains(name) || isDatabase != database)
            continue;
        // An empty types list admits every type. Exclusion is tested as well and wins: types {A,
        // B} with excluded {b} leaves A, as letter case is ignored.
        if ((!types.isEmpty() && !listed(types, type)) || listed(excluded, type))
            continue;
        names.append(name);
    }
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return ui::core::naturalStringCompare(a, b); });
    return names;
}

std::optional<NamedConnection> ConnectionStorageAPI::getNamedConnection(const QString& name, QString* error) const
{
    QJsonArray connections;
    try {
        connections = readStore(storeFile());
    } catch (const ConnectionStorageError& failure) {
        setStorageError(error, failure.message());
        return std::nullopt;
    }
    const int index = indexOfConnection(connections, name);
    if (index < 0) {
        setStorageError(error, QStringLiteral("There is no connection named %1.").arg(name));
        return std::nullopt;
    }
    const QJsonObject entry = connections.at(index).toObject();
    NamedConnection connection;
    connection.name = name;
    connection.kind = entry.value(QStringLiteral("kind")).toInt(NamedConnection::Database);
    connection.type = entry.value(QStringLiteral("type")).toString();
    const QJsonObject settings = entry.value(QStringLiteral("settings")).toObject();
    for (auto it = settings.constBegin(); it != settings.constEnd(); ++it)
        connection.settings.insert(it.key(), it.value().toString());
    const ConnectionSecretCipher cipher(folder_);
    const QJsonObject secrets = entry.value(QStringLiteral("secrets")).toObject();
    for (auto it = secrets.constBegin(); it != secrets.constEnd(); ++it) {
        QString secret;
        QString reason;
        // One secret that does not open refuses the whole connection, so the caller does not get a
        // record with a password silently missing.
        if (!cipher.open(it.value().toString(), secretContext(name, it.key()), &secret, &reason)) {
            setStorageError(error, QStringLiteral("The secret %1 of the connection %2: %3").arg(it.key(), name, reason));
            return std::nullopt;
        }
        connection.secrets.insert(it.key(), secret);
    }
    return connection;
}

// The second parameter only picks the overload: a literal nullptr lands here, not on the version
// with an error pointer. An absent name gives null, whereas a connection that is there but cannot
// be loaded throws.
std::unique_ptr<IZYVNamedConnection> ConnectionStorageAPI::getNamedConnection(const QString& name, std::nullptr_t) const
{
    const int index = indexOfConnection(readStore(storeFile()), name);
    if (index < 0)
        return nullptr;
    QString error;
    const std::optional<NamedConnection> connection = getNamedConnection(name, &error);
    if (!connection)
        throw WebServiceException(error);
    return IZYVNamedConnection::make(*connection);
}

void ConnectionStorageAPI::updateNamedConnection(const IZYVNamedConnection& connection, const QString& text)
{
    Q_UNUSED(text)
    QString error;
    // The new entry is written before the old one goes, so a failure in between leaves both and
    // loses neither. Renaming Roads to Streets saves Streets, with its secrets sealed for that
    // name, then deletes Roads.
    if (!saveNamedConnection(connection.record(), &error))
        throw WebServiceException(error);
    const QString old = connection.storedName();
    if (!old.isEmpty() && old != connection.name() && !deleteNamedConnection(old, &error))
        throw WebServiceException(error);
}

bool ConnectionStorageAPI::saveNamedConnection(const NamedConnection& connection, QString* error)
{
    // Trimming is just for this test; the name is stored as given.
    if (connection.name.trimmed().isEmpty()) {
        setStorageError(error, QStringLiteral("A connection needs a name."));
        return false;
    }
    QJsonObject settings;
    for (auto it = connection.settings.constBegin(); it != connection.settings.constEnd(); ++it)
        settings.insert(it.key(), it.value());
    // Every secret is sealed before anything is written: one that cannot be stops the save.
    const ConnectionSecretCipher cipher(folder_);
    QJsonObject secrets;
    for (auto it = connection.secrets.constBegin(); it != connection.secrets.constEnd(); ++it) {
        QString reason;
        const QString sealed = cipher.seal(it.value(), secretContext(connection.name, it.key()), &reason);
        if (sealed.isEmpty()) {
            setStorageError(error, QStringLiteral("The connection %1 was not saved: %2").arg(connection.name, reason));
            return false;
        }
        secrets.insert(it.key(), sealed);
    }
    QJsonObject entry;
    entry.insert(QStringLiteral("name"), connection.name);
    entry.insert(QStringLiteral("kind"), connection.kind);
    entry.insert(QStringLiteral("type"), connection.type);
    entry.insert(QStringLiteral("settings"), settings);
    entry.insert(QStringLiteral("secrets"), secrets);
    try {
        QJsonArray connections = readStore(storeFile());
        const int index = indexOfConnection(connections, connection.name);
        // An existing entry is replaced whole and in place: settings and secrets absent from the
        // record are dropped, not merged.
        if (index >= 0)
            connections.replace(index, entry);
        else
            connections.append(entry);
        writeStore(folder_, storeFile(), connections);
    } catch (const ConnectionStorageError& failure) {
        setStorageError(error, failure.message());
        return false;
    }
    // Reached only once the store is written, so a failed save is not announced.
    announceConnection(false, connection.name);
    return true;
}

bool ConnectionStorageAPI::deleteNamedConnection(const QString& name, QString* error)
{
    try {
        QJsonArray connections = readStore(storeFile());
        const int index = indexOfConnection(connections, name);
        // An unknown name fails without rewriting the store or announcing anything.
        if (index < 0) {
            setStorageError(error, QStringLiteral("There is no connection named %1.").arg(name));
            return false;
        }
        // The sealed secrets go with the entry; the key file stays, as the other entries' secrets
        // are sealed with it.
        connections.removeAt(index);
        writeStore(folder_, storeFile(), connections);
    } catch (const ConnectionStorageError& failure) {
        setStorageError(error, failure.message());
        return false;
    }
    announceConnection(true, name);
    return true;
}

} // namespace ui::param::model
