/*
 * Text and raw bytes share one device: text waits in the stream's own buffer, so raw bytes and a
 * change of device flush it first, which keeps the output in call order.
 */
#include "mfbuffer.h"

#include <QIODevice>

MFBuffer::MFBuffer()
{
    stream_.setEncoding(QStringConverter::Utf8);
}

MFBuffer::~MFBuffer()
{
    if (stream_.device())
        stream_.flush();
}

void MFBuffer::add(vxk::UStringView text)
{
    addRaw(text);
    stream_ << '\n';
}

void MFBuffer::addRaw(vxk::UStringView text)
{
    stream_ << text.toQString();
}

void MFBuffer::flush()
{
    stream_.flush();
}

void MFBuffer::write(const QByteArray& bytes)
{
    stream_.flush();
    // A short write is recorded as the stream's status, so wasError covers raw bytes too.
    if (QIODevice* d = stream_.device(); d && d->write(bytes) != bytes.size())
        stream_.setStatus(QTextStream::WriteFailed);
}

bool MFBuffer::wasError() const
{
    return stream_.status() != QTextStream::Ok;
}

void MFBuffer::setDevice(QIODevice* device)
{
    if (stream_.device())
        stream_.flush();
    stream_.setDevice(device);
}
