/*
 * Starts as UTF-8 and switches decoding by encoding name; codec_ keeps the name as requested even
 * when the lookup fails and UTF-8 is used.
 */
#include "document/controlfiletextstream.h"

#include <QtCore/QStringConverter>

ControlFileTextStream::ControlFileTextStream()
{
    setEncoding(QStringConverter::Utf8);
    setAutoDetectUnicode(true);
}

void ControlFileTextStream::setCodec(const QByteArray& name)
{
    codec_ = name;
    const std::optional<QStringConverter::Encoding> encoding =
        QStringConverter::encodingForName(name.isEmpty() ? "" : name.constData());
    setEncoding(encoding ? *encoding : QStringConverter::Utf8);
}
