/*
 * Runs the editor's single requests against the connected server and turns the outcome into a bool
 * or optional plus a kept message. A request starts with connectedClient, which clears the old
 * message and gives a client only while connected; fail stores and logs a reason. Downloads land
 * in a temporary folder and are then placed one by one. The message is a single text shared by the
 * requests, so read it before making the next one.
 */
#include "qzyvserverutil.h"

#include "manager.h"
#include "qzyvservermanager.h"
#include "restclient.h"
#include "serveraddress.h"

#include "server/corvixname.h"
#include "toolkit/atomicfile.h"
#include "toolkit/tempfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace qzyvutil::dv {

std::optional<Paths> resolvePaths(const QString& workspacePath)
{
    if (workspacePath.isEmpty())
        return std::nullopt;
    const QFileInfo file(workspacePath);
    const QFileInfo folder(file.absolutePath());
    // Only the folder must exist; the workspace file and the two subfolders are not checked.
    if (!folder.isDir())
        return std::nullopt;
    // Symbolic links are resolved for the folders but not for the workspace file: if /work links
    // to /data/w, then /work/a keeps its path while the templates folder is /data/w/templates.
    const QString base = folder.canonicalFilePath();
    return Paths{file.absoluteFilePath(), base, base + QStringLiteral("/templates"), base + QStringLiteral("/sampledata")};
}

QString getSpecFileName(const QString& itemName)
{
    // The suffix is added, not exchanged: "roads.v1" gives "roads.v1.json".
    return itemName.isEmpty() ? QString() : itemName + QStringLiteral(".json");
}

} // namespace qzyvutil::dv

namespace {

QString& lastErrorText()
{
    static QString text;
    return text;
}

QString utilTr(const char* text)
{
    // The free functions here have no tr() of their own, so the translation context is named
    // explicitly.
    return QCoreApplication::translate("QZYVServerUtil", text);
}

// A client of the connected server, or none (with the reason kept).
std::unique_ptr<corvix_rest_api::RestClient> connectedClient(QWidget* parent)
{
    // Cleared at the start, so that a message from an earlier call does not remain after one that
    // succeeds.
    lastErrorText().clear();
    std::unique_ptr<corvix_rest_api::RestClient> client;
    // Two conditions must hold: the state is Connected and the Manager has a valid record. If
    // either is missing, client stays null.
    if (QZYVServerManager::instance()->connectedState() == QZYVServerManager::Connected)
        client = corvix_rest_api::Manager::instance()->createRestClient();
    if (!client)
        lastErrorText() = utilTr("There is no connection to a ZYV Corvix server.");
    else
        client->setProgressParent(parent);
    return client;
}

// The answer is always false, so a caller can report and return in one expression.
bool fail(const QString& message)
{
    lastErrorText() = message;
    corvix_rest_api::Manager::instance()->log(message, ui::core::LogLevel::kWarning);
    return false;
}

// Puts the downloaded file at `target` atomically; only a regular file (or nothing) is replaced.
bool place(const QString& downloaded, const QString& target, QString* error)
{
    // exists() follows links and is false for one whose target is gone, so isSymLink() is asked
    // separately.
    const QFileInfo existing(target);
    if (existing.isSymLink() || (existing.exists() && !existing.isFile())) {
        *error = utilTr("%1 is not a regular file; it was left as it is.").arg(target);
        return false;
    }
    if (QString reason; !vxk::AtomicFile::copyFile(downloaded, target, &reason)) {
        *error = utilTr("Cannot write %1: %2").arg(target, reason);
        return false;
    }
    return true;
}

} // namespace

QString QZYVServerUtil::lastError()
{
    return lastErrorText();
}

bool QZYVServerUtil::downloadDVItem(const corvix_rest_api::dv::DownloadParameters& parameters,
                                    const QStringList& items, QWidget* parent)
{
    auto client = connectedClient(parent);
    if (!client)
        return false;
    const QUrl recorded = corvix_rest_api::ServerAddress::parse(parameters.server);
    // With no server recorded in the parameters, the comparison is skipped and the connected
    // server is used.
    if (!parameters.server.isEmpty() && !corvix_rest_api::ServerAddress::sameOrigin(recorded, client->server()))
        return fail(utilTr("The data-virtualization item \"%1\" comes from the ZYV Corvix server at %2; connect to that "
                           "server to download it.")
                        .arg(parameters.item, recorded.toDisplayString(QUrl::RemoveUserInfo)));
    if (!QFileInfo(parameters.folder).isDir())
        return fail(utilTr("The folder %1 for the data-virtualization item does not exist.").arg(parameters.folder));
    const QStringList wanted = items.isEmpty() ? QStringList{parameters.item} : items;
    // The folder is removed with its contents when staging goes out of scope, on the failing
    // returns as well.
    QTemporaryDir staging(QDir(vxk::zyvTempDir()).filePath(QStringLiteral("corvix-XXXXXX")));
    if (!staging.isValid())
        return fail(utilTr("Cannot make a temporary folder: %1").arg(staging.errorString()));
    QFile::setPermissions(staging.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    for (const QString& item : wanted) {
        // With item "roads" and specFileName "roads.json", "roads" is written as roads.json, while
        // another item "lakes" is written as lakes.
        const bool own = item == parameters.item && !parameters.specFileName.isEmpty();
        const QString fileName = own ? parameters.specFileName : item;
        // Checked before it is joined to the folder, since a name such as "../x" would lead out of
        // it.
        if (!corvix_rest_api::isValidName(fileName))
            return fail(utilTr("The data-virtualization file name \"%1\" is not a valid name.").arg(fileName));
        const QString target = QDir(parameters.folder).filePath(fileName);
        // An existing target counts as delivered and is not fetched. As files placed before a
        // failure stay, a repeated call without force goes on with those still absent.
        if (!parameters.force && QFileInfo::exists(target))
            continue;
        const QString downloaded = client->downloadItem(parameters.repository, item, staging.path());
        if (downloaded.isEmpty())
            return fail(client->lastError());
        QString error;
        if (!place(downloaded, target, &error))
            return fail(error);
    }
    return true;
}

std::optional<QStringList> QZYVServerUtil::getRepositories(QWidget* parent)
{
    auto client = connectedClient(parent);
    if (!client) {
        // The reason is already kept by connectedClient; passing it through fail adds the log
        // line.
        fail(lastErrorText());
        return std::nullopt;
    }
    const auto repositories = client->listRepositories();
    if (!repositories) {
        fail(client->lastError());
        return std::nullopt;
    }
    // A server without repositories gives an empty list, which callers can tell from the nullopt
    // of a failed request.
    QStringList names;
    for (const corvix_rest_api::Repository& repository : *repositories)
        names.append(repository.name);
    return names;
}

bool QZYVServerUtil::TESTENV_deleteRepository(const QString& name)
{
    auto client = connectedClient(nullptr);
    if (!client)
        return fail(lastErrorText());
    // fail runs only when the server call returned false, and its own false then becomes the
    // answer.
    return client->deleteRepository(name) || fail(client->lastError());
}

bool QZYVServerUtil::TESTENV_deleteItem(const QString& repository, const QString& item)
{
    // The null parent means that the client gets no window for its progress.
    auto client = connectedClient(nullptr);
    if (!client)
        return fail(lastErrorText());
    return client->deleteItem(repository, item) || fail(client->lastError());
}

bool QZYVServerUtil::TESTENV_deleteDeploymentParameter(const QString& name)
{
    auto client = connectedClient(nullptr);
    if (!client)
        return fail(lastErrorText());
    // The parameters held by QZYVServerManager are not touched here; they change through
    // setDeploymentParameters or when the connection ends.
    return client->deleteDeploymentParameter(name) || fail(client->lastError());
}
