#include "xmlcomponentwriter.h"

#include "uicore/parsabletext.h"

#include <QtCore/QIODevice>

XMLComponentWriter::XMLComponentWriter(QIODevice* device, int documentType)
    : ZQWComponentWriter(documentType), m_device(device)
{
    m_buffer.reserve(1 << 16);
    if (!m_device || !m_device->isWritable())
        m_error = true;
}

XMLComponentWriter::~XMLComponentWriter()
{
    if (!m_finished)
        finish();
}

bool XMLComponentWriter::isHeaderName(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (QChar c : name)
        if (!((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
              || c == QLatin1Char('_')))
            return false;
    return true;
}

void XMLComponentWriter::writeHeader(const QList<QPair<QString, QString>>& tags)
{
    m_buffer.append(kMagic);
    m_buffer.append('\n');
    for (const auto& tag : tags) {
        if (!isHeaderName(tag.first))
            continue;
        m_buffer.append("#! ");
        m_buffer.append(tag.first.toLatin1());
        m_buffer.append("=\"");
        m_buffer.append(ui::core::zyvParsableTextEncode(tag.second).toUtf8());
        m_buffer.append("\"\n");
    }
}

void XMLComponentWriter::appendEscaped(QByteArray& out, const QString& text)
{
    qsizetype run = 0;
    const qsizetype n = text.size();
    const QChar* data = text.constData();
    auto flush = [&](qsizetype upTo) {
        if (upTo > run)
            out.append(QStringView(data + run, upTo - run).toUtf8());
    };
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = data[i].unicode();
        const char* rep = nullptr;
        char numeric[16];
        switch (c) {
        case '&': rep = "&amp;"; break;
        case '<': rep = "&lt;"; break;
        case '>': rep = "&gt;"; break;
        case '"': rep = "&quot;"; break;
        default:
            if (c < 0x20 || c == 0xfffe || c == 0xffff) {
                std::snprintf(numeric, sizeof numeric, "&#%u;", unsigned(c));
                rep = numeric;
            } else if (QChar::isHighSurrogate(c) && !(i + 1 < n && QChar::isLowSurrogate(data[i + 1].unicode()))) {
                std::snprintf(numeric, sizeof numeric, "&#%u;", 0xfffdu);  // a lone surrogate has no UTF-8 form
                rep = numeric;
            } else if (QChar::isLowSurrogate(c) && !(i > 0 && QChar::isHighSurrogate(data[i - 1].unicode()))) {
                std::snprintf(numeric, sizeof numeric, "&#%u;", 0xfffdu);
                rep = numeric;
            }
            break;
        }
        if (rep) {
            flush(i);
            out.append(rep);
            run = i + 1;
        }
    }
    flush(n);
}

void XMLComponentWriter::indent()
{
    m_buffer.append(QByteArray(2 * m_open.size(), ' '));
}

void XMLComponentWriter::closePendingStart(bool hasChildren)
{
    if (!m_pendingStart)
        return;
    m_buffer.append(hasChildren ? ">\n" : "/>\n");
    m_pendingStart = false;
}

void XMLComponentWriter::startElement(const QString& name)
{
    closePendingStart(true);
    indent();
    m_buffer.append('<');
    m_buffer.append(name.toLatin1());
    m_open.append(name);
    m_pendingStart = true;
}

void XMLComponentWriter::attribute(const QString& name, const QString& value)
{
    if (!m_pendingStart)
        return;  // attributes belong to the element just started
    m_buffer.append(' ');
    m_buffer.append(name.toLatin1());
    m_buffer.append("=\"");
    appendEscaped(m_buffer, value);
    m_buffer.append('"');
}

void XMLComponentWriter::endElement()
{
    if (m_open.isEmpty())
        return;
    if (m_pendingStart) {
        closePendingStart(false);
        m_open.removeLast();
    } else {
        const QString name = m_open.takeLast();
        indent();
        m_buffer.append("</");
        m_buffer.append(name.toLatin1());
        m_buffer.append(">\n");
    }
    flushIfLarge();
}

void XMLComponentWriter::flushIfLarge()
{
    if (m_buffer.size() < (1 << 20))
        return;
    if (!m_error && m_device->write(m_buffer) != m_buffer.size())
        m_error = true;
    m_buffer.clear();
}

bool XMLComponentWriter::finish()
{
    if (m_finished)
        return !m_error;
    while (!m_open.isEmpty())
        endElement();
    if (!m_error && !m_buffer.isEmpty() && m_device->write(m_buffer) != m_buffer.size())
        m_error = true;
    m_buffer.clear();
    m_finished = true;
    return !m_error;
}
