#include "cache.h"

#include "toolkit/atomicfile.h"
#include "toolkit/tempfiles.h"
#include "toolkit/throwable.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QMutex>
#include <QtCore/QUrl>

#include <atomic>

namespace zyv::pellox_rest_api {

namespace {

std::atomic<bool> g_enabled{false};
QMutex g_mutex;

constexpr qint64 kMaxDocumentBytes = 1024 * 1024;

// The file of a document: one folder per type, the name percent-encoded (dots too) so that no name can
// leave the folder or make a hidden file.
QString documentPath(Cache::DocumentType type, const QString& name)
{
    const QString fileName = QString::fromLatin1(QUrl::toPercentEncoding(name, " ", "."));
    return Cache::folder() + QStringLiteral("/%1/%2.json").arg(int(type)).arg(fileName);
}

QJsonObject toJson(const Cache::Document& document)
{
    return {{QStringLiteral("type"), int(document.type)},
            {QStringLiteral("name"), document.name},
            {QStringLiteral("version"), document.version},
            {QStringLiteral("minimumBuild"), document.minimumBuild},
            {QStringLiteral("inPackage"), document.inPackage},
            {QStringLiteral("packageName"), document.packageName},
            {QStringLiteral("packageVersion"), document.packageVersion},
            {QStringLiteral("transformerIdentity"), document.transformerIdentity},
            {QStringLiteral("file"), document.file},
            {QStringLiteral("sha256"), document.sha256}};
}

Cache::Document fromJson(const QJsonObject& object)
{
    Cache::Document document;
    document.type = Cache::DocumentType(object.value(QStringLiteral("type")).toInt());
    document.name = object.value(QStringLiteral("name")).toString();
    document.version = object.value(QStringLiteral("version")).toString();
    document.minimumBuild = object.value(QStringLiteral("minimumBuild")).toInt();
    document.inPackage = object.value(QStringLiteral("inPackage")).toBool();
    document.packageName = object.value(QStringLiteral("packageName")).toString();
    document.packageVersion = object.value(QStringLiteral("packageVersion")).toString();
    document.transformerIdentity = object.value(QStringLiteral("transformerIdentity")).toString();
    document.file = object.value(QStringLiteral("file")).toString();
    document.sha256 = object.value(QStringLiteral("sha256")).toString();
    return document;
}

} // namespace

void Cache::enable()
{
    g_enabled = true;
    loadCatalogue();
}

void Cache::disable()
{
    g_enabled = false;
    unloadCatalogue();
}

bool Cache::isEnabled()
{
    return g_enabled;
}

QString Cache::folder()
{
    return vxk::zyvCacheDir() + QStringLiteral("/pellox");
}

bool Cache::store(const Document& document)
{
    if (!isEnabled() || document.type == kUnknownDocument || document.name.isEmpty())
        return false;
    QMutexLocker lock(&g_mutex);
    try {
        const QString path = documentPath(document.type, document.name);
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            return false;
        return vxk::AtomicFile::writeFile(path, QJsonDocument(toJson(document)).toJson(QJsonDocument::Compact));
    } catch (const vxk::Throwable&) {
        // No cache folder: nothing kept.
        return false;
    }
}

bool Cache::lookup(DocumentType type, const QString& name, Document& document)
{
    if (!isEnabled() || name.isEmpty())
        return false;
    QMutexLocker lock(&g_mutex);
    QFile file;
    try {
        file.setFileName(documentPath(type, name));
    } catch (const vxk::Throwable&) {
        return false;
    }
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxDocumentBytes)
        return false;
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !json.isObject())
        return false;
    const Document found = fromJson(json.object());
    // A file that names another entry is not this one's.
    if (found.type != type || found.name != name)
        return false;
    document = found;
    return true;
}

void Cache::clear()
{
    QMutexLocker lock(&g_mutex);
    try {
        QDir(folder()).removeRecursively();
    } catch (const vxk::Throwable&) {
        // No cache folder: nothing to forget.
    }
}

} // namespace zyv::pellox_rest_api
