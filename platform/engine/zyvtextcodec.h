// The character encodings a dataset may declare: UTF-8 (a byte-order mark is skipped), ISO-8859-1,
// windows-1252 and UTF-16 (byte order from its mark, little-endian without one). Decoding goes piece by
// piece, so that a file is read in blocks, and bytes the encoding does not allow fail with the file, the
// line and the column instead of becoming replacement characters; encoding fails on a character the
// encoding cannot hold.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QString>
#include <QtCore/QStringView>

#include <optional>

class ZYVTextCodec
{
public:
    enum class Encoding { Utf8, Latin1, Windows1252, Utf16 };

    // The encoding a setting names (without regard to case; "UTF8", "LATIN1", "CP1252" too); UTF-8 for
    // an empty setting, nothing for one the engine does not know.
    static std::optional<Encoding> encodingFor(const QString& setting);
    static QString nameOf(Encoding encoding);

    // `path` is named in errors.
    ZYVTextCodec(Encoding encoding, QString path);

    // The text of the next bytes of the file. A character cut at the end of `bytes` is completed by the
    // next piece; with `last` the bytes end the file and a cut character is an error. Throws
    // ZYVEngineError "<path>:<line>:<column>: ..." for bytes the encoding does not allow.
    QString decode(QByteArrayView bytes, bool last);
    // Throws, as decode() does, unless the bytes are well-formed UTF-8 (a byte-order mark allowed).
    static void checkUtf8(QByteArrayView bytes, const QString& path);
    // The line the decoded text has reached (from 1).
    int line() const { return line_; }

    // The bytes of `text` in the encoding (UTF-16 little-endian, without a mark). A character the encoding
    // cannot hold gives nothing, with its position in `text` in `badIndex`.
    static std::optional<QByteArray> encode(Encoding encoding, QStringView text, qsizetype* badIndex = nullptr);
    // What a file in the encoding starts with: the UTF-16 byte-order mark, nothing for the others.
    static QByteArray fileStart(Encoding encoding);

private:
    [[noreturn]] void fail(const QString& decodedBefore, const QString& reason) const;
    void advance(QStringView text);
    QString decodeUtf8(QByteArrayView bytes, bool last);
    QString decodeWindows1252(QByteArrayView bytes);
    QString decodeUtf16(QByteArrayView bytes, bool last);

    Encoding encoding_;
    QString path_;
    QByteArray pending_; // the start of a character cut at the end of the previous piece
    bool started_ = false;
    bool bigEndian_ = false;
    int line_ = 1;
    qsizetype column_ = 1;
};
