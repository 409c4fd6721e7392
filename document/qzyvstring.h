// The engine's string interface over Qt: bytes in a text codec's 8-bit form, converted to and from
// QString and to and from the engine's parsable-text form.
#pragma once

#include "engine/istring.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

class QTextCodec;

// A byte string with an optional codec (not owned). Without a codec the bytes are local 8-bit text.
// Copies carry the bytes and the codec.
class QZYVString : public zyv::v1_1::IString
{
public:
    // The bytes of text in the codec's form (local 8-bit without a codec; a null text gives no bytes).
    explicit QZYVString(const QString& text = QString(), const QTextCodec* codec = nullptr);
    QZYVString(const QZYVString& other);
    QZYVString& operator=(const QZYVString& other);
    ~QZYVString() override;

    QZYVString& operator=(const char* s) override;
    void set(const char* data, unsigned length) override;
    const char* data() const override;
    unsigned length() const override;

    void encodeToZYVParsableText() override;
    void decodeFromZYVParsableText() override;
    void encodeUtf8ToZYVParsableText() override;
    void decodeUtf8FromZYVParsableText() override;

    const QTextCodec* codec() const { return codec_; }
    const QByteArray& bytes() const { return bytes_; }
    // The bytes read as text through the codec (local 8-bit without one).
    QString toQString() const;

private:
    QByteArray toBytes(const QString& text) const;

    QByteArray bytes_;
    const QTextCodec* codec_;
};
