/*
 * Lists the example files of a folder and hands out private, writable copies of them. instance()
 * picks the installed fetcher or a default one over the examples folder. The references that
 * examples() returns are plain file names, which fetch() checks, resolves against the same folder
 * and copies into a temporary one. Failures come back as an empty path with an optional reason
 * text.
 */
#include "widgets/remotetemplatefetcher.h"

#include "toolkit/tempfiles.h"
#include "toolkit/throwable.h"
#include "toolkit/zyvhome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A function-local static is built on first use, so it does not depend on the initialization order
// of other globals.
std::unique_ptr<RemoteTemplateFetcher>& installedTemplateFetcher()
{
    static std::unique_ptr<RemoteTemplateFetcher> fetcher;
    return fetcher;
}

// The comparison ignores case and looks at the last suffix: "Roads.v2.ZQW" counts as an example.
bool isExampleFile(const QFileInfo& file)
{
    const QString suffix = file.suffix().toLower();
    return file.isFile() && (suffix == QLatin1String("zqw") || suffix == QLatin1String("zqwt"));
}

} // namespace

RemoteTemplateFetcher::RemoteTemplateFetcher(const QString& folder) : folder_(QDir(folder).absolutePath()) { }

RemoteTemplateFetcher::~RemoteTemplateFetcher() = default;

RemoteTemplateFetcher* RemoteTemplateFetcher::instance()
{
    std::unique_ptr<RemoteTemplateFetcher>& installed = installedTemplateFetcher();
    if (installed)
        return installed.get();
    static std::unique_ptr<RemoteTemplateFetcher> fallback;
    const QString folder = QDir(vxk::zyvHome()).filePath(QStringLiteral("examples"));
    if (!QFileInfo(folder).isDir())
        return nullptr;
    // The default is rebuilt when the home folder has changed since the last call. That destroys
    // the earlier default, so callers should not keep the returned pointer.
    if (!fallback || fallback->folder() != QDir(folder).absolutePath())
        fallback = std::make_unique<RemoteTemplateFetcher>(folder);
    return fallback.get();
}

void RemoteTemplateFetcher::setInstance(std::unique_ptr<RemoteTemplateFetcher> fetcher)
{
    // The assignment destroys the fetcher installed before, and pointers to it end there.
    installedTemplateFetcher() = std::move(fetcher);
}

QList<RemoteTemplateFetcher::Example> RemoteTemplateFetcher::examples() const
{
    QList<Example> result;
    const QFileInfoList files = QDir(folder_).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& file : files) {
        // For "Roads.v2.zqw" the name is "Roads.v2"; description and reference are both the full
        // file name.
        if (isExampleFile(file))
            result.append({file.completeBaseName(), file.fileName(), file.fileName()});
    }
    return result;
}

QString RemoteTemplateFetcher::fetch(const QString& reference, QString* error, QWidget* parent)
{
    Q_UNUSED(parent);
    auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return QString();
    };
    // Both kinds of slash are refused on every platform, so the joined path below stays directly
    // within folder_.
    if (reference.isEmpty() || reference.contains(QLatin1Char('/')) || reference.contains(QLatin1Char('\\'))
        || reference == QLatin1String(".") || reference == QLatin1String(".."))
        return fail(QCoreApplication::translate("RemoteTemplateFetcher", "'%1' names no example.").arg(reference));
    const QFileInfo source(QDir(folder_).filePath(reference));
    if (!isExampleFile(source))
        return fail(
            QCoreApplication::translate("RemoteTemplateFetcher", "The example '%1' is not available.").arg(reference));
    QString folder;
    // The exception is turned into the same error result as the other failures, so callers have
    // one way to check.
    try {
        folder = vxk::tempDir(QString(), QStringLiteral("example_XXXXXX"));
    } catch (const vxk::Throwable& e) {
        return fail(e.message());
    }
    const QString target = QDir(folder).filePath(source.fileName());
    if (!QFile::copy(source.absoluteFilePath(), target)) {
        // The new folder would otherwise be left behind, as the caller gets no path to it.
        QDir(folder).removeRecursively();
        return fail(QCoreApplication::translate("RemoteTemplateFetcher", "The example '%1' could not be copied.")
                        .arg(reference));
    }
    // QFile::copy() carries the source's permissions over, so a copy of a read-only example could
    // not be saved without this.
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return target;
}
