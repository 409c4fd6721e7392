// The named-connection store of the user: a JSON file "namedconnections.json" in the product's settings
// folder (mode 0600), written whole and atomically. Plain settings are stored as they are; every secret
// is stored sealed by ConnectionSecretCipher and opened only when a connection is asked for by name.
// Saving fails, storing nothing, when a secret cannot be sealed. Listing never opens a secret, so it may
// run on a worker thread; saving and deleting announce the change through ConnectionStorageNotifier
// (queued to its thread). Neither the store nor its errors ever carry a secret in clear.
#pragma once

#include "izyvnamedconnection.h"
#include "namedconnection.h"
#include "webserviceexception.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <memory>
#include <optional>

namespace ui::param::model {

// A store that cannot be read or written; the message names the file and the reason.
class ConnectionStorageError : public WebServiceException
{
public:
    using WebServiceException::WebServiceException;
};

class ConnectionStorageAPI
{
public:
    // Storage types: 1 the user's local store (the only one here); 2 a cached server store and 5 a
    // server store are not available without a server connection.
    enum StorageType : int { LocalStorage = 1, CachedServerStorage = 2, ServerStorage = 5 };

    // The store of a connection manager (0: the user's default store) in the settings folder, or in
    // `folder` when given (tests).
    explicit ConnectionStorageAPI(int manager = 0, const QString& folder = QString());

    int getNamedConnectionStorageType() const { return LocalStorage; }
    QString storeFile() const;

    // The names of the stored connections, in natural order; throws ConnectionStorageError when the
    // store cannot be read. No secret is opened.
    QStringList getNamedConnections() const;
    // The names of the stored connections of one kind (database, or web when false) whose type is one of
    // `types` (any type when empty) and none of `excluded`, types compared without regard to case, in
    // natural order; throws ConnectionStorageError as above. No secret is opened.
    QStringList getNamedConnections(bool database, const QStringList& types,
                                    const QStringList& excluded = QStringList()) const;
    // One connection with its secrets opened; nullopt, with `error` set, when it does not exist or a
    // secret cannot be opened.
    std::optional<NamedConnection> getNamedConnection(const QString& name, QString* error) const;
    // The connection of that name as an object of its kind, its secrets opened; null when there is none.
    // Throws WebServiceException when the store cannot be read or a secret does not open.
    std::unique_ptr<IZYVNamedConnection> getNamedConnection(const QString& name, std::nullptr_t) const;
    // Stores an edited connection: under its new name when it was renamed (the old entry goes).
    // `text` is a note of the change (unused by the local store). Throws WebServiceException when it
    // cannot be stored (a secret that cannot be sealed, a store that cannot be written).
    void updateNamedConnection(const IZYVNamedConnection& connection, const QString& text);
    // Adds or replaces a connection; false, with `error` set and the store unchanged, when the name is
    // empty, a secret cannot be sealed or the store cannot be written.
    bool saveNamedConnection(const NamedConnection& connection, QString* error);
    // Removes a connection; false when there is none of that name or the store cannot be written.
    bool deleteNamedConnection(const QString& name, QString* error);

private:
    QString folder_;
};

} // namespace ui::param::model
