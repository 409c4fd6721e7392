// A string of the engine interface that is not the editor's own (QZYVString): plain bytes, as another
// library hands them over.
#pragma once

#include "engine/istring.h"

#include <QByteArray>
#include <QString>

namespace zyvtest {

class PlainEngineString : public zyv::v1_1::IString
{
public:
    explicit PlainEngineString(const QByteArray& bytes = QByteArray()) : bytes_(bytes) { }
    PlainEngineString& operator=(const char* s) override
    {
        bytes_ = QByteArray(s);
        return *this;
    }
    void set(const char* data, unsigned length) override { bytes_ = QByteArray(data, qsizetype(length)); }
    const char* data() const override { return bytes_.constData(); }
    unsigned length() const override { return unsigned(bytes_.size()); }
    void encodeToZYVParsableText() override { }
    void decodeFromZYVParsableText() override { }
    void encodeUtf8ToZYVParsableText() override { }
    void decodeUtf8FromZYVParsableText() override { }
    // The bytes as local 8-bit text.
    QString text() const { return QString::fromLocal8Bit(bytes_); }

    QByteArray bytes_;
};

} // namespace zyvtest
