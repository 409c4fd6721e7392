// A file the engine writes: the bytes go to a new file beside the target, which replaces the target only
// when commit() is called, so that a failed run leaves what was there. Only a regular file is replaced, or
// a new one made: a pipe, a device, a folder, a socket or a symbolic link at the target fails with the path
// and what is there, before anything is written and again just before the replacement; the replacement
// renames the new file over the target, which never follows a link.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QString>

class ZYVOutputFile
{
public:
    // Checks the target; its folder and the new file are made with the first bytes. Throws ZYVEngineError.
    explicit ZYVOutputFile(QString path);
    // Removes the new file when it was not committed.
    ~ZYVOutputFile();
    ZYVOutputFile(const ZYVOutputFile&) = delete;
    ZYVOutputFile& operator=(const ZYVOutputFile&) = delete;

    const QString& path() const { return path_; }
    // Appends bytes (buffered). Throws ZYVEngineError when they cannot be written.
    void write(QByteArrayView bytes);
    // The bytes written so far.
    qint64 size() const { return written_ + qint64(buffer_.size()); }
    // Replaces the target with what was written. Throws ZYVEngineError.
    void commit();

    // Throws ZYVEngineError "<path>: is <what is there>, not a regular file; it is left as it is" unless
    // the path names a regular file or nothing.
    static void checkReplaceable(const QString& path);
    // Writes a whole file at once.
    static void writeAll(const QString& path, QByteArrayView bytes);

private:
    // Makes the folder when missing and the new file beside the target (on the first bytes).
    void open();
    void flush();
    void writeRaw(const char* data, qsizetype size);
    [[noreturn]] void fail(const QString& reason) const;

    QString path_;
    QString temporary_;
    int fd_ = -1;
    QByteArray buffer_;
    qint64 written_ = 0;
    bool committed_ = false;
};
