#include "xmlcomponentwriter.h"

#include "toolkit/zyvfile.h"
#include "uicore/parsabletext.h"

#include <QtCore/QIODevice>

#include <algorithm>
#include <cerrno>
#include <cstring>

XMLComponentWriter::XMLComponentWriter(QIODevice* device, int documentType)
    : ZQWComponentWriter(documentType),
      device_(device)
{
    buffer_.reserve(1 << 16);
    if (!device_ || !device_->isWritable())
        error_ = true;
}

XMLComponentWriter::~XMLComponentWriter()
{
    if (!finished_)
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
    buffer_.append(kMagic);
    buffer_.append('\n');
    for (const auto& tag : tags) {
        if (!isHeaderName(tag.first))
            continue;
        buffer_.append("#! ");
        buffer_.append(tag.first.toLatin1());
        buffer_.append("=\"");
        buffer_.append(ui::core::zyvParsableTextEncode(tag.second).toUtf8());
        buffer_.append("\"\n");
    }
}

namespace {
// Room for `extra` more bytes at the end of `out`, growing it geometrically; answers where they go.
char* xmlWriterRoom(QByteArray& out, qsizetype extra)
{
    const qsizetype size = out.size();
    if (out.capacity() < size + extra)
        out.reserve(std::max(size + extra, out.capacity() * 2));
    out.resize(size + extra);
    return out.data() + size;
}
} // namespace

void XMLComponentWriter::appendEscaped(QByteArray& out, const QString& text)
{
    const qsizetype n = text.size();
    const char16_t* data = reinterpret_cast<const char16_t*>(text.constData());
    // Every UTF-16 unit takes at most eight bytes ("&#65533;").
    const qsizetype start = out.size();
    char* const begin = xmlWriterRoom(out, n * 8);
    char* p = begin;
    auto put = [&p](const char* s, int len) {
        std::memcpy(p, s, size_t(len));
        p += len;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = data[i];
        if (c < 0x80) {
            switch (c) {
            case '&': put("&amp;", 5); break;
            case '<': put("&lt;", 4); break;
            case '>': put("&gt;", 4); break;
            case '"': put("&quot;", 6); break;
            default:
                if (c < 0x20) {
                    char numeric[8];
                    put(numeric, std::snprintf(numeric, sizeof numeric, "&#%u;", unsigned(c)));
                } else {
                    *p++ = char(c);
                }
            }
            continue;
        }
        char32_t code = c;
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(data[i + 1])) {
            code = QChar::surrogateToUcs4(c, data[i + 1]);
            ++i;
        } else if (QChar::isSurrogate(c)) {
            put("&#65533;", 8); // a lone surrogate has no UTF-8 form
            continue;
        } else if (c == 0xfffe || c == 0xffff) {
            put(c == 0xfffe ? "&#65534;" : "&#65535;", 8);
            continue;
        }
        if (code < 0x800) {
            *p++ = char(0xc0 | (code >> 6));
            *p++ = char(0x80 | (code & 0x3f));
        } else if (code < 0x10000) {
            *p++ = char(0xe0 | (code >> 12));
            *p++ = char(0x80 | ((code >> 6) & 0x3f));
            *p++ = char(0x80 | (code & 0x3f));
        } else {
            *p++ = char(0xf0 | (code >> 18));
            *p++ = char(0x80 | ((code >> 12) & 0x3f));
            *p++ = char(0x80 | ((code >> 6) & 0x3f));
            *p++ = char(0x80 | (code & 0x3f));
        }
    }
    out.resize(start + (p - begin));
}

namespace {
void xmlWriterAppendName(QByteArray& out, const QString& name)
{
    char* p = xmlWriterRoom(out, name.size());
    for (QChar c : name)
        *p++ = char(c.unicode());
}
} // namespace

void XMLComponentWriter::indent()
{
    for (qsizetype i = 0; i < open_.size(); ++i)
        buffer_.append("  ", 2);
}

void XMLComponentWriter::closePendingStart(bool hasChildren)
{
    if (!pendingStart_)
        return;
    buffer_.append(hasChildren ? ">\n" : "/>\n");
    pendingStart_ = false;
}

void XMLComponentWriter::startElement(const QString& name)
{
    closePendingStart(true);
    indent();
    buffer_.append('<');
    xmlWriterAppendName(buffer_, name);
    open_.append(name);
    pendingStart_ = true;
}

void XMLComponentWriter::attribute(const QString& name, const QString& value)
{
    if (!pendingStart_)
        return; // attributes belong to the element just started
    buffer_.append(' ');
    xmlWriterAppendName(buffer_, name);
    buffer_.append("=\"", 2);
    appendEscaped(buffer_, value);
    buffer_.append('"');
}

void XMLComponentWriter::endElement()
{
    if (open_.isEmpty())
        return;
    if (pendingStart_) {
        closePendingStart(false);
        open_.removeLast();
    } else {
        const QString name = open_.takeLast();
        indent();
        buffer_.append("</");
        xmlWriterAppendName(buffer_, name);
        buffer_.append(">\n");
    }
    flushIfLarge();
}

void XMLComponentWriter::flushIfLarge()
{
    if (buffer_.size() < (1 << 20))
        return;
    writeBuffer();
    buffer_.clear();
}

void XMLComponentWriter::writeBuffer()
{
    if (error_ || buffer_.isEmpty())
        return;
    errno = 0;
    if (device_->write(buffer_) != buffer_.size()) {
        error_ = true;
        writeErrno_ = errno;
    }
}

QString XMLComponentWriter::errorString() const
{
    return error_ && device_ ? vxk::ZYVFile::writeFailure(*device_, writeErrno_) : QString();
}

bool XMLComponentWriter::finish()
{
    if (finished_)
        return !error_;
    while (!open_.isEmpty())
        endElement();
    writeBuffer();
    buffer_.clear();
    finished_ = true;
    return !error_;
}
