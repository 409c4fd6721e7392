// A text writer onto a device: the catalogue's and the model's writers put their output through it,
// so that the same writer fills a file, a socket or a block of memory. Text goes out as UTF-8.
#pragma once

#include "toolkit/ustringview.h"

#include <QByteArray>
#include <QTextStream>

class QIODevice;

class MFBuffer
{
public:
    MFBuffer();
    virtual ~MFBuffer();
    MFBuffer(const MFBuffer&) = delete;
    MFBuffer& operator=(const MFBuffer&) = delete;

    // Writes text; `add` ends it with a line break, `addRaw` writes it as it is.
    virtual void add(vxk::UStringView text);
    virtual void addRaw(vxk::UStringView text);
    virtual void flush();
    // Bytes that go out unchanged, past the text stream (which is flushed first).
    virtual void write(const QByteArray& bytes);
    // Whether the text stream failed to write.
    virtual bool wasError() const;

    void setDevice(QIODevice* device);
    QIODevice* device() const { return stream_.device(); }

protected:
    QTextStream& stream() { return stream_; }
    const QTextStream& stream() const { return stream_; }

private:
    QTextStream stream_;
};
