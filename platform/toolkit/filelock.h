// An inter-process lock on a file or folder, held through a lock file beside it.
#pragma once

#include <QtCore/QString>

#include <memory>

class QLockFile;

namespace vxk {

// Locks path for this process against every other process that locks the same path through a FileLock.
// The lock lives in the file lockfilePath(path); a lock left by a process that died is taken over.
// Released by unlock() or on destruction; usable with std::lock_guard and std::unique_lock.
class FileLock
{
public:
    explicit FileLock(const QString& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // The lock file that belongs to path: path (without a trailing separator) followed by ".lock".
    static QString lockfilePath(const QString& path);

    // Tries for up to timeoutMs milliseconds (0: once, negative: without limit). False when another
    // process holds the lock; throws IOError when the lock file cannot be made at all.
    bool tryLock(int timeoutMs = 0);
    // Waits until the lock is held; throws IOError when the lock file cannot be made at all.
    void lock();
    void unlock();
    bool try_lock() { return tryLock(0); }
    bool isLocked() const;

    const QString& path() const noexcept { return path_; }
    QString lockFilePath() const { return lockfilePath(path_); }

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};

} // namespace vxk
