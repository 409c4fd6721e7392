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

    explicit ZQWComponentWriter(int documentType) : documentType_(documentType) { }
    virtual ~ZQWComponentWriter() = default;
    ZQWComponentWriter(const ZQWComponentWriter&) = delete;
    ZQWComponentWriter& operator=(const ZQWComponentWriter&) = delete;

    int documentType() const { return documentType_; }
    virtual bool isJson() const { return false; }

    // Display texts (annotation texts, which may be HTML) pass through the converter when one is set.
    void setTextConverter(TextConverter converter) { converter_ = std::move(converter); }
    QString convertText(const QString& text) const { return converter_ ? converter_(text) : text; }
    bool hasTextConverter() const { return bool(converter_); }

    virtual void writeHeader(const QList<QPair<QString, QString>>& tags) = 0;
    virtual void startElement(const QString& name) = 0;
    virtual void attribute(const QString& name, const QString& value) = 0;
    // An attribute whose value is `size` ASCII bytes that need no escaping (digits, dots, signs).
    virtual void asciiAttribute(const QString& name, const char* value, qsizetype size)
    {
        attribute(name, QString::fromLatin1(value, size));
    }
    virtual void endElement() = 0;
    // Completes the output; false when anything could not be written.
    virtual bool finish() = 0;
    virtual bool wasError() const = 0;
    // Why writing failed, as the system said it (a full disk, a file too large), empty when unknown.
    virtual QString errorString() const { return QString(); }

private:
    int documentType_;
    TextConverter converter_;
};
