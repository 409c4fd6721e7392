// How a CSV dataset is read or written, from the dataset's format settings (by plain name, values as the
// format dialog gives them): SEPARATOR, ENCODING and, for readers, SKIP_HEADER (the first row names the
// fields), for writers WRITE_FIELD_NAMES (a first row of field names).
#pragma once

#include "engine/zyvtextcodec.h"

#include <QtCore/QHash>
#include <QtCore/QString>

struct ZYVCsvSettings
{
    QChar separator = QLatin1Char(',');
    ZYVTextCodec::Encoding encoding = ZYVTextCodec::Encoding::Utf8;
    // Reading: the first row names the fields (else they are col0, col1, ...). Writing: a first row of
    // field names.
    bool header = true;

    // The settings of a reader or writer; an encoding the engine does not know throws ZYVEngineError
    // naming `path`.
    static ZYVCsvSettings from(const QHash<QString, QString>& settings, bool reader, const QString& path);
    // The character of a separator setting: "<comma>", "<u0009>", "<space>", "Tab", or the character itself.
    static QChar separatorFrom(const QString& setting);
    // The encoding of an ENCODING setting, UTF-8 when empty; an unknown one throws ZYVEngineError naming `path`.
    static ZYVTextCodec::Encoding encodingFrom(const QString& setting, const QString& path);
};
