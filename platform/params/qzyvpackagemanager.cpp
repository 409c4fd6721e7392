/*
 * Builds a table of installed packages from the package.json files under folders_ and answers
 * queries from it and from the remote catalogue. ensureLoaded fills packages_ on the first query,
 * and later queries reuse it until reloadPackages clears it, so changes on disk go unseen until
 * then. Resource queries go through owner, which finds the package that lists a transformer or
 * format, while package queries look up the full id directly. currentVersion and remoteHelpUrl
 * also scan the catalogue, which may be absent.
 */
#include "qzyvpackagemanager.h"

#include "log/qzyvlogmanager.h"
#include "server/cache.h"
#include "server/remotepackagemanager.h"
#include "uicore/version.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QStandardPaths>
#include <QtCore/QVersionNumber>

namespace {

// Both limits are inclusive: a manifest of exactly 16777216 bytes is still read. Sizes are
// compared before readAll, so a file over the limit is not loaded into memory.
constexpr qint64 kMaxManifestBytes = 16 * 1024 * 1024;
constexpr qint64 kMaxPackageHelpBytes = 1024 * 1024;

// A missing key or a value that is not an array gives an empty list. Entries that are not strings
// are dropped, so ["a", 3, "b"] yields a and b.
QStringList manifestList(const QJsonObject& object, const char* key)
{
    QStringList result;
    for (const QJsonValue& value : object.value(QLatin1String(key)).toArray()) {
        if (value.isString())
            result.append(value.toString());
    }
    return result;
}

void logManifestProblem(const QString& text)
{
    // Without a log manager the text goes to Qt's warning output. It is passed through %s so that
    // a percent sign in a path is not read as a format directive.
    if (QZYVLogManager* log = QZYVLogManager::instance())
        log->logWarning(text, QStringLiteral("Packages"));
    else
        qWarning("%s", qPrintable(text));
}

// A Pellox version that this build supports.
bool supportedHere(const zyv::pellox_rest_api::Cache::Document& document)
{
    // The limit is exclusive: with a limit of 500, build 499 is supported and build 500 is not. A
    // document without a limit is supported.
    return !document.buildLimit || ui::core::kBuildNumber < *document.buildLimit;
}

} // namespace

QZYVPackageManager* QZYVPackageManager::instance()
{
    static QZYVPackageManager* manager = new QZYVPackageManager;
    return manager;
}

QZYVPackageManager::QZYVPackageManager()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Without a data location the list stays empty, and no package is found until
    // setPackageFolders supplies folders.
    if (!base.isEmpty())
        folders_.append(QDir::cleanPath(base + QStringLiteral("/zyv/Packages")));
}

void QZYVPackageManager::setPackageFolders(const QStringList& folders)
{
    folders_ = folders;
    reloadPackages();
}

QStringList QZYVPackageManager::packageFolders() const
{
    return folders_;
}

void QZYVPackageManager::reloadPackages()
{
    // Both the flag and the table must be reset before loading: ensureLoaded returns at once while
    // loaded_ is set, and it keeps ids already in the table, so old entries would hide changed
    // manifests. Loading comes before the signal so that receivers query the new table.
    loaded_ = false;
    packages_.clear();
    ensureLoaded();
    Q_EMIT packagesChanged();
}

void QZYVPackageManager::ensureLoaded() const
{
    if (loaded_)
        return;
    // Set before the scan, so that a scan that finds nothing is not repeated by every later query.
    loaded_ = true;
    for (const QString& folder : folders_) {
        const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& entry : entries) {
            const QString path = entry.absoluteFilePath() + QStringLiteral("/package.json");
            QFile file(path);
            // A folder without a readable manifest is skipped without a log line.
            if (!file.open(QIODevice::ReadOnly))
                continue;
            if (file.size() > kMaxManifestBytes) {
                logManifestProblem(QStringLiteral("Package manifest left out (larger than 16 MiB): %1").arg(path));
                continue;
            }
            QJsonParseError error;
            const QJsonDocument json = QJsonDocument::fromJson(file.readAll(), &error);
            const QJsonObject object = json.object();
            const QString id = object.value(QStringLiteral("name")).toString();
            const QString version = object.value(QStringLiteral("version")).toString();
            // toString gives an empty text for a value that is not a string, so a numeric version
            // such as 2 also counts as malformed.
            if (error.error != QJsonParseError::NoError || !json.isObject() || id.isEmpty() || version.isEmpty()) {
                logManifestProblem(QStringLiteral("Package manifest left out (malformed): %1").arg(path));
                continue;
            }
            Installed installed;
            installed.folder = entry.absoluteFilePath();
            // The vendor ends at the first dot: "acme.tools.extra" gives vendor "acme" and name
            // "tools.extra". An id without a dot has an empty vendor. The table key remains the
            // full id.
            const int dot = id.indexOf(QLatin1Char('.'));
            installed.info.vendor = dot < 0 ? QString() : id.left(dot);
            installed.info.name = dot < 0 ? id : id.mid(dot + 1);
            installed.info.version = version;
            installed.info.title = object.value(QStringLiteral("title")).toString(id);
            installed.info.transformers = manifestList(object, "transformers");
            installed.info.formats = manifestList(object, "formats");
            installed.info.webServices = manifestList(object, "webServices");
            installed.info.pythonPackages = manifestList(object, "pythonPackages");
            installed.info.webFilesystems = manifestList(object, "webFilesystems");
            // Negative, missing or non-integer values become 0, which incompatibleInstalled reads
            // as no limit.
            installed.unsupportedFromBuild = qMax(0, object.value(QStringLiteral("unsupportedFromBuild")).toInt());
            const QJsonObject help = object.value(QStringLiteral("help")).toObject();
            for (auto it = help.begin(); it != help.end(); ++it)
                installed.help.insert(it.key(), it.value().toString());
            // The first folder that holds a package wins.
            if (!packages_.contains(id))
                packages_.insert(id, installed);
        }
    }
}

// The result points into packages_, so it must not be kept across a reload, which clears the
// table.
const QZYVPackageManager::Installed* QZYVPackageManager::owner(const QString& name, int kind) const
{
    ensureLoaded();
    // An unknown kind is refused here, because the choice below would otherwise treat it as a
    // transformer.
    if (kind != TransformerResource && kind != FormatResource)
        return nullptr;
    for (auto it = packages_.constBegin(); it != packages_.constEnd(); ++it) {
        const QStringList& names = kind == FormatResource ? it->info.formats : it->info.transformers;
        if (names.contains(name))
            return &it.value();
    }
    return nullptr;
}

QStringList QZYVPackageManager::installedPackages() const
{
    ensureLoaded();
    QStringList ids = packages_.keys();
    // QHash has no defined key order, so the sort is what makes the result stable.
    ids.sort();
    return ids;
}

bool QZYVPackageManager::isInstalled(const QString& packageId) const
{
    ensureLoaded();
    return packages_.contains(packageId);
}

bool QZYVPackageManager::packageExists(const QString& packageId, const QString& version) const
{
    ensureLoaded();
    const auto it = packages_.constFind(packageId);
    // The version is compared as text, not as a number: "1.0" does not match an installed "1.0.0".
    return it != packages_.constEnd() && (version.isEmpty() || it->info.version == version);
}

bool QZYVPackageManager::isPackageResource(const QString& name, int kind) const
{
    return owner(name, kind) != nullptr;
}

zyv::internal::_v0::pkg::PackageInfo QZYVPackageManager::packageInfo(const QString& name, int kind) const
{
    const Installed* installed = owner(name, kind);
    return installed ? installed->info : zyv::internal::_v0::pkg::PackageInfo();
}

QString QZYVPackageManager::markDownHelpText(const QString& name, int kind, const QString& language) const
{
    Q_UNUSED(language);
    const Installed* installed = owner(name, kind);
    // Help is keyed by resource name alone, so a transformer and a format of the same name in one
    // package share one text. The kind only decides which package is consulted.
    return installed ? installed->help.value(name) : QString();
}

QString QZYVPackageManager::markDownHelpText(const QString& packageId) const
{
    ensureLoaded();
    const auto it = packages_.constFind(packageId);
    if (it == packages_.constEnd())
        return QString();
    const QString path = it->folder + QStringLiteral("/help.md");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        logManifestProblem(QStringLiteral("Package %1 has no help (%2 is missing).").arg(packageId, path));
        return QString();
    }
    if (file.size() > kMaxPackageHelpBytes) {
        logManifestProblem(QStringLiteral("Package help left out (larger than 1 MiB): %1").arg(path));
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

QString QZYVPackageManager::remoteHelpUrl(const QString& packageId, const QString& language) const
{
    Q_UNUSED(language);
    const auto* remote = zyv::pellox_rest_api::RemotePackageManager::instance();
    if (!remote)
        return QString();
    QString url;
    QVersionNumber newest;
    for (const zyv::pellox_rest_api::Cache::Document& document : remote->packages()) {
        if (document.name != packageId || document.helpUrl.isEmpty())
            continue;
        const QVersionNumber number = QVersionNumber::fromString(document.version);
        // The first entry with an address is taken even if its version does not parse. After that
        // versions compare by numeric segment, so 1.10 beats 1.9, and an equal version keeps the
        // earlier entry. Build limits are not considered here.
        if (url.isEmpty() || number > newest) {
            url = document.helpUrl;
            newest = number;
        }
    }
    return url;
}

QString QZYVPackageManager::installedVersion(const QString& packageId) const
{
    ensureLoaded();
    const auto it = packages_.constFind(packageId);
    return it == packages_.constEnd() ? QString() : it->info.version;
}

std::optional<zyv::internal::_v0::pkg::PackageInfo> QZYVPackageManager::installedPackage(const QString& packageId) const
{
    ensureLoaded();
    const auto it = packages_.constFind(packageId);
    if (it == packages_.constEnd())
        return std::nullopt;
    return it->info;
}

bool QZYVPackageManager::incompatibleInstalled(const QString& packageId) const
{
    const int from = incompatibleFromBuild(packageId);
    // 0 means no limit or a package that is not installed. Without the first test, a build number
    // of 0 or more would count as incompatible.
    return from > 0 && ui::core::kBuildNumber >= from;
}

int QZYVPackageManager::incompatibleFromBuild(const QString& packageId) const
{
    ensureLoaded();
    const auto it = packages_.constFind(packageId);
    return it == packages_.constEnd() ? 0 : it->unsupportedFromBuild;
}

QString QZYVPackageManager::currentVersion(const QString& packageId) const
{
    // The installed version is the starting point, so an older catalogue entry cannot replace it:
    // with 2.3 installed and 2.2 offered, the result is 2.3. If nothing is installed, the first
    // supported entry is taken and later ones must be higher.
    QString best = installedVersion(packageId);
    QVersionNumber bestNumber = QVersionNumber::fromString(best);
    if (auto* remote = zyv::pellox_rest_api::RemotePackageManager::instance()) {
        for (const zyv::pellox_rest_api::Cache::Document& document : remote->packages()) {
            if (document.name != packageId || !supportedHere(document))
                continue;
            const QVersionNumber number = QVersionNumber::fromString(document.version);
            if (best.isEmpty() || number > bestNumber) {
                best = document.version;
                bestNumber = number;
            }
        }
    }
    return best;
}

bool QZYVPackageManager::updateAvailable(const QString& packageId) const
{
    const QString installed = installedVersion(packageId);
    // Needed because currentVersion also answers for packages that are not installed, and an
    // offered version would then look like an update.
    if (installed.isEmpty())
        return false;
    // Parsing stops at the first part that is not numeric, so "2.0.0-beta" and "2.0.0" compare as
    // equal and give no update.
    return QVersionNumber::fromString(currentVersion(packageId)) > QVersionNumber::fromString(installed);
}

#include "moc_qzyvpackagemanager.cpp"
