// Writes a workspace as text: the line "ZQW0001", the header lines `#! NAME="value"` (values in the
// parsable-text form) and the body as XML with one element per line, indented by two spaces per
// level, attributes in the order given. Equal input gives equal bytes.
#pragma once

#include "zqwcomponentwriter.h"

#include <QtCore/QByteArray>

#include <cstring>

class QIODevice;

class XMLComponentWriter : public ZQWComponentWriter
{
public:
    static constexpr const char* kMagic = "ZQW0001";

    XMLComponentWriter(QIODevice* device, int documentType);
    ~XMLComponentWriter() override;

    void writeHeader(const QList<QPair<QString, QString>>& tags) override;
    void startElement(const QString& name) override;
    void attribute(const QString& name, const QString& value) override;
    void asciiAttribute(const QString& name, const char* value, qsizetype size) override;
    void endElement() override;
    bool finish() override;
    QString errorString() const override;
    bool wasError() const override { return error_; }

    // `text` escaped for an XML attribute value in double quotes (line breaks, tabs and control
    // characters as character references).
    static void appendEscaped(QByteArray& out, const QString& text);
    // Writes `text` escaped at `p`, which has room for eight bytes per UTF-16 unit; answers the end.
    static char* writeEscaped(char* p, const QString& text);
    // Whether a header tag name can be written as a header line.
    static bool isHeaderName(const QString& name);

private:
    void closePendingStart(bool hasChildren);
    // Room for `extra` more bytes at the end of the text written so far; answers where they go.
    char* room(qsizetype extra)
    {
        if (buffer_.size() < used_ + extra)
            grow(used_ + extra);
        char* const p = buffer_.data() + used_;
        used_ += extra;
        return p;
    }
    void grow(qsizetype size);
    void put(const char* text, qsizetype length) { std::memcpy(room(length), text, size_t(length)); }
    void putName(const QString& name);
    void indent();
    void flushIfLarge();
    void writeBuffer();

    QIODevice* device_;
    // The text not yet handed to the device: its first used_ bytes (the array is kept at least that
    // long, so that appending is a copy into room already there).
    QByteArray buffer_;
    qsizetype used_ = 0;
    QList<QString> open_;
    bool pendingStart_ = false;
    bool error_ = false;
    int writeErrno_ = 0; // the system's reason for a write that came back short
    bool finished_ = false;
};
