// An MFBuffer that collects what is written into memory: a copy writes the header and the legacy
// text form of its objects through one, then reads them back as text.
#pragma once

#include "mfbuffer.h"

#include <QBuffer>
#include <QString>

class MFStringBuffer : public MFBuffer
{
public:
    MFStringBuffer();
    ~MFStringBuffer() override;

    void write(const QByteArray& bytes) override;
    bool wasError() const override;

    // Everything written so far, decoded as UTF-8.
    QString getString();
    QByteArray bytes();

private:
    QBuffer buffer_;
};
