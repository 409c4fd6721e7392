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
        : m_p(data.constData() + offset),
          m_end(data.constData() + data.size()),
          m_lineStart(m_p),
          m_line(line),
          m_file(file),
          m_limits(limits)
    {
    }

    ZQWElement readDocument()
    {
        skipSpaceAndComments(true);
        if (startsWith("<!DOCTYPE") || startsWith("<!doctype"))
            fail(QStringLiteral("document type declarations are not allowed"));
        if (atEnd() || *m_p != '<')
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
    bool atEnd() const { return m_p >= m_end; }
    bool startsWith(const char* text) const
    {
        const char* q = m_p;
        for (; *text; ++text, ++q)
            if (q >= m_end || *q != *text)
                return false;
        return true;
    }
    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    static bool isNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
    static bool isNameChar(char c)
    {
        return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':';
    }

    int columnAt(const char* at) const
    {
        int column = 1;
        for (const char* q = m_lineStart; q < at; ++q)
            if ((static_cast<unsigned char>(*q) & 0xc0) != 0x80)
                ++column;
        return column;
    }

    [[noreturn]] void fail(const QString& reason, const char* at = nullptr) const
    {
        throw WorkspaceLoaderException(reason, m_file, m_line, columnAt(at ? at : m_p));
    }

    // Where a construct that may span lines began.
    struct Mark
    {
        const char* at;
        int line;
        const char* lineStart;
    };
    Mark mark() const { return Mark{m_p, m_line, m_lineStart}; }
    [[noreturn]] void failAt(const QString& reason, const Mark& where) const
    {
        int column = 1;
        for (const char* q = where.lineStart; q < where.at; ++q)
            if ((static_cast<unsigned char>(*q) & 0xc0) != 0x80)
                ++column;
        throw WorkspaceLoaderException(reason, m_file, where.line, column);
    }

    void newLine(const char* after)
    {
        ++m_line;
        m_lineStart = after;
    }

    void skipSpace()
    {
        while (m_p < m_end && isSpace(*m_p)) {
            if (*m_p == '\n')
                newLine(m_p + 1);
            ++m_p;
        }
    }

    void skipComment()
    {
        const Mark start = mark();
        m_p += 4;  // "<!--"
        while (true) {
            if (m_p + 2 >= m_end)
                failAt(QStringLiteral("a comment is not closed"), start);
            if (m_p[0] == '-' && m_p[1] == '-') {
                if (m_p[2] != '>')
                    fail(QStringLiteral("\"--\" inside a comment"));
                m_p += 3;
                return;
            }
            if (*m_p == '\n')
                newLine(m_p + 1);
            ++m_p;
        }
    }

    void skipSpaceAndComments(bool allowDeclaration)
    {
        skipSpace();
        if (allowDeclaration && startsWith("<?xml")) {
            const Mark start = mark();
            while (!startsWith("?>")) {
                if (atEnd())
                    failAt(QStringLiteral("the XML declaration is not closed"), start);
                if (*m_p == '\n')
                    newLine(m_p + 1);
                ++m_p;
            }
            m_p += 2;
            skipSpace();
        }
        while (startsWith("<!--")) {
            skipComment();
            skipSpace();
        }
    }

    QString readName()
    {
        const char* start = m_p;
        if (atEnd() || !isNameStart(*m_p))
            fail(QStringLiteral("expected a name"));
        while (m_p < m_end && isNameChar(*m_p))
            ++m_p;
        if (m_p - start > m_limits.maxNameLength)
            fail(QStringLiteral("name longer than %1 characters").arg(m_limits.maxNameLength), start);
        // Names repeat all through a body: each is made once and shared.
        const QByteArray key = QByteArray::fromRawData(start, m_p - start);
        auto it = m_names.constFind(key);
        if (it != m_names.constEnd())
            return *it;
        const QString name = QString::fromLatin1(start, m_p - start);
        if (m_names.size() < 4096)
            m_names.insert(QByteArray(start, m_p - start), name);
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
        const char* start = m_p;  // at '&'
        ++m_p;
        const char* nameStart = m_p;
        while (m_p < m_end && *m_p != ';' && m_p - nameStart < 12)
            ++m_p;
        if (atEnd() || *m_p != ';')
            fail(QStringLiteral("malformed character or entity reference"), start);
        const QByteArray name(nameStart, m_p - nameStart);
        ++m_p;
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
        const char quote = *m_p;
        const Mark start = mark();
        ++m_p;
        QString value;
        const char* run = m_p;
        while (true) {
            if (atEnd())
                failAt(QStringLiteral("an attribute value is not closed"), start);
            const char c = *m_p;
            if (c == quote)
                break;
            if (c == '<')
                fail(QStringLiteral("\"<\" inside an attribute value"));
            if (c == '&') {
                value.append(QString::fromUtf8(run, m_p - run));
                readReference(value);
                run = m_p;
                continue;
            }
            if (c == '\n')
                newLine(m_p + 1);
            ++m_p;
        }
        if (value.isEmpty())
            value = QString::fromUtf8(run, m_p - run);
        else
            value.append(QString::fromUtf8(run, m_p - run));
        ++m_p;  // closing quote
        return value;
    }

    void readElement(ZQWElement& element, int depth)
    {
        if (depth > m_limits.maxDepth)
            fail(QStringLiteral("elements nested deeper than %1 levels").arg(m_limits.maxDepth));
        if (++m_elements > m_limits.maxElements)
            fail(QStringLiteral("more than %1 elements").arg(m_limits.maxElements));
        element.line = m_line;
        element.column = columnAt(m_p);
        const Mark start = mark();
        ++m_p;  // '<'
        element.name = readName();
        element.attributes.reserve(8);
        // Attributes.
        while (true) {
            const char* before = m_p;
            skipSpace();
            if (atEnd())
                failAt(QStringLiteral("the tag <%1> is not closed").arg(element.name), start);
            if (*m_p == '/') {
                if (m_p + 1 >= m_end || m_p[1] != '>')
                    fail(QStringLiteral("expected \"/>\""));
                m_p += 2;
                return;
            }
            if (*m_p == '>') {
                ++m_p;
                break;
            }
            if (m_p == before)
                fail(QStringLiteral("expected white space before an attribute"));
            const char* keyAt = m_p;
            const QString key = readName();
            skipSpace();
            if (atEnd() || *m_p != '=')
                fail(QStringLiteral("expected \"=\" after the attribute %1").arg(key));
            ++m_p;
            skipSpace();
            if (atEnd() || (*m_p != '"' && *m_p != '\''))
                fail(QStringLiteral("expected a quoted value for the attribute %1").arg(key));
            if (element.hasAttribute(key))
                fail(QStringLiteral("the attribute %1 appears twice").arg(key), keyAt);
            if (element.attributes.size() >= m_limits.maxAttributes)
                fail(QStringLiteral("more than %1 attributes").arg(m_limits.maxAttributes), keyAt);
            element.attributes.append({key, readAttributeValue()});
        }
        // Content: child elements, comments and white space.
        while (true) {
            skipSpace();
            if (atEnd())
                failAt(QStringLiteral("the element <%1> is not closed").arg(element.name), start);
            if (startsWith("</")) {
                const char* closeAt = m_p;
                m_p += 2;
                const QString closing = readName();
                if (closing != element.name)
                    fail(QStringLiteral("</%1> does not close <%2>").arg(closing, element.name), closeAt);
                skipSpace();
                if (atEnd() || *m_p != '>')
                    fail(QStringLiteral("expected \">\""));
                ++m_p;
                return;
            }
            if (startsWith("<!--")) {
                skipComment();
                continue;
            }
            if (startsWith("<!") || startsWith("<?"))
                fail(QStringLiteral("markup of this kind is not allowed in a workspace"));
            if (*m_p != '<')
                fail(QStringLiteral("unexpected text inside <%1>").arg(element.name));
            element.children.emplace_back();
            readElement(element.children.back(), depth + 1);
        }
    }

    const char* m_p;
    const char* m_end;
    const char* m_lineStart;
    int m_line;
    const QString& m_file;
    const ZQWXmlReader::Limits& m_limits;
    qsizetype m_elements = 0;
    QHash<QByteArray, QString> m_names;
};

} // namespace

ZQWElement ZQWXmlReader::read(const QByteArray& data, qsizetype offset, int firstLine) const
{
    if (offset < 0 || offset > data.size())
        throw WorkspaceLoaderException(QStringLiteral("the workspace body is missing"), m_file, firstLine);
    if (offset == 0 && data.startsWith("\xEF\xBB\xBF"))
        offset = 3;
    ZqwXmlCursor cursor(data, offset, firstLine, m_file, m_limits);
    return cursor.readDocument();
}
