/*
 * Checks a package archive against the hash in its own manifest, unpacks it into a package folder,
 * and takes installed packages away again. Installing runs in a fixed order: read the manifest,
 * test its names, compare the hash of the contents, extract into a temporary folder, then rename
 * that folder to the package's identifier. A package file given by the user can first go through
 * the replace question, which reads the manifest but writes nothing. Installing uses just the
 * first package folder, while removal searches all of them.
 */
#include "gallery/qzyvpackageinstaller.h"

#include "log/qzyvlogmanager.h"
#include "params/packageinfo.h"
#include "params/qzyvpackagemanager.h"
#include "server/cache.h"
#include "toolkit/zyvdirectory.h"
#include "widgets/qzyvmessagebox.h"
#include "wsmodel/zyvarchive.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

namespace {

const QString kArchiveManifest = QStringLiteral("manifest.json");
// Upper bounds in bytes: 1,048,576 for the manifest, 268,435,456 for one entry and 1,073,741,824
// for the whole package. The entry and total limits are given to both the hashing pass and the
// extraction, so an archive meets the same bounds in each.
constexpr qint64 kMaxArchiveManifest = 1 << 20;
constexpr qint64 kMaxPackageEntry = qint64(256) << 20;
constexpr qint64 kMaxPackageTotal = qint64(1) << 30;

} // namespace

// The text becomes a folder name and part of a file name, so it starts with a letter, digit or
// underscore and has at most 128 characters. "1.2.0-rc1" passes, "" and ".hidden" fail. "a..b"
// would match the pattern and is turned down by the separate test for "..".
bool QZYVPackageInstaller::isPlainName(const QString& text)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.-]{0,127}$"));
    return plain.match(text).hasMatch() && !text.contains(QLatin1String(".."));
}

// Builds the path without looking at the disk: "abc" and "1.2.0" give a path ending in
// /packages/abc-1.2.0.zpkg, whether or not that file exists.
QString QZYVPackageInstaller::storeFile(const QString& packageId, const QString& version)
{
    if (!isPlainName(packageId) || !isPlainName(version))
        return QString();
    return zyv::pellox_rest_api::Cache::folder() + QStringLiteral("/packages/%1-%2.zpkg").arg(packageId, version);
}

// Hashes whatever entries it is given, so the caller must leave out manifest.json and folder
// entries, as install() does. Both have to sort and frame the entries alike, or a package hashed
// here would be refused there.
QString QZYVPackageInstaller::contentHash(const QList<std::pair<QString, QByteArray>>& entries)
{
    QList<std::pair<QString, QByteArray>> sorted = entries;
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const auto& [name, data] : sorted) {
        hash.addData(name.toUtf8());
        // The NUL marks where the name ends. Without it the entry "ab" holding "c" and the entry
        // "a" holding "bc" would both feed "abc" to the hash.
        hash.addData(QByteArray(1, '\0'));
        hash.addData(data);
    }
    return QString::fromLatin1(hash.result().toHex());
}

bool QZYVPackageInstaller::install(const QString& archivePath, const QString& expectedId,
                                   const QString& expectedVersion, QString& error)
{
    QZYVPackageManager* packages = QZYVPackageManager::instance();
    const QStringList folders = packages->packageFolders();
    if (folders.isEmpty()) {
        error = QObject::tr("No package folder is set up.");
        return false;
    }
    ZYVArchive archive(archivePath);
    const QStringList names = archive.entries();
    // An archive without entries is handled like one that cannot be opened, with the archive's own
    // error text as the reason.
    if (names.isEmpty()) {
        error = QObject::tr("The package %1 cannot be read: %2").arg(archivePath, archive.errorString());
        return false;
    }
    QByteArray manifestBytes;
    if (!archive.read(kArchiveManifest, kMaxArchiveManifest, manifestBytes)) {
        error = QObject::tr("The package %1 has no readable manifest.").arg(archivePath);
        return false;
    }
    const QJsonDocument manifestDocument = QJsonDocument::fromJson(manifestBytes);
    if (!manifestDocument.isObject()) {
        error = QObject::tr("The package %1 has no readable manifest.").arg(archivePath);
        return false;
    }
    const QJsonObject manifest = manifestDocument.object();
    const QString id = manifest.value(QStringLiteral("name")).toString();
    const QString version = manifest.value(QStringLiteral("version")).toString();
    // Lowered because toHex() gives lower-case digits; a manifest that records its hash in
    // capitals still matches.
    const QString recorded = manifest.value(QStringLiteral("sha256")).toString().toLower();
    // A missing or non-text field reads as an empty string and is refused here too. The test comes
    // before any path is made from the identifier.
    if (!isPlainName(id) || !isPlainName(version)) {
        error = QObject::tr("The package %1 cannot be installed: its manifest names the package \"%2\", version \"%3\"; "
                            "both must be plain names (letters, digits, \"_\", \".\" and \"-\", without \"..\").")
                    .arg(archivePath, id, version);
        return false;
    }
    // An empty expectation is not compared, so a caller can ask for any version of one package, or
    // accept whatever the archive holds.
    if ((!expectedId.isEmpty() && id != expectedId) || (!expectedVersion.isEmpty() && version != expectedVersion)) {
        error = QObject::tr("The package %1 does not hold the package %2 %3: it holds %4 %5.")
                    .arg(archivePath, expectedId, expectedVersion, id, version);
        return false;
    }
    // The contents, checked against the manifest's hash before anything is written: hashed as they are
    // inflated, never held, and bounded by what the archive declares before any of it is inflated.
    QStringList contents;
    // The manifest records the hash and so cannot be part of it. Names ending in "/" are folder
    // entries and are left out as well.
    for (const QString& name : names)
        if (name != kArchiveManifest && !name.endsWith(QLatin1Char('/')))
            contents.append(name);
    // Same comparison as in contentHash(). The hash depends on the order of the entries, so the
    // order stored in the archive must not be used.
    std::sort(contents.begin(), contents.end());
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const bool read = archive.readEach(
        contents, kMaxPackageEntry, kMaxPackageTotal,
        [&hash](const QString& name) {
            hash.addData(name.toUtf8());
            // The length is given explicitly, since a view made from the literal alone would end
            // at the NUL and add nothing.
            hash.addData(QByteArrayView("\0", 1));
        },
        [&hash](const char* data, qint64 size) { hash.addData(QByteArrayView(data, size)); });
    if (!read) {
        error = QObject::tr("The package %1 was refused: %2. Nothing was installed.").arg(archivePath, archive.errorString());
        return false;
    }
    // A manifest without a hash is refused, not installed unchecked.
    if (recorded.isEmpty() || QString::fromLatin1(hash.result().toHex()) != recorded) {
        error = QObject::tr("The package %1 is damaged or was altered: its contents do not match the SHA-256 its "
                            "manifest records. Nothing was installed.")
                    .arg(archivePath);
        return false;
    }
    // Extract beside the target, then swap it in: a failure leaves the installed version as it was.
    const QString base = folders.first();
    if (!vxk::ZYVDirectory(base).create()) {
        error = QObject::tr("The package folder %1 cannot be created.").arg(base);
        return false;
    }
    // The staging folder lies in the package folder itself, so the final step can be a rename
    // within it. Its leading dot keeps it apart from every package, as no plain name starts with
    // one. On an early return the destructor deletes it with what was extracted.
    QTemporaryDir staging(QDir(base).filePath(QStringLiteral(".install-XXXXXX")));
    if (!staging.isValid()) {
        error = QObject::tr("The package folder %1 is not writable.").arg(base);
        return false;
    }
    ZYVArchive extractor(archivePath);
    // This is a second archive object, so the limits passed to readEach() above do not carry over
    // to it.
    extractor.setLimits({.maxEntrySize = kMaxPackageEntry, .maxTotalSize = kMaxPackageTotal});
    if (extractor.extractAll(vxk::ZYVDirectory(staging.path())).isEmpty()) {
        error = QObject::tr("The package %1 was refused: %2. Nothing was installed.").arg(archivePath, extractor.errorString());
        return false;
    }
    // The installed manifest is the archive's, as the package manager reads it.
    QFile::remove(QDir(staging.path()).filePath(QStringLiteral("package.json")));
    if (!QFile::rename(QDir(staging.path()).filePath(kArchiveManifest), QDir(staging.path()).filePath(QStringLiteral("package.json")))) {
        error = QObject::tr("The package %1 cannot be installed.").arg(id);
        return false;
    }
    const QString target = vxk::ZYVDirectory(base).filePathInside(id);
    if (target.isEmpty()) {
        error = QObject::tr("The package %1 cannot be installed.").arg(id);
        return false;
    }
    if (QFileInfo::exists(target) && !vxk::ZYVDirectory(target).removeRecursively()) {
        error = QObject::tr("The installed version of %1 cannot be replaced.").arg(id);
        return false;
    }
    if (!QDir().rename(staging.path(), target)) {
        error = QObject::tr("The package %1 cannot be moved into %2.").arg(id, target);
        return false;
    }
    // The staging folder has become the target, so there is nothing left for the destructor to
    // clean up.
    staging.setAutoRemove(false);
    packages->reloadPackages();
    return true;
}

bool QZYVPackageInstaller::confirmReplacing(const QString& archivePath, QWidget* parent, QString& id, QString& version,
                                            QString& error)
{
    ZYVArchive archive(archivePath);
    QByteArray manifestBytes;
    if (archive.entries().isEmpty() || !archive.read(kArchiveManifest, kMaxArchiveManifest, manifestBytes)) {
        error = QObject::tr("The package %1 has no readable manifest.").arg(archivePath);
        return false;
    }
    // Content that is not a JSON object gives an empty object here, hence an empty name, which the
    // next test refuses.
    const QJsonObject manifest = QJsonDocument::fromJson(manifestBytes).object();
    id = manifest.value(QStringLiteral("name")).toString();
    version = manifest.value(QStringLiteral("version")).toString();
    if (!isPlainName(id) || !isPlainName(version)) {
        error = QObject::tr("The package %1 names no package that can be installed.").arg(archivePath);
        return false;
    }
    const QString installed = QZYVPackageManager::instance()->installedVersion(id);
    if (installed.isEmpty())
        return true;
    const int newer = zyv::internal::_v0::pkg::PackageInfo::compareVersions(version, installed);
    const QString file = QFileInfo(archivePath).fileName();
    QString text;
    if (newer > 0)
        text = QObject::tr("Version %1 of the package '%2' is installed. Replace it with version %3 from '%4'?")
                   .arg(installed, id, version, file);
    else if (newer == 0)
        text = QObject::tr("Version %1 of the package '%2' is installed already. Replace it with the copy in '%3'?")
                   .arg(installed, id, file);
    else
        text = QObject::tr("Version %1 of the package '%2' is installed; '%3' holds the older version %4. Replace "
                           "the installed version with the older one?")
                   .arg(installed, id, file, version);
    bool checked = false;
    // Yes is the default button just for a newer version; for the same version as well as an older
    // one it is No.
    const QMessageBox::StandardButton answer = QZYVMessageBox::showMessageBox(
        parent, QMessageBox::Question, QObject::tr("Replace Installed Package"), text,
        QObject::tr("The transformers and formats of the installed version are replaced by those of the file."),
        QString(), QMessageBox::Yes | QMessageBox::No, newer > 0 ? QMessageBox::Yes : QMessageBox::No, 0, checked);
    // An empty error together with false tells the caller that the user declined, as opposed to a
    // file that could not be used.
    error.clear();
    return answer == QMessageBox::Yes;
}

bool QZYVPackageInstaller::uninstall(const QString& packageId, QWidget* parent, QString* error)
{
    QString reason;
    bool removed = false;
    if (isPlainName(packageId)) {
        // Goes through the folders in order and stops at the first match, so a copy of the same
        // package in a later folder stays.
        for (const QString& folder : QZYVPackageManager::instance()->packageFolders()) {
            const QString path = vxk::ZYVDirectory(folder).filePathInside(packageId);
            QFile manifest(QDir(path).filePath(QStringLiteral("package.json")));
            // Links are passed over, so a package that is linked into the folder is not removed
            // through its link. A folder without a readable package.json is passed over too.
            if (path.isEmpty() || QFileInfo(path).isSymLink() || !manifest.open(QIODevice::ReadOnly))
                continue;
            // A longer manifest is cut off at the limit, no longer parses and yields no name, so
            // its folder is left alone.
            const QJsonObject object = QJsonDocument::fromJson(manifest.read(kMaxArchiveManifest)).object();
            manifest.close();
            if (object.value(QStringLiteral("name")).toString() != packageId)
                continue;
            if (!vxk::ZYVDirectory(path).removeRecursively()) {
                reason = QObject::tr("The package folder %1 cannot be removed.").arg(path);
                break;
            }
            removed = true;
            break;
        }
    }
    // A reason set in the loop is kept. This one also covers an identifier that is not a plain
    // name, for which no folder was searched.
    if (!removed && reason.isEmpty())
        reason = QObject::tr("The package %1 is not installed.").arg(packageId);
    if (removed) {
        QZYVPackageManager::instance()->reloadPackages();
        return true;
    }
    if (error)
        *error = reason;
    QZYVMessageBox::showError(parent, QObject::tr("The package could not be removed."), {.informativeText = reason});
    return false;
}
