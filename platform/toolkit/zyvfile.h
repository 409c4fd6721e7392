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
    // Replaces the contents atomically (through AtomicFile); throws IOError with the system's reason on
    // failure, leaving any old contents in place.
    void writeAll(const QByteArray& bytes) const;

    // Copies the file from to the path to, keeping its permissions. An existing target is replaced
    // (atomically) only with overwrite. Answers whether the copy was made.
    static bool copy(const QString& from, const QString& to, bool overwrite = false);

    // The reason for a write of a device that came back short (errno when the device's own says nothing).
    static QString writeFailure(const class QIODevice& device, int savedErrno);

private:
    QString path_;
};

} // namespace vxk
