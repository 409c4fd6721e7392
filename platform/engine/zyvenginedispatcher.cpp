/*
 * Hands out the one dispatcher for the editor's translations and keeps the process's registry of
 * temporary run files, so that leftovers can be deleted while files of live commands stay.
 * Registering and marking only write normalised paths to the registry; purgeTempFiles compares it
 * with the disk. A path is therefore marked before a command relies on it and unmarked once
 * afterwards. A mutex guards the registry but is not held while files are deleted.
 */
#include "engine/zyvenginedispatcher.h"

#include "toolkit/tempfiles.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>
#include <QtCore/QSet>

namespace ui::cmd {

ZYVTranslationDispatcher::ZYVTranslationDispatcher() : Dispatcher(nullptr) { }

ZYVTranslationDispatcher* ZYVTranslationDispatcher::instance()
{
    // Lives until the process ends; its command thread is stopped with it.
    static ZYVTranslationDispatcher* dispatcher = [] {
        auto* d = new ZYVTranslationDispatcher;
        if (QCoreApplication::instance())
            QObject::connect(QCoreApplication::instance(), &QObject::destroyed, [d] { delete d; });
        return d;
    }();
    return dispatcher;
}

namespace {

struct TempFileRegistry
{
    QMutex mutex;
    // One entry per mark, its value 0 carrying nothing: a path marked twice needs two unmarks
    // before it may go.
    QMultiHash<QString, int> inUse;
    QSet<QString> made;
};

TempFileRegistry& tempFileRegistry()
{
    static TempFileRegistry registry;
    return registry;
}

QString absolutePathOf(const QString& path)
{
    // Marks, registrations and the purge's prefix test compare plain strings, so paths take this
    // one form first, without "." or ".." parts.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool removeTempEntry(const QFileInfo& entry)
{
    // isDir() follows links, so a link to a folder has to be caught first: only the link goes, not
    // the contents of the folder it points to.
    if (entry.isSymLink())
        return QFile::remove(entry.absoluteFilePath());
    return entry.isDir() ? QDir(entry.absoluteFilePath()).removeRecursively() : QFile::remove(entry.absoluteFilePath());
}

} // namespace

void ZYVTranslationDispatcher::registerTempFile(const QString& path)
{
    if (path.isEmpty())
        return;
    TempFileRegistry& registry = tempFileRegistry();
    QMutexLocker lock(&registry.mutex);
    registry.made.insert(absolutePathOf(path));
}

void ZYVTranslationDispatcher::markTempFileInUse(const QString& path)
{
    if (path.isEmpty())
        return;
    TempFileRegistry& registry = tempFileRegistry();
    QMutexLocker lock(&registry.mutex);
    registry.inUse.insert(absolutePathOf(path), 0);
}

void ZYVTranslationDispatcher::unmarkTempFileInUse(const QString& path)
{
    if (path.isEmpty())
        return;
    TempFileRegistry& registry = tempFileRegistry();
    QMutexLocker lock(&registry.mutex);
    const auto it = registry.inUse.find(absolutePathOf(path));
    if (it != registry.inUse.end())
        registry.inUse.erase(it);
}

int ZYVTranslationDispatcher::purgeTempFiles(bool all)
{
    const QString tempDir = absolutePathOf(vxk::zyvTempDir());
    QSet<QString> inUse;
    QSet<QString> made;
    {
        TempFileRegistry& registry = tempFileRegistry();
        QMutexLocker lock(&registry.mutex);
        for (auto it = registry.inUse.cbegin(); it != registry.inUse.cend(); ++it) {
            inUse.insert(it.key());
            // A mark on tlrun-1/out.log also keeps the folder tlrun-1 from being removed whole.
            // Only the direct parent is covered.
            inUse.insert(QFileInfo(it.key()).absolutePath());
        }
        made = registry.made;
    }
    int removed = 0;
    QSet<QString> gone;
    for (const QString& path : std::as_const(made)) {
        // Only inside the temporary folder, whatever was registered.
        if (inUse.contains(path) || !path.startsWith(tempDir + QLatin1Char('/')))
            continue;
        const QFileInfo entry(path);
        // exists() is false for a link whose target is gone, yet the link itself still has to be
        // deleted. Anything else missing is just forgotten.
        if (!entry.exists() && !entry.isSymLink()) {
            gone.insert(path);
            continue;
        }
        if (removeTempEntry(entry)) {
            gone.insert(path);
            ++removed;
        }
    }
    if (all) {
        const QDateTime dayAgo = QDateTime::currentDateTimeUtc().addDays(-1);
        const QFileInfoList entries =
            QDir(tempDir).entryInfoList({QStringLiteral("tl-*"), QStringLiteral("tlrun-*")},
                                        QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        for (const QFileInfo& entry : entries) {
            if (inUse.contains(entry.absoluteFilePath()) || entry.lastModified().toUTC() > dayAgo)
                continue;
            if (removeTempEntry(entry))
                ++removed;
        }
    }
    TempFileRegistry& registry = tempFileRegistry();
    QMutexLocker lock(&registry.mutex);
    // Takes off only what is gone: paths whose deletion failed are tried again next time, and
    // those registered during the purge stay listed.
    registry.made.subtract(gone);
    return removed;
}

} // namespace ui::cmd

#include "moc_zyvenginedispatcher.cpp"
