// A file saved whole or not at all: the one way the suite replaces a file's contents. The bytes go to a
// new file of mode 0600 beside the target, and only when every write, the flush to the disk and the
// closing of that file succeeded does it take the target's name. On any failure (a full disk, a file size
// limit, a failing device) the old file stays as it was, the new one is removed, and errorString() gives
// the system's reason ("No space left on device"). Writes are checked as they happen, so a writer that
// ignores what write() answers still cannot commit a cut file.
//
// Only a regular file, or nothing, is replaced: never a symbolic link (nor what it points at), a pipe,
// a device or a folder.
#pragma once

#include <QtCore/QFileDevice>
#include <QtCore/QIODevice>
#include <QtCore/QString>

namespace vxk {

class AtomicFile : public QIODevice
{
public:
    explicit AtomicFile(const QString& path);
    // Without commit() what was written is dropped and the old file stays.
    ~AtomicFile() override;
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    const QString& path() const noexcept { return path_; }

    // The permissions the file will have; by default the old file's, or 0666 less the umask for a new one.
    // A file given owner-only permissions is never readable by others, not even while it is written.
    void setPermissions(QFileDevice::Permissions permissions);

    // Starts the new file; mode must be for writing only (Text and Unbuffered are accepted, Append and
    // reading are not). False with the reason when the target is not a regular file or nothing, or when
    // no file can be made beside it.
    bool open(OpenMode mode = WriteOnly) override;
    // Puts the new file in the target's place: false, with the reason and the old file kept, when a
    // write failed or the file could not be flushed, closed or renamed.
    bool commit();
    // Drops what was written; the old file stays. close() does the same.
    void cancelWriting();
    void close() override;
    bool isSequential() const override { return true; }

    // The system's error number of the failure (0 when none; EEXIST for a target that is not a regular file).
    int systemError() const noexcept { return errno_; }

    // Makes bytes the whole contents of path; false with the reason when the old file stayed.
    static bool writeFile(const QString& path, const QByteArray& bytes, QString* reason = nullptr,
                          QFileDevice::Permissions permissions = {});
    // Copies the file source to path; false with the reason (of the read or the write) when the old file stayed.
    static bool copyFile(const QString& source, const QString& path, QString* reason = nullptr,
                         QFileDevice::Permissions permissions = {});
    // The reason a target cannot be replaced ("… is not a regular file"); empty for a regular file or nothing.
    static QString notReplaceable(const QString& path);

protected:
    qint64 readData(char* data, qint64 size) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool fail(int error, const QString& reason = QString());
    void discard();

    QString path_;
    QString temporary_;
    int fd_ = -1;
    int errno_ = 0;
    bool failed_ = false;
    int mode_ = -1; // the permissions asked for, -1 for the old file's
};

} // namespace vxk
