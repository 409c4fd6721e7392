// A file named by its path, with whole-file reading, atomic writing and copying.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace vxk {

class ZYVFile
{
public:
    explicit ZYVFile(const QString& path) : path_(path) { }

    const QString& path() const noexcept { return path_; }
    bool exists() const;
    bool remove() const;

    // The whole contents; throws IOError when the file cannot be read.
    QByteArray readAll() const;
    // Replaces the contents atomically (a new file in the same folder renamed over the old one);
    // throws IOError on failure, leaving any old contents in place.
    void writeAll(const QByteArray& bytes) const;

    // Copies the file from to the path to, keeping its permissions. An existing target is replaced
    // (atomically) only with overwrite. Answers whether the copy was made.
    static bool copy(const QString& from, const QString& to, bool overwrite = false);

    // Writes all of bytes to a file opened unbuffered (QIODevice::Unbuffered); false with the system's
    // reason ("No space left on device", "File too large") when not all of it could be written. A
    // buffered save file that the disk cannot take commits a cut file as if it were whole: writers open
    // their files unbuffered and write through here.
    static bool writeWhole(class QFileDevice& file, const QByteArray& bytes, QString* reason = nullptr);
    // The reason for a write of a device that came back short (errno when the device's own says nothing).
    static QString writeFailure(const class QIODevice& device, int savedErrno);

private:
    QString path_;
};

} // namespace vxk
