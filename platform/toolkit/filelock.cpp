/*
 * Wraps a QLockFile whose path is derived from the locked one; lock() and try_lock() both go
 * through tryLock, which tells a lock held elsewhere (false) from other failures (IOError).
 */
#include "filelock.h"

#include "throwable.h"

#include <QtCore/QDir>
#include <QtCore/QLockFile>

namespace vxk {

FileLock::FileLock(const QString& path) : path_(path), lock_(std::make_unique<QLockFile>(lockfilePath(path))) { }

FileLock::~FileLock()
{
    unlock();
}

QString FileLock::lockfilePath(const QString& path)
{
    // Cleaning makes spellings such as "dir/" and "./dir" share "dir.lock"; the size check keeps
    // the root "/" from becoming empty.
    QString cleaned = QDir::cleanPath(path);
    while (cleaned.size() > 1 && cleaned.endsWith(QLatin1Char('/')))
        cleaned.chop(1);
    return cleaned + QStringLiteral(".lock");
}

bool FileLock::tryLock(int timeoutMs)
{
    // Holding the lock already counts as success, but nothing is counted: one unlock() releases
    // it.
    if (lock_->isLocked())
        return true;
    if (lock_->tryLock(timeoutMs))
        return true;
    if (lock_->error() == QLockFile::LockFailedError)
        return false;
    throw IOError(QStringLiteral("Cannot create the lock file"), lockFilePath());
}

void FileLock::lock()
{
    if (!tryLock(-1))
        throw IOError(QStringLiteral("Cannot take the lock"), lockFilePath());
}

void FileLock::unlock()
{
    if (lock_->isLocked())
        lock_->unlock();
}

bool FileLock::isLocked() const
{
    return lock_->isLocked();
}

} // namespace vxk
