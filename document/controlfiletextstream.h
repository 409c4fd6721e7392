// The text stream the legacy control-file reader reads through: UTF-8 with byte-order-mark
// detection, or the encoding it was last given by name.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QTextStream>

class ControlFileTextStream : public QTextStream
{
public:
    ControlFileTextStream();

    // Decodes with the named encoding from now on (an unknown or empty name keeps UTF-8).
    void setCodec(const QByteArray& name);
    QByteArray codec() const { return codec_; }

private:
    QByteArray codec_;
};
