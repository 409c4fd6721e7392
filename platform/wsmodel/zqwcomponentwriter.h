// Where a super-document saver writes: the header tags, then a tree of elements with attributes,
// given one call at a time. The XML writer turns it into the workspace file text, the JSON writer
// into the JSON form; the saver decides what goes in, the writer only how it is spelled.
#pragma once

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>

#include <functional>

class ZQWComponentWriter
{
public:
    using TextConverter = std::function<QString(const QString&)>;

    explicit ZQWComponentWriter(int documentType) : m_documentType(documentType) {}
    virtual ~ZQWComponentWriter() = default;
    ZQWComponentWriter(const ZQWComponentWriter&) = delete;
    ZQWComponentWriter& operator=(const ZQWComponentWriter&) = delete;

    int documentType() const { return m_documentType; }
    virtual bool isJson() const { return false; }

    // Display texts (annotation texts, which may be HTML) pass through the converter when one is set.
    void setTextConverter(TextConverter converter) { m_converter = std::move(converter); }
    QString convertText(const QString& text) const { return m_converter ? m_converter(text) : text; }
    bool hasTextConverter() const { return bool(m_converter); }

    virtual void writeHeader(const QList<QPair<QString, QString>>& tags) = 0;
    virtual void startElement(const QString& name) = 0;
    virtual void attribute(const QString& name, const QString& value) = 0;
    virtual void endElement() = 0;
    // Completes the output; false when anything could not be written.
    virtual bool finish() = 0;
    virtual bool wasError() const = 0;

private:
    int m_documentType;
    TextConverter m_converter;
};
