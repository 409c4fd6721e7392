/*
 * Turns the editor's publish and download requests into calls on a REST client made afresh for
 * each operation. The four public publish methods work out a proposed name and, for a repeat, a
 * known target; publishItem then settles the target, has the callback save a stamped copy, uploads
 * it and hands the properties back last. fetch goes the other way: choose, look up, download to a
 * temporary folder, move to the user's folder, fill the output arguments. The instance holds no
 * state, so what ties a publish to a later republish is the "repository" and "item" entries in the
 * caller's property list.
 */
#include "qzyvcorvixclientoperations.h"

#include "server/corvixname.h"
#include "server/manager.h"
#include "server/qzyvservermanager.h"
#include "server/restclient.h"
#include "serverclient/qzyvcorvixdownloaddialog.h"
#include "serverclient/qzyvcorvixpublishdialog.h"
#include "toolkit/runleftovers.h"
#include "toolkit/tempfiles.h"
#include "toolkit/throwable.h"
#include "widgets/qzyvabstracttrellancallback.h"
#include "widgets/qzyvmessagebox.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>

#include <memory>

namespace {

// Where downloads from the server are kept: ~/ZYV/Downloads.
QString downloadsRoot()
{
    return QDir::homePath() + QStringLiteral("/ZYV/Downloads");
}

// A new folder (0700) for one download, named after the item (numbered while the name is taken); empty
// when none can be made.
QString downloadFolder(const QString& item)
{
    const QString root = downloadsRoot();
    if (!QDir().mkpath(root))
        return QString();
    // completeBaseName() drops only the last suffix, so "sales.2.zyv" gives "sales.2", while
    // ".zyv" gives nothing and falls back to "download".
    const QString base = QFileInfo(item).completeBaseName().isEmpty() ? QStringLiteral("download")
                                                                      : QFileInfo(item).completeBaseName();
    // For "sales" the tries are "sales", "sales_2", "sales_3" and so on up to "sales_9999". A root
    // that cannot be written to fails at each mkdir and ends in the empty return below.
    for (int n = 1; n < 10000; ++n) {
        const QString candidate = QDir(root).filePath(n == 1 ? base : QStringLiteral("%1_%2").arg(base).arg(n));
        // exists() follows links and is false for one whose target is gone, so isSymLink() is
        // needed to see that such a name is taken too.
        if (QFileInfo(candidate).exists() || QFileInfo(candidate).isSymLink())
            continue;
        // mkdir, not mkpath: a folder that appeared meanwhile is not taken over.
        if (!QDir(root).mkdir(QFileInfo(candidate).fileName()))
            continue;
        QFile::setPermissions(candidate, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return candidate;
    }
    return QString();
}

using corvix_rest_api::RepositoryItem;
using corvix_rest_api::RestClient;

// publishItem writes these two keys and republish looks them up in properties that may come from
// an earlier session, so a changed spelling would lose the place of workspaces already published.
// The kinds below are shared in the same way: publishItem stores one in the item and fetch passes
// it to listItems, so both must use the same text.
const QString kRepositoryKey = QStringLiteral("repository");
const QString kItemKey = QStringLiteral("item");
const QString kWorkspaceKind = QStringLiteral("workspace");
const QString kDataVirtualizationKind = QStringLiteral("dataVirtualization");
// Generation directives are a few lines of text; anything larger is not what a definition carries.
constexpr qsizetype kMaxDirectivesSize = 1 << 20;

// The class is no QObject, so the tr() calls in its methods land here as well as those of the
// helpers. All of them are looked up under this one context.
QString tr(const char* text)
{
    return QCoreApplication::translate("QZYVCorvixClientOperations", text);
}

void showFailure(QWidget* parent, const QString& text, const QString& reason)
{
    qzyvmessagebox_optargs::ShowError options;
    options.title = QGuiApplication::applicationDisplayName();
    options.informativeText = reason;
    QZYVMessageBox::showError(parent, text, options);
}

// A client of the connected server; none, after telling the user, while no server is connected.
std::unique_ptr<RestClient> connectedClient(const QString& failure, QWidget* parent)
{
    // The client stays null in two cases, no connection or a Manager that gives none, and both end
    // in the same message. Callers therefore just return on null without a second error box.
    std::unique_ptr<RestClient> client;
    if (QZYVServerManager::instance()->connectedState() == QZYVServerManager::Connected)
        client = corvix_rest_api::Manager::instance()->createRestClient();
    if (!client) {
        showFailure(parent, failure,
                    tr("There is no ZYV Corvix connection. Connect to a server with the toolbar's ZYV Corvix entry "
                       "first."));
        return nullptr;
    }
    client->setProgressParent(parent);
    return client;
}

// nullopt means that the listing failed and the reason is in client.lastError(); an empty list is
// a good answer from a server that has no repositories yet. Callers must keep the two apart.
std::optional<QStringList> repositoryNames(RestClient& client)
{
    const auto repositories = client.listRepositories();
    if (!repositories)
        return std::nullopt;
    QStringList names;
    names.reserve(repositories->size());
    for (const corvix_rest_api::Repository& r : *repositories)
        names.append(r.name);
    return names;
}

// Empty texts and false flags are left out, and fromJson reads an absent key back as empty or
// false. A record with only item "sales" and refreshReader set becomes {"item": "sales",
// "refreshReader": true}.
QJsonObject toJson(const QZYVCorvixClientOperations::DVParameters& dv)
{
    QJsonObject o;
    const std::pair<const char*, const QString*> texts[] = {{"server", &dv.server},   {"repository", &dv.repository},
                                                            {"item", &dv.item},       {"dataset", &dv.dataset},
                                                            {"version", &dv.version}};
    for (const auto& [key, value] : texts)
        if (!value->isEmpty())
            o.insert(QString::fromLatin1(key), *value);
    if (dv.refreshReader)
        o.insert(QStringLiteral("refreshReader"), true);
    if (dv.saveAfterOpening)
        o.insert(QStringLiteral("saveAfterOpening"), true);
    return o;
}

// Cannot fail: a key that is absent or holds another JSON type reads as an empty text or false. An
// item without a record thus gives an empty one, and fetch fills its gaps for data virtualization.
QZYVCorvixClientOperations::DVParameters fromJson(const QJsonObject& o)
{
    QZYVCorvixClientOperations::DVParameters dv;
    dv.server = o.value(QStringLiteral("server")).toString();
    dv.repository = o.value(QStringLiteral("repository")).toString();
    dv.item = o.value(QStringLiteral("item")).toString();
    dv.dataset = o.value(QStringLiteral("dataset")).toString();
    dv.version = o.value(QStringLiteral("version")).toString();
    // A file the definition names stays a name: the editor reads it only from the download's own folder.
    dv.directivesFile = o.value(QStringLiteral("directivesFile")).toString();
    dv.refreshReader = o.value(QStringLiteral("refreshReader")).toBool();
    dv.saveAfterOpening = o.value(QStringLiteral("saveAfterOpening")).toBool();
    return dv;
}

// Writes text as a new file (0600) in the folder; false when it cannot.
bool writeNewFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // NewOnly makes open() fail when the file already exists, so nothing is overwritten.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // write() may take fewer bytes than given or return -1; either counts as failure, and the
    // partial file is removed once closed.
    const bool written = file.write(bytes) == bytes.size();
    file.close();
    if (!written)
        file.remove();
    return written;
}

} // namespace

// The object is made at the first call and belongs to this function; callers must not delete it.
QZYVCorvixClientOperations* QZYVCorvixClientOperations::instance()
{
    static QZYVCorvixClientOperations operations;
    return &operations;
}

// The "=" belongs to the prefix, so the key "item" does not match "itemKind=x". The first match
// wins and everything after its first "=" is the value: "item=a=b" gives "a=b". A missing key and
// an empty value look the same to the caller.
QString QZYVCorvixClientOperations::property(const QStringList& properties, const QString& key)
{
    const QString prefix = key + QLatin1Char('=');
    for (const QString& p : properties)
        if (p.startsWith(prefix))
            return p.mid(prefix.size());
    return QString();
}

// Changes the first match in place, the one property() reads, so the other entries keep their text
// and order. Only a key not yet present is appended.
void QZYVCorvixClientOperations::setProperty(QStringList& properties, const QString& key, const QString& value)
{
    const QString prefix = key + QLatin1Char('=');
    for (QString& p : properties)
        if (p.startsWith(prefix)) {
            p = prefix + value;
            return;
        }
    properties.append(prefix + value);
}

// Passes no known target, so the publish dialog comes up even for a workspace published before;
// the earlier name is then only its proposal. Without one the file name of `path` is proposed.
bool QZYVCorvixClientOperations::publish(const QString& path, QZYVAbstractTrellanCallback& callback,
                                         QStringList& properties, bool publishedBefore, const QString& firstName,
                                         QWidget* parent)
{
    const QString proposed = publishedBefore && !firstName.isEmpty() ? firstName : QFileInfo(path).fileName();
    return publishItem(path, callback, properties, kWorkspaceKind, nullptr, proposed, nullptr, parent);
}

bool QZYVCorvixClientOperations::republish(const QString& path, QZYVAbstractTrellanCallback& callback,
                                           QStringList& properties, const QString& firstName,
                                           const QString& secondName, QWidget* parent)
{
    // The name is firstName, else the recorded "item". Only when both are empty does secondName,
    // and after it the file name of `path`, serve as the dialog's proposal; neither is ever taken
    // as a target without asking.
    const QString name = firstName.isEmpty() ? property(properties, kItemKey) : firstName;
    const QString repository = property(properties, kRepositoryKey);
    const QString proposed = name.isEmpty() ? (secondName.isEmpty() ? QFileInfo(path).fileName() : secondName) : name;
    if (repository.isEmpty() || name.isEmpty())
        return publishItem(path, callback, properties, kWorkspaceKind, nullptr, proposed, nullptr, parent);
    // The description is empty because the dialog that asks for one is skipped. publishItem only
    // borrows the target, which lives until the call returns.
    const Target target{repository, name, QString()};
    return publishItem(path, callback, properties, kWorkspaceKind, &target, proposed, nullptr, parent);
}

// Differs from publish() in the kind and in the record passed along: the name to propose comes
// from the record's item, and publishItem stores a corrected copy of the record with the item.
bool QZYVCorvixClientOperations::publishDV(const QString& path, QZYVAbstractTrellanCallback& callback,
                                           QStringList& properties, bool publishedBefore,
                                           const DVParameters& dvParameters, QWidget* parent)
{
    const QString proposed = publishedBefore && !dvParameters.item.isEmpty() ? dvParameters.item
                                                                              : QFileInfo(path).fileName();
    return publishItem(path, callback, properties, kDataVirtualizationKind, nullptr, proposed, &dvParameters, parent);
}

bool QZYVCorvixClientOperations::republishDV(const QString& path, QZYVAbstractTrellanCallback& callback,
                                             QStringList& properties, const DVParameters& dvParameters,
                                             QWidget* parent)
{
    // The record's own repository and item go before the workspace's properties, each on its own:
    // a record with item "sales" but no repository, beside the properties "repository=main" and
    // "item=old", publishes "sales" to "main". If either is still empty, the dialog asks.
    const QString repository =
        dvParameters.repository.isEmpty() ? property(properties, kRepositoryKey) : dvParameters.repository;
    const QString name = dvParameters.item.isEmpty() ? property(properties, kItemKey) : dvParameters.item;
    const QString proposed = name.isEmpty() ? QFileInfo(path).fileName() : name;
    if (repository.isEmpty() || name.isEmpty())
        return publishItem(path, callback, properties, kDataVirtualizationKind, nullptr, proposed, &dvParameters,
                           parent);
    const Target target{repository, name, QString()};
    return publishItem(path, callback, properties, kDataVirtualizationKind, &target, proposed, &dvParameters, parent);
}

// `known` is null to ask the user, or the place to publish to without asking; `dvParameters` is
// null for a plain workspace. On false `properties` is as it was, since it is assigned only after
// the server has recorded the item.
bool QZYVCorvixClientOperations::publishItem(const QString& path, QZYVAbstractTrellanCallback& callback,
                                             QStringList& properties, const QString& kind, const Target* known,
                                             const QString& proposedName, const DVParameters* dvParameters,
                                             QWidget* parent)
{
    const QString failure = tr("The workspace could not be published to ZYV Corvix.");
    std::unique_ptr<RestClient> client = connectedClient(failure, parent);
    if (!client)
        return false;
    const std::optional<QStringList> repositories = repositoryNames(*client);
    if (!repositories) {
        showFailure(parent, failure, client->lastError());
        return false;
    }

    Target target;
    bool replace = known != nullptr;
    // A known target counts only while the server still lists its repository. Otherwise the dialog
    // opens with the old values proposed, and replace is reset, because the consent to overwrite
    // held for the old place and not for the one chosen now.
    if (known && repositories->contains(known->repository)) {
        target = *known;
    } else {
        const QString title = kind == kDataVirtualizationKind ? tr("Publish to ZYV Corvix Data Virtualization")
                                                              : tr("Publish to ZYV Corvix");
        QZYVCorvixPublishDialog dialog(title, *repositories, property(properties, kRepositoryKey), proposedName,
                                       parent);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        target = {dialog.repository(), dialog.itemName(), dialog.description()};
        replace = false;
    }
    // Runs for known targets too, as their names come from stored properties or a record and not
    // from the dialog. It must stay ahead of createRepository, so that a bad item name is refused
    // before anything is made on the server.
    for (const auto& [role, name] : {std::pair{tr("repository"), target.repository}, std::pair{tr("item"), target.name}})
        if (const QString problem = corvix_rest_api::nameProblem(name); !problem.isEmpty()) {
            // arg() with three texts fills all places in one pass, so a "%3" typed in a name is
            // shown as it is.
            showFailure(parent, failure, tr("The %1 name \"%2\" cannot be used: %3.").arg(role, name, problem));
            return false;
        }

    // A repository just created holds no item to overwrite, so the listing and the question are
    // needed only for one that existed. A known target that was found skips both and replaces
    // silently.
    if (!repositories->contains(target.repository)) {
        if (!client->createRepository(target.repository)) {
            showFailure(parent, failure, client->lastError());
            return false;
        }
    } else if (!replace) {
        const auto items = client->listItems(target.repository);
        if (!items) {
            showFailure(parent, failure, client->lastError());
            return false;
        }
        const bool exists = std::any_of(items->begin(), items->end(),
                                        [&](const RepositoryItem& item) { return item.name == target.name; });
        if (exists) {
            qzyvmessagebox_optargs::ShowQuestion options;
            options.title = QGuiApplication::applicationDisplayName();
            if (!QZYVMessageBox::showQuestion(parent,
                                              tr("The repository \"%1\" already holds \"%2\". Replace it?")
                                                  .arg(target.repository, target.name),
                                              options))
                return false;
        }
        replace = true;
    }

    // The place is written into a copy before the callback saves, so the callback gets the
    // properties with the new place in them, while the caller's list stays unchanged if saving or
    // sending fails.
    QStringList published = properties;
    setProperty(published, kRepositoryKey, target.repository);
    setProperty(published, kItemKey, target.name);
    QString copy;
    // `copy` comes back as the path of the file to upload. When the callback declines, no error
    // box is shown here.
    if (!callback.saveWorkspaceForPublishing(published, target.name, QFileInfo(path).fileName(), copy))
        return false;

    RepositoryItem item;
    item.repository = target.repository;
    item.name = target.name;
    item.kind = kind;
    item.description = target.description;
    item.properties = published;
    item.publication = QStringList{target.name, QFileInfo(path).fileName()};
    if (dvParameters) {
        // The caller's record may name an earlier place, or none, while the dialog may have chosen
        // another. Server, repository and item are therefore overwritten with the real ones;
        // dataset, version and the flags go as given.
        DVParameters record = *dvParameters;
        record.server = client->server().toString();
        record.repository = target.repository;
        record.item = target.name;
        item.dataVirtualization = toJson(record);
    }
    const std::optional<RepositoryItem> recorded = client->publishItem(item, copy, replace);
    if (!recorded) {
        showFailure(parent, failure, client->lastError());
        return false;
    }
    // The server's version of the properties wins, but an empty list would make the workspace
    // forget where it went, so the local one is kept then.
    properties = recorded->properties.isEmpty() ? published : recorded->properties;
    corvix_rest_api::Manager::instance()->log(tr("Published \"%1\" to the repository \"%2\" of %3.")
                                                  .arg(target.name, target.repository, client->server().toString()),
                                              ui::core::LogLevel::kInformation);
    return true;
}

// `path` is emptied at once, while `properties` and `dvParameters` are assigned only in the last
// lines, after the last step that can fail.
bool QZYVCorvixClientOperations::fetch(QString& path, QZYVAbstractTrellanCallback& callback, QStringList& properties,
                                       DVParameters& dvParameters, int dialogType, int component, QWidget* parent)
{
    Q_UNUSED(callback);
    Q_UNUSED(component);
    path.clear();
    const bool dv = dialogType == DataVirtualizationDialog;
    const QString failure = tr("Nothing could be downloaded from ZYV Corvix.");
    std::unique_ptr<RestClient> client = connectedClient(failure, parent);
    if (!client)
        return false;
    const std::optional<QStringList> repositories = repositoryNames(*client);
    if (!repositories) {
        showFailure(parent, failure, client->lastError());
        return false;
    }
    const QString kind = dv ? kDataVirtualizationKind : kWorkspaceKind;
    // The lambda borrows the client. That holds because the dialog is declared after the client
    // and so is destroyed before it.
    RestClient* lister = client.get();
    QZYVCorvixDownloadDialog dialog(
        dv ? tr("Download from ZYV Corvix Data Virtualization") : tr("Download from ZYV Corvix"), *repositories,
        [lister, kind](const QString& repository, QString& error) -> std::optional<QStringList> {
            // Failure is nullopt with `error` set; an empty list means that the repository has no
            // item of this kind.
            const auto items = lister->listItems(repository, kind);
            if (!items) {
                error = lister->lastError();
                return std::nullopt;
            }
            QStringList names;
            names.reserve(items->size());
            for (const RepositoryItem& item : *items)
                names.append(item.name);
            return names;
        },
        parent);
    // Accepting without an item chosen counts as cancelling, so no error is shown.
    if (dialog.exec() != QDialog::Accepted || dialog.itemName().isEmpty())
        return false;
    const QString repository = dialog.repository();
    const QString name = dialog.itemName();
    // The name comes from the server's list and soon names a folder on this machine, so it is
    // checked before a request or a path is built from it.
    if (const QString problem = corvix_rest_api::nameProblem(name); !problem.isEmpty()) {
        showFailure(parent, failure, tr("The item name \"%1\" cannot be used: %2.").arg(name, problem));
        return false;
    }
    // The item's description is read before its bytes, so a refusal here leaves no folder to clean
    // up.
    const std::optional<RepositoryItem> item = client->item(repository, name);
    if (!item) {
        showFailure(parent, failure, client->lastError());
        return false;
    }

    // The bytes arrive in a private folder of the product's temporary folder (a download cut short is
    // removed there at a later start); the whole download then moves to a folder of the user's own where
    // it survives the session: it is the fetched workspace's home, saved in place and kept in the recent
    // files.
    QString arriving;
    try {
        arriving = vxk::tempDir(QString(), vxk::RunLeftovers::downloadFolderPrefix() + QStringLiteral("XXXXXX"));
    } catch (const vxk::Throwable& e) {
        showFailure(parent, failure, e.message());
        return false;
    }
    const QString arrived = client->downloadItem(repository, name, arriving);
    if (arrived.isEmpty()) {
        QDir(arriving).removeRecursively();
        showFailure(parent, failure, client->lastError());
        return false;
    }
    const QString folder = downloadFolder(name);
    // Only the last part of the arrived path is used. An empty folder gives an empty file name,
    // which skips the move below and ends in the same error as a failed move.
    const QString file = folder.isEmpty() ? QString() : QDir(folder).filePath(QFileInfo(arrived).fileName());
    // Copy and remove is the way out when a rename is refused, as it can be between two file
    // systems. If the copy succeeds but the original cannot be removed, the move still counts as
    // failed.
    const bool moved = !file.isEmpty()
        && (QFile::rename(arrived, file) || (QFile::copy(arrived, file) && QFile::remove(arrived)));
    QDir(arriving).removeRecursively();
    const auto dropFolder = [&folder] {
        // An empty path means the current directory to QDir, so without this test a failed
        // downloadFolder() would have the working directory deleted.
        if (!folder.isEmpty())
            QDir(folder).removeRecursively();
    };
    if (!moved) {
        dropFolder();
        showFailure(parent, failure,
                    tr("No folder for the download could be made in %1.").arg(QDir::toNativeSeparators(downloadsRoot())));
        return false;
    }
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    DVParameters record = fromJson(item->dataVirtualization);
    if (dv) {
        // Only gaps are filled, with the place the item was just read from; what the definition
        // itself names is kept.
        if (record.server.isEmpty())
            record.server = client->server().toString();
        if (record.repository.isEmpty())
            record.repository = repository;
        if (record.item.isEmpty())
            record.item = name;
        // Without a text here, directivesFile keeps the name the definition gave, if it gave one.
        const QJsonValue directives = item->dataVirtualization.value(QStringLiteral("directives"));
        if (directives.isString()) {
            const QByteArray text = directives.toString().toUtf8();
            const QString target = QDir(folder).filePath(QFileInfo(file).completeBaseName() + QStringLiteral(".directives"));
            // The limit counts UTF-8 bytes, and exactly 1048576 still pass. The file is named
            // after the download, "sales.zyv" giving "sales.directives"; were the download itself
            // called that, writeNewFile would refuse. Either failure drops the whole folder,
            // workspace included.
            if (text.size() > kMaxDirectivesSize || !writeNewFile(target, text)) {
                dropFolder();
                showFailure(parent, failure, tr("The generation directives of \"%1\" could not be kept.").arg(name));
                return false;
            }
            record.directivesFile = target;
        }
    }
    QStringList fetched = item->properties;
    // The place it was found overrides what the stored properties say, so a later republish
    // returns to this item even if it was copied from elsewhere.
    setProperty(fetched, kRepositoryKey, repository);
    setProperty(fetched, kItemKey, name);
    path = file;
    properties = fetched;
    dvParameters = record;
    return true;
}
