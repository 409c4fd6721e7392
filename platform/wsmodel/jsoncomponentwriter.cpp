/*
 * Turns a stream of element calls into indented JSON, gathered in one byte buffer and handed to
 * the device in a single write by finish(). startElement() pushes an entry on a stack, and its
 * keys stay there until the first child begins or the element ends, so attributes may arrive in
 * any order and still come out sorted. Header tags are held apart, because "header" sorts after
 * "body" and can only follow it. Give an element's attributes before its children, end the
 * elements in nesting order and call finish() last.
 */
#include "jsoncomponentwriter.h"

#include "toolkit/zyvfile.h"

#include <QtCore/QIODevice>

#include <algorithm>
#include <cerrno>

namespace {

const QString kElementKey = QStringLiteral("element");
const QString kChildrenKey = QStringLiteral("children");

// Only the low four bits count, so callers pass shifted values unmasked: for 0x1f, the value
// shifted by 4 gives '1' and the value itself gives 'f'.
char hexDigit(unsigned value)
{
    return "0123456789abcdef"[value & 0xf];
}

// An element object's content starts this many levels in: the document's own keys are at level 1, the
// body's keys at 2, and each generation of children two levels further (the array, then its objects).
int contentLevel(std::size_t depth)
{
    // The top element (depth 0) has its keys at level 2; its child (depth 1) has its braces at
    // level 3 and its keys at level 4.
    return 2 + 2 * int(depth);
}

} // namespace

JSONComponentWriter::JSONComponentWriter(QIODevice* device, int documentType, int saveMode)
    : ZQWComponentWriter(documentType),
      device_(device),
      mode_(saveMode)
{
    // A missing or unwritable device is only noted: element calls still build text, but finish()
    // then returns false without touching the device.
    if (!device_ || !device_->isWritable())
        error_ = true;
}

JSONComponentWriter::~JSONComponentWriter()
{
    // The device must still exist here unless finish() has run, because an unfinished document is
    // written out now.
    if (!finished_)
        finish();
}

void JSONComponentWriter::writeHeader(const QList<QPair<QString, QString>>& tags)
{
    // Repeated calls add up, and the tags may come at any point before finish().
    header_.append(tags);
}

void JSONComponentWriter::indent(int level)
{
    text_.append(qsizetype(4) * level, ' ');
}

// Spelled as Qt's JSON writer spells a string: UTF-8, the two quotes and the controls escaped (the
// usual short forms, others as \u00XX), and a UTF-16 surrogate without its partner as \uXXXX.
void JSONComponentWriter::appendString(const QString& text)
{
    text_.append('"');
    const char16_t* c = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* const end = c + text.size();
    while (c != end) {
        // The common run of plain ASCII goes in at once.
        const char16_t* run = c;
        while (run != end && *run < 0x80 && *run >= 0x20 && *run != u'"' && *run != u'\\')
            ++run;
        if (run != c) {
            // One resize serves the whole run; the pointer is taken after it, since resizing may
            // move the buffer.
            const qsizetype start = text_.size();
            text_.resize(start + (run - c));
            char* out = text_.data() + start;
            for (; c != run; ++c)
                *out++ = char(*c);
            if (c == end)
                break;
        }
        const char16_t u = *c++;
        // The run above took every plain character, so only a quote, a backslash or a control
        // below 0x20 gets here, and each needs the backslash.
        if (u < 0x80) {
            text_.append('\\');
            switch (u) {
            case u'"': text_.append('"'); break;
            case u'\\': text_.append('\\'); break;
            case u'\b': text_.append('b'); break;
            case u'\f': text_.append('f'); break;
            case u'\n': text_.append('n'); break;
            case u'\r': text_.append('r'); break;
            case u'\t': text_.append('t'); break;
            default:
                text_.append("u00", 3);
                text_.append(hexDigit(u >> 4));
                text_.append(hexDigit(u));
            }
        } else if (u < 0x800) {
            text_.append(char(0xc0 | (u >> 6)));
            text_.append(char(0x80 | (u & 0x3f)));
        } else if (QChar::isHighSurrogate(u) && c != end && QChar::isLowSurrogate(*c)) {
            // Both halves are consumed, making one four-byte sequence: D83D DE00 is U+1F600,
            // written f0 9f 98 80.
            const char32_t code = QChar::surrogateToUcs4(u, *c++);
            text_.append(char(0xf0 | (code >> 18)));
            text_.append(char(0x80 | ((code >> 12) & 0x3f)));
            text_.append(char(0x80 | ((code >> 6) & 0x3f)));
            text_.append(char(0x80 | (code & 0x3f)));
        } else if (QChar::isSurrogate(u)) {
            text_.append("\\u", 2);
            for (int shift = 12; shift >= 0; shift -= 4)
                text_.append(hexDigit(u >> shift));
        } else {
            text_.append(char(0xe0 | (u >> 12)));
            text_.append(char(0x80 | ((u >> 6) & 0x3f)));
            text_.append(char(0x80 | (u & 0x3f)));
        }
    }
    text_.append('"');
}

void JSONComponentWriter::writeKey(const QString& key, const QString& value, int level, bool& first)
{
    // The comma goes before a key, not after it, so the last key of an object needs no special
    // case.
    if (!first)
        text_.append(",\n", 2);
    first = false;
    indent(level);
    appendString(key);
    text_.append(": ", 2);
    appendString(value);
}

void JSONComponentWriter::writeLeadingKeys(Open& element, int depth)
{
    // Names are unique by now, since attribute() overwrites a repeated one, so the sorted order is
    // definite.
    std::sort(element.keys.begin(), element.keys.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    const int level = contentLevel(std::size_t(depth));
    bool first = true;
    qsizetype i = 0;
    const qsizetype count = qsizetype(element.keys.size());
    // With children, the loop stops at the first key not below "children": of "alpha", "element"
    // and "zeta" only "alpha" is written here, and endElement() writes the other two after the
    // array.
    for (; i < count && (!element.hasChildren || element.keys[std::size_t(i)].first < kChildrenKey); ++i)
        writeKey(element.keys[std::size_t(i)].first, element.keys[std::size_t(i)].second, level, first);
    element.pending = i;
    if (!element.hasChildren)
        return;
    if (!first)
        text_.append(",\n", 2);
    indent(level);
    text_.append("\"children\": [\n");
}

void JSONComponentWriter::startElement(const QString& name)
{
    // Nested starts inside a skipped element raise the count too, so that their ends bring it back
    // to zero at the right place.
    if (skipping_ > 0 || (open_.empty() && bodyStarted_)) {
        // Only one top-level element makes the body; a later one is left out with all it holds.
        ++skipping_;
        return;
    }
    if (open_.empty()) {
        bodyStarted_ = true;
        text_.reserve(1 << 16);
        text_.append("{\n    \"body\": {\n");
    } else {
        Open& parent = open_.back();
        if (!parent.hasChildren) {
            // Set before writeLeadingKeys(), which reads it to know where to stop and whether to
            // open the array.
            parent.hasChildren = true;
            // The children's array replaces an attribute of the same name, as in a JSON object.
            std::erase_if(parent.keys, [](const auto& key) { return key.first == kChildrenKey; });
            writeLeadingKeys(parent, int(open_.size()) - 1);
        } else {
            text_.append(",\n", 2);
        }
        // The new element is not on the stack yet, so size() - 1 is the parent's depth and the
        // brace stands one level inside the parent's keys.
        indent(contentLevel(open_.size() - 1) + 1);
        text_.append("{\n", 2);
    }
    Open element;
    element.keys.reserve(8);
    element.keys.emplace_back(kElementKey, name);
    open_.push_back(std::move(element));
}

void JSONComponentWriter::attribute(const QString& name, const QString& value)
{
    // Once a child has begun, the keys are sorted and partly written, so a late attribute is
    // dropped.
    if (skipping_ > 0 || open_.empty() || open_.back().hasChildren)
        return;
    auto& keys = open_.back().keys;
    const auto same = std::find_if(keys.begin(), keys.end(), [&name](const auto& key) { return key.first == name; });
    if (same != keys.end())
        same->second = value;
    else
        keys.emplace_back(name, value);
}

void JSONComponentWriter::endElement()
{
    if (skipping_ > 0) {
        --skipping_;
        return;
    }
    if (open_.empty())
        return;
    Open& element = open_.back();
    const int depth = int(open_.size()) - 1;
    const int level = contentLevel(std::size_t(depth));
    if (!element.hasChildren) {
        writeLeadingKeys(element, depth);
    } else {
        text_.append('\n');
        indent(level);
        text_.append(']');
        // The array comes before these keys, so even the first of them needs a comma.
        bool first = false;
        for (auto i = std::size_t(element.pending); i < element.keys.size(); ++i)
            writeKey(element.keys[i].first, element.keys[i].second, level, first);
    }
    text_.append('\n');
    // For the top element this brace stands at level 1 and closes "body" itself.
    indent(level - 1);
    text_.append('}');
    open_.pop_back();
}

QString JSONComponentWriter::errorString() const
{
    return error_ && device_ ? vxk::ZYVFile::writeFailure(*device_, writeErrno_) : QString();
}

bool JSONComponentWriter::finish()
{
    if (finished_)
        return !error_;
    finished_ = true;
    // Closes what the caller left open. Skipping begins only with an empty stack, so each
    // endElement() here pops an entry and the loop ends.
    while (!open_.empty())
        endElement();
    if (error_)
        return false;
    if (!bodyStarted_)
        text_.append("{\n    \"body\": {\n    }");
    text_.append(",\n    \"documentType\": ");
    text_.append(QByteArray::number(documentType()));
    text_.append(",\n    \"format\": \"zyv-workspace\",\n    \"header\": [\n");
    for (qsizetype i = 0; i < header_.size(); ++i) {
        indent(2);
        text_.append("{\n");
        bool first = true;
        writeKey(QStringLiteral("name"), header_[i].first, 3, first);
        writeKey(QStringLiteral("value"), header_[i].second, 3, first);
        text_.append('\n');
        indent(2);
        text_.append(i + 1 < header_.size() ? "},\n" : "}\n");
    }
    text_.append("    ],\n    \"saveMode\": ");
    text_.append(QByteArray::number(mode_));
    text_.append(",\n    \"version\": 1\n}\n");
    // Cleared so that the value kept after a short write does not stem from an earlier call.
    errno = 0;
    if (device_->write(text_) != text_.size()) {
        error_ = true;
        writeErrno_ = errno;
    }
    text_ = QByteArray();
    return !error_;
}
