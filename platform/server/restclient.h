// The calls a program makes on a server of the suite (docs/formats/corvix-server.md), over Transfer: each
// call is one exchange (publishing is two), answers are read as data, and a failure leaves a message in
// lastError() that names what failed and what the server answered, ready for an error box. Made for one
// server address and its token, usually by Manager::createRestClient() for the connected server. Calls
// from the GUI thread keep it responsive (see Transfer); a client is used by one thread at a time.
#pragma once

#include "server/transfer.h"

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include <optional>

class QWidget;

namespace corvix_rest_api {

// Kinds of named connections as the server lists them.
inline constexpr int kWebConnectionKind = 28;
inline constexpr int kDatabaseConnectionKind = 2;

struct ServerInfo
{
    QString user;
    QString organisation;
    bool canCreateDeploymentParameters = false;
};

struct Repository
{
    QString name;
    QString description;
    int itemCount = 0;
};

// An item of a repository as the server describes it.
struct RepositoryItem
{
    QString repository;
    QString name;
    QString kind; // "workspace", "template" or "dataVirtualization"
    QString description;
    QStringList properties; // the server properties of a workspace
    QStringList publication; // the publication strings recorded when it was published
    QJsonObject dataVirtualization;
    QJsonObject metadata; // a template's metadata
    qint64 size = 0;
    QString sha256;
    QString user;
    QString updated;

    static RepositoryItem fromJson(const QString& repository, const QJsonObject& object);
};

class RestClient
{
public:
    using DeploymentParameters = QList<QPair<QString, QString>>;

    RestClient(const QUrl& server, const QByteArray& token);

    QUrl server() const { return server_; }
    // The window the progress of a long exchange stands over (the active window when none).
    void setProgressParent(QWidget* parent) { progressParent_ = parent; }
    // Why the last call failed; empty after a call that succeeded.
    QString lastError() const { return error_; }

    std::optional<ServerInfo> serverInfo();

    std::optional<QList<Repository>> listRepositories();
    bool createRepository(const QString& name, const QString& description = QString());
    bool deleteRepository(const QString& name);

    // The repository's items; `kind` empty for every kind.
    std::optional<QList<RepositoryItem>> listItems(const QString& repository, const QString& kind = QString());
    std::optional<RepositoryItem> item(const QString& repository, const QString& name);
    // Uploads the file's bytes and records the item (repository, name, kind and the descriptive fields of
    // `item`); `replace` false refuses to overwrite an item of that name. Answers the item as recorded.
    std::optional<RepositoryItem> publishItem(const RepositoryItem& item, const QString& file, bool replace = true);
    // Downloads the item's bytes into `folder` under the item's name; answers the file's path, or empty.
    // A file that arrived incomplete or does not match its checksum is removed.
    QString downloadItem(const QString& repository, const QString& name, const QString& folder);
    bool deleteItem(const QString& repository, const QString& name);

    std::optional<DeploymentParameters> deploymentParameters(bool* canCreate = nullptr);
    bool createDeploymentParameter(const QString& name, const QString& value);
    bool deleteDeploymentParameter(const QString& name);

    // Named connections of one kind (kWebConnectionKind, kDatabaseConnectionKind).
    std::optional<QStringList> listNamedConnections(int kind);
    bool createNamedConnection(const QString& name, int kind, const QString& type);
    bool deleteNamedConnection(const QString& name);
    std::optional<QStringList> listWebServices();
    bool deleteWebService(const QString& name);
    std::optional<QStringList> listDatabaseTypes();
    bool deleteDatabaseType(const QString& name);

    // The organisation's record ({"name", "assistant": {flag: bool}}) and changing its assistant flags.
    std::optional<QJsonObject> organisation();
    bool setAssistantFlags(const QJsonObject& flags);

private:
    // One JSON exchange; `what` says what was asked, for the message ("list the repositories").
    std::optional<QJsonObject> call(const QString& what, Transfer::Request request);
    bool checkName(const QString& what, const QString& name, const QString& role);
    std::optional<QStringList> names(const QString& what, Transfer::Request request, const QString& key);
    bool failed(const QString& message);
    QString describe(const QString& what, const Transfer::Answer& answer) const;

    QUrl server_;
    QByteArray token_;
    QPointer<QWidget> progressParent_;
    QString error_;
};

} // namespace corvix_rest_api
