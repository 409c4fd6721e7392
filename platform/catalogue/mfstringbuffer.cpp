#include "mfstringbuffer.h"

MFStringBuffer::MFStringBuffer()
{
    buffer_.open(QIODevice::WriteOnly);
    setDevice(&buffer_);
}

MFStringBuffer::~MFStringBuffer()
{
    // The stream lets go of the buffer before the buffer goes.
    setDevice(nullptr);
    buffer_.close();
}

void MFStringBuffer::write(const QByteArray& bytes)
{
    flush();
    buffer_.write(bytes);
}

bool MFStringBuffer::wasError() const
{
    return MFBuffer::wasError();
}

QByteArray MFStringBuffer::bytes()
{
    flush();
    return buffer_.data();
}

QString MFStringBuffer::getString()
{
    return QString::fromUtf8(bytes());
}
