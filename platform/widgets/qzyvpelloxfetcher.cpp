/*
 * Installs a catalogue document from a depot folder. fetch() checks the entry, copies the file
 * into a private folder while hashing it, compares the checksum, then hands a package archive to
 * the registered installer or copies a transformer into the user's folder. Failures go through
 * fail(), which records the reason and yields the empty result. The two fetcher classes at the end
 * answer catalogue lookups and can be replaced through setInstance().
 */
#include "widgets/qzyvpelloxfetcher.h"

#include "catalogue/resourcedirectories.h"
#include "log/qzyvlogmanager.h"
#include "params/qzyvpackagemanager.h"
#include "server/remotepackagemanager.h"
#include "server/remotetemplatemanager.h"
#include "server/remotetransformermanager.h"
#include "toolkit/atomicfile.h"
#include "toolkit/tempfiles.h"
#include "toolkit/throwable.h"
#include "toolkit/zyvdirectory.h"
#include "widgets/qzyvmessagebox.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

using zyv::pellox_rest_api::Cache;

namespace {

QString fetcherText(const char* text)
{
    return QCoreApplication::translate("QZYVPelloxFetcher", text);
}

// A function-local static is built on first use, so it does not depend on the start-up order of
// other files. It starts empty, and fetch() refuses packages until setPackageInstaller() fills it.
QZYVPelloxFetcher::PackageInstall& packageInstaller()
{
    static QZYVPelloxFetcher::PackageInstall install;
    return install;
}

std::unique_ptr<RemotePackageFetcher>& installedPackageFetcher()
{
    static std::unique_ptr<RemotePackageFetcher> fetcher;
    return fetcher;
}

std::unique_ptr<RemoteTransformerFetcher>& installedTransformerFetcher()
{
    static std::unique_ptr<RemoteTransformerFetcher> fetcher;
    return fetcher;
}

constexpr int kWarningLevel = 2;

} // namespace

QZYVPelloxFetcher::QZYVPelloxFetcher(const QString& depot)
    : depot_(depot.isEmpty() ? QString() : QDir(depot).absolutePath())
{ }

QZYVPelloxFetcher::~QZYVPelloxFetcher() = default;

QString QZYVPelloxFetcher::depot() const
{
    // The default folder is asked for on every call, not stored.
    return depot_.isEmpty() ? zyv::pellox_rest_api::RemoteTemplateManager::depotFolder() : depot_;
}

QString QZYVPelloxFetcher::transformerFolder()
{
    const QString user = ZYV_userResourceDirectory(ResourceType::Transformer);
    return user.isEmpty() ? QString() : user + QStringLiteral("/Pellox");
}

void QZYVPelloxFetcher::setPackageInstaller(PackageInstall install)
{
    packageInstaller() = std::move(install);
}

// Returns an empty text so that callers can write "return fail(...)". The logger may be null.
QString QZYVPelloxFetcher::fail(const QString& reason, Logger* logger)
{
    lastError_ = reason;
    if (logger)
        logger->logFetchMessage(reason, kWarningLevel);
    if (QZYVLogManager* log = QZYVLogManager::instance())
        log->logError(reason, QStringLiteral("Pellox"));
    return QString();
}

QString QZYVPelloxFetcher::fetch(const Cache::Document& document, Logger* logger, QWidget* parent)
{
    Q_UNUSED(parent);
    lastError_.clear();
    // Prepared early because a malformed checksum and a mismatching one give the same message.
    const QString refused = fetcherText("The download of '%1' was refused: its checksum does not match the catalogue.")
                                .arg(document.name);
    if (!Cache::isSha256Text(document.sha256))
        return fail(refused, logger);
    // The name is later joined to the depot, the private folder and the transformer folder, so it
    // is checked before any path is built from it.
    if (!Cache::isDepotFileName(document.file))
        return fail(fetcherText("The download of '%1' was refused: its catalogue entry names no file of the depot.")
                        .arg(document.name),
                    logger);
    const QString folder = depot();
    const QFileInfo source(QDir(folder).filePath(document.file));
    // An empty folder must be caught here, because the source path would then be relative to the
    // current directory.
    if (folder.isEmpty() || !source.isFile())
        return fail(fetcherText("'%1' could not be downloaded: the file '%2' is not in the depot.")
                        .arg(document.name, document.file),
                    logger);
    // Refuses a large file before any copying; the loop below counts again, as the file may grow
    // after this look.
    if (source.size() > kMaxComponentBytes)
        return fail(fetcherText("'%1' could not be downloaded: its file is too large.").arg(document.name), logger);
    QFile input(source.absoluteFilePath());
    if (!input.open(QIODevice::ReadOnly))
        return fail(fetcherText("'%1' could not be downloaded: %2").arg(document.name, input.errorString()), logger);
    // The bytes are copied once into a private folder, hashed as they stream (never held whole), and only
    // that checked copy is ever installed.
    QString copyFolder;
    try {
        copyFolder = vxk::tempDir(QString(), QStringLiteral("pellox_XXXXXX"));
    } catch (const vxk::Throwable& e) {
        return fail(e.message(), logger);
    }
    // Removes the private folder on every way out. It is declared before the copy's QFile and so
    // destroyed after it, when the file is closed. The installer must be done with the archive
    // when it returns, as the folder goes with this call.
    struct Discard
    {
        QString path;
        ~Discard() { QDir(path).removeRecursively(); }
    } discard{copyFolder};
    QFile copy(QDir(copyFolder).filePath(document.file));
    // NewOnly fails if the file already exists, and Unbuffered passes each write straight on, so a
    // full disk shows up at the write that hits it.
    if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return fail(fetcherText("'%1' could not be downloaded: %2").arg(document.name, copy.errorString()), logger);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray chunk(1 << 16, Qt::Uninitialized);
    // Reads up to 65536 bytes a turn: a file of 150000 bytes comes as 65536, 65536 and 18928, then
    // 0 ends the loop.
    for (qint64 total = 0;;) {
        const qint64 n = input.read(chunk.data(), chunk.size());
        if (n < 0)
            return fail(fetcherText("'%1' could not be downloaded: %2").arg(document.name, input.errorString()), logger);
        if (n == 0)
            break;
        total += n;
        if (total > kMaxComponentBytes)
            return fail(fetcherText("'%1' could not be downloaded: its file is too large.").arg(document.name), logger);
        // The hash takes the very bytes written to the copy, so a later change of the depot file
        // cannot separate the two.
        hash.addData(QByteArrayView(chunk.constData(), n));
        if (copy.write(chunk.constData(), n) != n)
            return fail(fetcherText("'%1' could not be downloaded: %2").arg(document.name, copy.errorString()), logger);
    }
    if (!copy.flush())
        return fail(fetcherText("'%1' could not be downloaded: %2").arg(document.name, copy.errorString()), logger);
    // Closed before the installer or the final copy opens the file by name.
    copy.close();
    // toHex() gives lower case, so the catalogue's text is lowered to match.
    if (QString::fromLatin1(hash.result().toHex()) != document.sha256.toLower())
        return fail(refused, logger);

    // A package, or a transformer that comes in one: its file is the package's archive.
    if (document.type == Cache::kPackageDocument || document.inPackage) {
        // A package document names itself; a transformer inside a package is installed by its
        // package's name and version, so the whole package arrives, not just that transformer.
        const QString packageId = document.type == Cache::kPackageDocument ? document.name : document.packageName;
        const QString packageVersion =
            document.type == Cache::kPackageDocument ? document.version : document.packageVersion;
        const PackageInstall& install = packageInstaller();
        if (!install)
            return fail(fetcherText("The package '%1' cannot be installed here.").arg(document.name), logger);
        QString error;
        if (!install(copy.fileName(), packageId, packageVersion, error))
            return fail(error, logger);
        const QStringList packageFolders = QZYVPackageManager::instance()->packageFolders();
        // This path is put together from the first package folder, not reported by the installer.
        // Without package folders the result is empty although the install succeeded.
        return packageFolders.isEmpty() ? QString() : QDir(packageFolders.first()).filePath(packageId);
    }

    const QString target = transformerFolder();
    // The empty test comes first so that no folder is created from an empty path, as happens when
    // there is no user resource directory.
    if (target.isEmpty() || !vxk::ZYVDirectory(target).create() || !QFileInfo(target).isDir())
        return fail(fetcherText("'%1' could not be installed: the folder '%2' cannot be created.").arg(document.name, target),
                    logger);
    const QString destination = QDir(target).filePath(document.file);
    const QFileInfo existing(destination);
    // isSymLink() is asked separately because exists() and isFile() follow links: a link to a
    // regular file would pass as one, and a dangling link would count as absent. An existing
    // regular file is allowed.
    if (existing.isSymLink() || (existing.exists() && !existing.isFile()))
        return fail(fetcherText("'%1' could not be installed: '%2' is not a regular file.").arg(document.name, destination),
                    logger);
    // Copies from the checked private copy, never from the depot file again.
    if (QString reason; !vxk::AtomicFile::copyFile(copy.fileName(), destination, &reason))
        return fail(fetcherText("'%1' could not be installed: %2").arg(document.name, reason), logger);
    if (logger)
        logger->logFetchMessage(fetcherText("Downloaded '%1' from ZYV Pellox.").arg(document.name), 0);
    return destination;
}

// Every type other than kFormatDocument is called a custom transformer in the question. The type
// comes from the parameter, not from the document.
bool QZYVPelloxFetcher::showComponentInstallWarning(const Cache::Document& document, int documentType, QWidget* parent)
{
    const QString kind = documentType == Cache::kFormatDocument ? fetcherText("custom format")
                                                                : fetcherText("custom transformer");
    qzyvmessagebox_optargs::ShowWarning options;
    options.title = fetcherText("Install Component");
    options.informativeText =
        fetcherText("Components from outside ZYV Pellox are not checked. Install it only if you trust where it came "
                    "from.");
    options.yesNoButtons = true;
    options.defaultYes = false;
    return QZYVMessageBox::showWarning(parent, fetcherText("Install the %1 '%2'?").arg(kind, document.name), options);
}

// A fetcher set with setInstance() wins, even without a catalogue manager; otherwise the shared
// default is used, or null when there is no manager. Callers do not own the pointer, and a
// replaced fetcher is destroyed by the next setInstance(), so it should not be kept.
RemotePackageFetcher* RemotePackageFetcher::instance()
{
    std::unique_ptr<RemotePackageFetcher>& installed = installedPackageFetcher();
    if (installed)
        return installed.get();
    if (!zyv::pellox_rest_api::RemotePackageManager::instance())
        return nullptr;
    static RemotePackageFetcher catalogueFetcher;
    return &catalogueFetcher;
}

void RemotePackageFetcher::setInstance(std::unique_ptr<RemotePackageFetcher> fetcher)
{
    // Passing null drops the replacement and brings back the catalogue's own fetcher.
    installedPackageFetcher() = std::move(fetcher);
}

bool RemotePackageFetcher::package(const QString& packageId, const QString& version, Cache::Document& document) const
{
    const auto* manager = zyv::pellox_rest_api::RemotePackageManager::instance();
    // Without a manager this is false and the document is left untouched.
    return manager && manager->package(packageId, version, document);
}

// Follows the same order as RemotePackageFetcher::instance(), but depends on the transformer
// manager, so one of the two can be null while the other is not.
RemoteTransformerFetcher* RemoteTransformerFetcher::instance()
{
    std::unique_ptr<RemoteTransformerFetcher>& installed = installedTransformerFetcher();
    if (installed)
        return installed.get();
    if (!zyv::pellox_rest_api::RemoteTransformerManager::instance())
        return nullptr;
    static RemoteTransformerFetcher catalogueFetcher;
    return &catalogueFetcher;
}

void RemoteTransformerFetcher::setInstance(std::unique_ptr<RemoteTransformerFetcher> fetcher)
{
    installedTransformerFetcher() = std::move(fetcher);
}

std::optional<Cache::Document> RemoteTransformerFetcher::transformer(const QString& name, int version, int rule) const
{
    const auto* manager = zyv::pellox_rest_api::RemoteTransformerManager::instance();
    // No manager reads the same as no match: both give an empty optional.
    return manager ? manager->transformer(name, version, rule) : std::nullopt;
}
