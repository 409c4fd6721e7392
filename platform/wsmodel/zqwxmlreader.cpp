#include "zqwxmlreader.h"

#include "workspaceloaderexception.h"

#include <QtCore/QHash>

namespace {

// The reading position with what is needed to tell where it is.
class ZqwXmlCursor
{
public:
    ZqwXmlCursor(const QByteArray& data, qsizetype offset, int line, const QString& file,
                 const ZQWXmlReader::Limits& limits)
        : p_(data.constData() + offset),
          end_(data.constData() + data.size()),
          lineStart_(p_),
          line_(line),
          file_(file),
          limits_(limits)
    { }

    ZQWElement readDocument()
    {
        skipSpaceAndComments(true);
        if (startsWith("<!DOCTYPE") || startsWith("<!doctype"))
            fail(QStringLiteral("document type declarations are not allowed"));
        if (startsWith("<?"))
            fail(QStringLiteral("processing instructions are not allowed in a workspace"));
        if (atEnd() || *p_ != '<')
            fail(atEnd() ? QStringLiteral("the workspace body is missing")
                         : QStringLiteral("expected the start of the workspace body"));
        ZQWElement root;
        readElement(root, 1);
        skipSpaceAndComments(false);
        if (!atEnd())
            fail(QStringLiteral("unexpected content after the end of the workspace body"));
        return root;
    }

private:
    bool atEnd() const { return p_ >= end_; }
    bool startsWith(const char* text) const
    {
        const char* q = p_;
        for (; *text; ++text, ++q)
            if (q >= end_ || *q != *text)
                return false;
        return true;
    }
    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    static bool isNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
    static bool isNameChar(char c)
    {
        return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':';
    }

    // Counts on from the last column asked for on the same line, so that a body written on one long
    // line costs no more than one written on many.
    int columnAt(const char* at) const
    {
        if (columnLineStart_ != lineStart_ || at < columnAt_) {
            columnLineStart_ = lineStart_;
            columnAt_ = lineStart_;
            column_ = 1;
        }
        for (; columnAt_ < at; ++columnAt_)
            if ((static_cast<unsigned char>(*columnAt_) & 0xc0) != 0x80)
                ++column_;
        return column_;
    }

    [[noreturn]] void fail(const QString& reason, const char* at = nullptr) const
    {
        throw WorkspaceLoaderException(reason, file_, line_, columnAt(at ? at : p_));
    }

    // Where a construct that may span lines began.
    struct Mark
    {
        const char* at;
        int line;
        const char* lineStart;
    };
    Mark mark() const { return Mark{p_, line_, lineStart_}; }
    [[noreturn]] void failAt(const QString& reason, const Mark& where) const
    {
        int column = 1;
        for (const char* q = where.lineStart; q < where.at; ++q)
            if ((static_cast<unsigned char>(*q) & 0xc0) != 0x80)
                ++column;
        throw WorkspaceLoaderException(reason, file_, where.line, column);
    }

    void newLine(const char* after)
    {
        ++line_;
        lineStart_ = after;
    }

    void skipSpace()
    {
        while (p_ < end_ && isSpace(*p_)) {
            if (*p_ == '\n')
                newLine(p_ + 1);
            ++p_;
        }
    }

    void skipComment()
    {
        const Mark start = mark();
        p_ += 4; // "<!--"
        while (true) {
            if (p_ + 2 >= end_)
                failAt(QStringLiteral("a comment is not closed"), start);
            if (p_[0] == '-' && p_[1] == '-') {
                if (p_[2] != '>')
                    fail(QStringLiteral("\"--\" inside a comment"));
                p_ += 3;
                return;
            }
            if (*p_ == '\n')
                newLine(p_ + 1);
            ++p_;
        }
    }

    void skipSpaceAndComments(bool allowDeclaration)
    {
        skipSpace();
        // The declaration is "<?xml" and white space; "<?xml-stylesheet" and the like are other markup.
        if (allowDeclaration && startsWith("<?xml") && p_ + 5 < end_ && isSpace(p_[5])) {
            const Mark start = mark();
            while (!startsWith("?>")) {
                if (atEnd())
                    failAt(QStringLiteral("the XML declaration is not closed"), start);
                if (*p_ == '\n')
                    newLine(p_ + 1);
                ++p_;
            }
            p_ += 2;
            skipSpace();
        }
        while (startsWith("<!--")) {
            skipComment();
            skipSpace();
        }
    }

    QString readName()
    {
        const char* start = p_;
        if (atEnd() || !isNameStart(*p_))
            fail(QStringLiteral("expected a name"));
        while (p_ < end_ && isNameChar(*p_))
            ++p_;
        if (p_ - start > limits_.maxNameLength)
            fail(QStringLiteral("name longer than %1 characters").arg(limits_.maxNameLength), start);
        // Names repeat all through a body: each is made once and shared.
        const QByteArray key = QByteArray::fromRawData(start, p_ - start);
        auto it = names_.constFind(key);
        if (it != names_.constEnd())
            return *it;
        const QString name = QString::fromLatin1(start, p_ - start);
        if (names_.size() < 4096)
            names_.insert(QByteArray(start, p_ - start), name);
        return name;
    }

    void appendCodePoint(QString& out, uint code, const char* at)
    {
        if (code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            fail(QStringLiteral("character reference to an invalid character"), at);
        if (code >= 0x10000) {
            out.append(QChar(QChar::highSurrogate(code)));
            out.append(QChar(QChar::lowSurrogate(code)));
        } else {
            out.append(QChar(char16_t(code)));
        }
    }

    void readReference(QString& out)
    {
        const char* start = p_; // at '&'
        ++p_;
        const char* nameStart = p_;
        while (p_ < end_ && *p_ != ';' && p_ - nameStart < 12)
            ++p_;
        if (atEnd() || *p_ != ';')
            fail(QStringLiteral("malformed character or entity reference"), start);
        const QByteArray name(nameStart, p_ - nameStart);
        ++p_;
        if (name == "lt")
            out.append(QLatin1Char('<'));
        else if (name == "gt")
            out.append(QLatin1Char('>'));
        else if (name == "amp")
            out.append(QLatin1Char('&'));
        else if (name == "quot")
            out.append(QLatin1Char('"'));
        else if (name == "apos")
            out.append(QLatin1Char('\''));
        else if (name.startsWith("#x") && name.size() > 2) {
            bool ok = false;
            const uint code = name.mid(2).toUInt(&ok, 16);
            if (!ok)
                fail(QStringLiteral("malformed character reference"), start);
            appendCodePoint(out, code, start);
        } else if (name.startsWith('#') && name.size() > 1) {
            bool ok = false;
            const uint code = name.mid(1).toUInt(&ok, 10);
            if (!ok)
                fail(QStringLiteral("malformed character reference"), start);
            appendCodePoint(out, code, start);
        } else {
            fail(QStringLiteral("unknown entity \"&%1;\"").arg(QString::fromLatin1(name)), start);
        }
    }

    QString readAttributeValue()
    {
        const char quote = *p_;
        const Mark start = mark();
        ++p_;
        QString value;
        const char* run = p_;
        while (true) {
            if (atEnd())
                failAt(QStringLiteral("an attribute value is not closed"), start);
            const char c = *p_;
            if (c == quote)
                break;
            if (c == '<')
                fail(QStringLiteral("\"<\" inside an attribute value"));
            if (c == '&') {
                value.append(QString::fromUtf8(run, p_ - run));
                readReference(value);
                run = p_;
                continue;
            }
            if (c == '\n')
                newLine(p_ + 1);
            ++p_;
        }
        if (value.isEmpty())
            value = QString::fromUtf8(run, p_ - run);
        else
            value.append(QString::fromUtf8(run, p_ - run));
        ++p_; // closing quote
        return value;
    }

    void readElement(ZQWElement& element, int depth)
    {
        if (depth > limits_.maxDepth)
            fail(QStringLiteral("elements nested deeper than %1 levels").arg(limits_.maxDepth));
        if (++elements_ > limits_.maxElements)
            fail(QStringLiteral("more than %1 elements").arg(limits_.maxElements));
        element.line = line_;
        element.column = columnAt(p_);
        const Mark start = mark();
        ++p_; // '<'
        const char* nameAt = p_;
        element.name = readName();
        if (limits_.elementNames && !atEnd() && !limits_.elementNames->contains(element.name))
            fail(QStringLiteral("unknown element <%1>").arg(element.name), nameAt - 1);
        // Attributes.
        while (true) {
            const char* before = p_;
            skipSpace();
            if (atEnd())
                failAt(QStringLiteral("the tag <%1> is not closed").arg(element.name), start);
            if (*p_ == '/') {
                if (p_ + 1 >= end_ || p_[1] != '>')
                    fail(QStringLiteral("expected \"/>\""));
                p_ += 2;
                return;
            }
            if (*p_ == '>') {
                ++p_;
                break;
            }
            if (p_ == before)
                fail(QStringLiteral("expected white space before an attribute"));
            const char* keyAt = p_;
            const QString key = readName();
            skipSpace();
            if (atEnd() || *p_ != '=')
                fail(QStringLiteral("expected \"=\" after the attribute %1").arg(key));
            ++p_;
            skipSpace();
            if (atEnd() || (*p_ != '"' && *p_ != '\''))
                fail(QStringLiteral("expected a quoted value for the attribute %1").arg(key));
            if (element.hasAttribute(key))
                fail(QStringLiteral("the attribute %1 appears twice").arg(key), keyAt);
            if (element.attributes.size() >= limits_.maxAttributes)
                fail(QStringLiteral("more than %1 attributes").arg(limits_.maxAttributes), keyAt);
            element.attributes.append({key, readAttributeValue()});
        }
        // Content: child elements, comments and white space.
        while (true) {
            skipSpace();
            if (atEnd())
                failAt(QStringLiteral("the element <%1> is not closed").arg(element.name), start);
            if (startsWith("</")) {
                const char* closeAt = p_;
                p_ += 2;
                const QString closing = readName();
                if (closing != element.name)
                    fail(QStringLiteral("</%1> does not close <%2>").arg(closing, element.name), closeAt);
                skipSpace();
                if (atEnd() || *p_ != '>')
                    fail(QStringLiteral("expected \">\""));
                ++p_;
                return;
            }
            if (startsWith("<!--")) {
                skipComment();
                continue;
            }
            if (startsWith("<!") || startsWith("<?"))
                fail(QStringLiteral("markup of this kind is not allowed in a workspace"));
            if (*p_ != '<')
                fail(QStringLiteral("unexpected text inside <%1>").arg(element.name));
            element.children.emplace_back();
            readElement(element.children.back(), depth + 1);
        }
    }

    const char* p_;
    const char* end_;
    const char* lineStart_;
    int line_;
    const QString& file_;
    const ZQWXmlReader::Limits& limits_;
    qsizetype elements_ = 0;
    mutable const char* columnLineStart_ = nullptr;
    mutable const char* columnAt_ = nullptr;
    mutable int column_ = 1;
    QHash<QByteArray, QString> names_;
};

} // namespace

ZQWElement ZQWXmlReader::read(const QByteArray& data, qsizetype offset, int firstLine) const
{
    if (offset < 0 || offset > data.size())
        throw WorkspaceLoaderException(QStringLiteral("the workspace body is missing"), file_, firstLine);
    if (offset == 0 && data.startsWith("\xEF\xBB\xBF"))
        offset = 3;
    ZqwXmlCursor cursor(data, offset, firstLine, file_, limits_);
    return cursor.readDocument();
}
