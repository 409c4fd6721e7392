// Reader of transformer definition files (.zqx, documented in docs/formats/zqx.md). It reads the
// whole file, keeps going after a problem and reports every problem with its line; sections with
// problems are left out of the result, the others are kept.
#pragma once

#include "zqxfile.h"

#include <QByteArray>

namespace ui::xform::def {

class ZqxReader
{
public:
    static constexpr const char* kMagic = "ZQX0001";
    static constexpr const char* kExtension = "zqx";
    static constexpr qint64 kMaxFileSize = 64ll * 1024 * 1024;

    // Whether the file exists and starts with the magic line.
    static bool isZqxFile(const QString& path);

    // Reads a file; an unreadable or oversized file gives a result with one error and no versions.
    ZqxFile read(const QString& path) const;
    // Parses file contents; path is only recorded.
    ZqxFile parse(const QByteArray& contents, const QString& path = QString()) const;

    // The header-value escaping of the format: '"', '<', '>', CR and LF as parsable-text names.
    static QString encodeHeaderValue(const QString& value);
    static QString decodeHeaderValue(const QString& value);
    // The content signature of a version's lines (docs/formats/zqx.md): SHA-256 of the lines with their
    // trailing white space removed, joined by line feeds, in lower-case hexadecimal.
    static QString contentSignature(const QStringList& lines);
};

} // namespace ui::xform::def
