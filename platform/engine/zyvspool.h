// Bytes a writer keeps until it can write its file: in memory while they are few, then in a file of
// their own beside the target (opened, then unlinked at once, so that nothing is left behind when the
// engine ends in any way). What is kept is read back in ranges into the target file.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QString>

#include <functional>

class ZYVOutputFile;

class ZYVSpool
{
public:
    // More than this many bytes go to a file.
    static constexpr qsizetype kMemoryBytes = qsizetype(4) << 20;

    // `folder`: where the file goes once one is needed; `path` is named in errors.
    ZYVSpool(QString folder, QString path);
    ~ZYVSpool();
    ZYVSpool(const ZYVSpool&) = delete;
    ZYVSpool& operator=(const ZYVSpool&) = delete;

    void append(QByteArrayView bytes);
    qint64 size() const { return size_; }
    // Copies the bytes [from, to) into the target file, or into `memory` when `out` is null.
    void copyTo(ZYVOutputFile* out, qint64 from, qint64 to, QByteArray* memory = nullptr) const;
    // Calls `piece` with the bytes [from, to) in pieces, in order.
    void forEachPiece(qint64 from, qint64 to, const std::function<void(QByteArrayView)>& piece) const;

private:
    void spill();
    // Writes all of `bytes` to the spool file (throws ZYVEngineError with the reason).
    void writeAll(QByteArrayView bytes);

    QString folder_;
    QString path_;
    QByteArray memory_;
    int fd_ = -1;
    qint64 size_ = 0;
};

