/*
 * Takes the whole stamp from a single stat call, so its fields belong to one reading.
 */
#include "filestamp.h"

#include <QtCore/QFile>

#include <sys/stat.h>

namespace vxk {

FileStamp FileStamp::of(const QString& path)
{
    FileStamp stamp;
    struct stat info = {};
    // stat follows symbolic links, so a link to a regular file gets its target's stamp.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return stamp;
    stamp.valid_ = true;
    stamp.device_ = quint64(info.st_dev);
    stamp.inode_ = quint64(info.st_ino);
    stamp.size_ = qint64(info.st_size);
    stamp.seconds_ = qint64(info.st_mtim.tv_sec);
    stamp.nanoseconds_ = qint64(info.st_mtim.tv_nsec);
    return stamp;
}

} // namespace vxk
