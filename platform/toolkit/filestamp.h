// What identifies a file's contents as the system reports it, without reading them: the device and
// inode it is kept in, its size and the time of its last modification (to the nanosecond). A program
// that saves over the file changes it: an atomic save puts another inode in its place, a save in place
// changes the time (and mostly the size).
#pragma once

#include <QtCore/QString>

namespace vxk {

class FileStamp
{
public:
    FileStamp() = default;
    // The stamp of the regular file at path; a null stamp when there is none (or it is no regular file).
    static FileStamp of(const QString& path);

    bool isNull() const noexcept { return !valid_; }
    bool operator==(const FileStamp& other) const = default;

private:
    bool valid_ = false;
    quint64 device_ = 0;
    quint64 inode_ = 0;
    qint64 size_ = 0;
    qint64 seconds_ = 0;
    qint64 nanoseconds_ = 0;
};

} // namespace vxk
