// Writes a workspace as text: the line "ZQW0001", the header lines `#! NAME="value"` (values in the
// parsable-text form) and the body as XML with one element per line, indented by two spaces per
// level, attributes in the order given. Equal input gives equal bytes.
#pragma once

#include "zqwcomponentwriter.h"

#include <QtCore/QByteArray>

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
    void endElement() override;
    bool finish() override;
    QString errorString() const override;
    bool wasError() const override { return error_; }

    // `text` escaped for an XML attribute value in double quotes (line breaks, tabs and control
    // characters as character references).
    static void appendEscaped(QByteArray& out, const QString& text);
    // Whether a header tag name can be written as a header line.
    static bool isHeaderName(const QString& name);

private:
    void closePendingStart(bool hasChildren);
    void indent();
    void flushIfLarge();
    void writeBuffer();

    QIODevice* device_;
    QByteArray buffer_;
    QList<QString> open_;
    bool pendingStart_ = false;
    bool error_ = false;
    int writeErrno_ = 0; // the system's reason for a write that came back short
    bool finished_ = false;
};
