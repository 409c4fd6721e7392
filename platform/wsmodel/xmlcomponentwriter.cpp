/*
 * Turns element calls into indented XML, gathered in memory and handed to the device in large
 * pieces. A start tag stays open until the next start or end shows whether it has children, so
 * attributes are accepted only in between. Attributes reserve room for the longest possible value,
 * write through raw pointers and give back the surplus. After a failed write nothing more goes to
 * the device, and the error stays set until finish() reports it.
 */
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
    buffer_.resize(1 << 16);
    // A missing device is an error from the start, which keeps writeBuffer() from using a null
    // pointer.
    if (!device_ || !device_->isWritable())
        error_ = true;
}

XMLComponentWriter::~XMLComponentWriter()
{
    // Completes output the caller left unfinished, but the result is lost here; only a direct call
    // of finish() tells of a failure.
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
    put(kMagic, qsizetype(std::strlen(kMagic)));
    put("\n", 1);
    for (const auto& tag : tags) {
        // A name such as "my tag" is skipped without an error, and the remaining tags are still
        // written.
        if (!isHeaderName(tag.first))
            continue;
        put("#! ", 3);
        putName(tag.first);
        put("=\"", 2);
        const QByteArray value = ui::core::zyvParsableTextEncode(tag.second).toUtf8();
        put(value.constData(), value.size());
        put("\"\n", 2);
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
    // Every UTF-16 unit takes at most eight bytes ("&#65533;").
    const qsizetype start = out.size();
    char* const begin = xmlWriterRoom(out, text.size() * 8);
    out.resize(start + (writeEscaped(begin, text) - begin));
}

char* XMLComponentWriter::writeEscaped(char* p, const QString& text)
{
    // The room is not checked here: the caller must have reserved eight bytes per unit. References
    // such as "&#65533;" use all eight, while a surrogate pair needs four bytes for two units.
    const qsizetype n = text.size();
    const char16_t* data = reinterpret_cast<const char16_t*>(text.constData());
    auto put = [&p](const char* s, int len) {
        std::memcpy(p, s, size_t(len));
        p += len;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = data[i];
        if (c < 0x80) {
            // Most text is plain: letters, digits and punctuation that need no reference.
            if (c >= 0x20 && c != '&' && c != '<' && c != '>' && c != '"') {
                *p++ = char(c);
                continue;
            }
            switch (c) {
            case '&': put("&amp;", 5); break;
            case '<': put("&lt;", 4); break;
            case '>': put("&gt;", 4); break;
            case '"': put("&quot;", 6); break;
            default: {
                char numeric[8];
                // A tab becomes "&#9;" and a line feed "&#10;". Written raw, they would be turned
                // into spaces by an XML parser when it normalizes the attribute value.
                put(numeric, std::snprintf(numeric, sizeof numeric, "&#%u;", unsigned(c)));
            }
            }
            continue;
        }
        char32_t code = c;
        // U+1F600 arrives as the units D83D DE00 and leaves as the bytes F0 9F 98 80; the extra
        // step of i passes over the second unit.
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
    return p;
}

void XMLComponentWriter::grow(qsizetype size)
{
    // At least doubling the size keeps many small appends from copying the whole text each time.
    buffer_.resize(std::max(size, buffer_.size() * 2));
}

void XMLComponentWriter::putName(const QString& name)
{
    // Names must be ASCII without special characters: each unit is cut to one byte and nothing is
    // escaped.
    char* p = room(name.size());
    for (QChar c : name)
        *p++ = char(c.unicode());
}

void XMLComponentWriter::indent()
{
    // The depth is the number of open elements, so startElement() calls this before adding its
    // name and endElement() after removing it; that lines up both tags.
    const qsizetype n = 2 * open_.size();
    std::memset(room(n), ' ', size_t(n));
}

void XMLComponentWriter::closePendingStart(bool hasChildren)
{
    if (!pendingStart_)
        return;
    if (hasChildren)
        put(">\n", 2);
    else
        put("/>\n", 3);
    pendingStart_ = false;
}

void XMLComponentWriter::startElement(const QString& name)
{
    closePendingStart(true);
    indent();
    put("<", 1);
    putName(name);
    open_.append(name);
    pendingStart_ = true;
}

void XMLComponentWriter::attribute(const QString& name, const QString& value)
{
    if (!pendingStart_)
        return; // attributes belong to the element just started
    // " name=\"" and the closing quote around the value, which takes at most eight bytes a unit.
    char* const begin = room(name.size() + 4 + value.size() * 8);
    char* p = begin;
    *p++ = ' ';
    for (QChar c : name)
        *p++ = char(c.unicode());
    *p++ = '=';
    *p++ = '"';
    p = writeEscaped(p, value);
    *p++ = '"';
    // Gives back the unused room. For the name "id" and the value "a&b", 2 + 4 + 24 = 30 bytes are
    // reserved and 13 written, so used_ drops by 17.
    used_ -= (begin + name.size() + 4 + value.size() * 8) - p;
}

void XMLComponentWriter::asciiAttribute(const QString& name, const char* value, qsizetype size)
{
    if (!pendingStart_)
        return;
    // The size is exact, as nothing is escaped, so no room is given back.
    char* p = room(name.size() + 4 + size);
    *p++ = ' ';
    for (QChar c : name)
        *p++ = char(c.unicode());
    *p++ = '=';
    *p++ = '"';
    std::memcpy(p, value, size_t(size));
    p[size] = '"';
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
        put("</", 2);
        putName(name);
        put(">\n", 2);
    }
    flushIfLarge();
}

void XMLComponentWriter::flushIfLarge()
{
    // Checked only when an element ends, so the text can grow past 1 MiB before it is written.
    if (used_ < (1 << 20))
        return;
    writeBuffer();
    // Reset even after a failed write, so that text which can no longer be stored does not fill
    // the memory.
    used_ = 0;
}

void XMLComponentWriter::writeBuffer()
{
    if (error_ || used_ == 0)
        return;
    // Cleared first, so that a reason left by an earlier call is not taken for this write's.
    errno = 0;
    if (device_->write(buffer_.constData(), used_) != used_) {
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
    // Closes what the caller left open; endElement() removes one name each time, so the loop ends.
    while (!open_.isEmpty())
        endElement();
    writeBuffer();
    used_ = 0;
    buffer_.clear();
    finished_ = true;
    return !error_;
}
