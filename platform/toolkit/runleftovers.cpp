/*
 * Clears away what ended processes left in the temporary folders, going by the process id in each
 * entry's name. ownedName writes that id between prefix and dash; removeEnded reads it back and
 * asks /proc whether the process still runs for this user. removeEndedRuns applies this to the
 * system temporary folder, the product's folder and its download folders, and leaves the store of
 * locked run folders to purgeLockedSubdirectories.
 */
#include "toolkit/runleftovers.h"

#include "toolkit/tempfiles.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace vxk {

namespace {

// Whether a process of this id runs for this user.
bool ownProcessRuns(qint64 pid)
{
    // No process has such an id, so a name carrying 0 counts as ended.
    if (pid <= 0)
        return false;
    struct stat info = {};
    const QByteArray proc = QByteArrayLiteral("/proc/") + QByteArray::number(pid);
    // If another user's process has since taken over the id, the owner differs and the leftover
    // still counts as ended.
    return ::stat(proc.constData(), &info) == 0 && info.st_uid == ::getuid();
}

} // namespace

const QStringList& RunLeftovers::socketPrefixes()
{
    static const QStringList prefixes{QStringLiteral("zyv-control-"), QStringLiteral("zyv-counts-"),
                                      QStringLiteral("zyv-log-")};
    return prefixes;
}

const QStringList& RunLeftovers::folderPrefixes()
{
    static const QStringList prefixes{QStringLiteral("tlrun-")};
    return prefixes;
}

QString RunLeftovers::ownedName(const QString& prefix)
{
    return prefix + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-');
}

int RunLeftovers::removeEnded(const QString& folder, const QStringList& prefixes)
{
    QStringList patterns;
    for (const QString& prefix : prefixes)
        patterns.append(prefix + QLatin1Char('*'));
    int removed = 0;
    const QDir dir(folder);
    // System makes the listing include sockets. Name filters ignore case by default, so an entry
    // may match here but no prefix below; rest then stays empty and the entry is kept.
    for (const QString& name : dir.entryList(patterns, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString path = dir.filePath(name);
        struct stat info = {};
        // Only what this user made, and never through a link.
        if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || info.st_uid != ::getuid() || S_ISLNK(info.st_mode))
            continue;
        QString rest;
        for (const QString& prefix : prefixes)
            if (name.startsWith(prefix))
                rest = name.mid(prefix.size());
        // With the prefix "tlrun-", "tlrun-4711-ab" leaves "4711-ab" and gives 4711; "tlrun-ab"
        // has no second dash, so ok stays false.
        const qsizetype dash = rest.indexOf(QLatin1Char('-'));
        bool ok = false;
        const qint64 pid = dash > 0 ? rest.left(dash).toLongLong(&ok) : 0;
        if (!ok || ownProcessRuns(pid))
            continue; // a name of another kind, or a session that still runs
        const bool gone = S_ISDIR(info.st_mode) ? QDir(path).removeRecursively() : QFile::remove(path);
        if (gone)
            ++removed;
    }
    return removed;
}

int RunLeftovers::removeEndedRuns()
{
    // An IOError from here reaches the caller before anything has been removed.
    const QString product = zyvTempDir();
    int removed = removeEnded(QDir::tempPath(), socketPrefixes());
    removed += removeEnded(product, folderPrefixes());
    // The store of the runs with a separate engine: each run folder is locked while it is used.
    const QString store = QDir(product).filePath(QStringLiteral("tlrun"));
    if (QFileInfo(store).isDir())
        removed += purgeLockedSubdirectories(store);
    const QDir downloads(product);
    for (const QString& name : downloads.entryList({downloadFolderPrefix() + QLatin1Char('*')}, QDir::Dirs | QDir::NoSymLinks))
        removed += removeEnded(downloads.filePath(name), {partPrefix()});
    return removed;
}

} // namespace vxk
