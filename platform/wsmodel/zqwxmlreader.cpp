#include "zqwxmlreader.h"

#include "workspaceloaderexception.h"

#include <QtCore/QHash>

#include <array>
#include <cstring>
#include <vector>

namespace {

// Texts read from the body that repeat (names, short values) are made once and shared: an open hash
// table over the text's ASCII bytes, growing as texts come, holding at most a given number of them.
class ZqwXmlTextTable
{
public:
    explicit ZqwXmlTextTable(int maxTexts) : maxTexts_(maxTexts) { }

    static quint32 hash(const char* text, qsizetype length)
    {
        quint32 h = 2166136261u;
        for (qsizetype i = 0; i < length; ++i)
            h = (h ^ static_cast<unsigned char>(text[i])) * 16777619u;
        return h;
    }

    // The place of the (ASCII) text in the table, adding it while there is room; -1 when it is not
    // there and the table is full. `readable` is how many bytes may be read from `text` on (at least
    // `length`): texts of up to 16 bytes with 16 readable are first looked for among the last found.
    int find(const char* text, qsizetype length, qsizetype readable)
    {
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        if (length <= 16 && readable >= 16) {
            quint64 w0, w1;
            std::memcpy(&w0, text, 8);
            std::memcpy(&w1, text + 8, 8);
            w0 &= length >= 8 ? ~quint64(0) : (quint64(1) << (8 * length)) - 1;
            w1 &= length >= 16 ? ~quint64(0) : length <= 8 ? 0 : (quint64(1) << (8 * (length - 8))) - 1;
            Recent& recent = recent_[((w0 ^ (w1 * 0xff51afd7ed558ccdULL) ^ quint64(length)) * 0x9e3779b97f4a7c15ULL)
                                     >> (64 - kRecentBits)];
            if (recent.id >= 0 && recent.w0 == w0 && recent.w1 == w1 && recent.length == length)
                return recent.id;
            const int id = findHashed(text, length, hash(text, length));
            if (id >= 0)
                recent = Recent{w0, w1, length, id};
            return id;
        }
#else
        Q_UNUSED(readable);
#endif
        return findHashed(text, length, hash(text, length));
    }

    const QString& text(int id) const { return entries_[std::size_t(id)].text; }
    int size() const { return int(entries_.size()); }

private:
    int findHashed(const char* text, qsizetype length, quint32 h)
    {
        if (slots_.empty())
            slots_.assign(kFirstSlots, -1);
        const quint32 mask = quint32(slots_.size()) - 1;
        for (quint32 slot = h & mask;; slot = (slot + 1) & mask) {
            const int id = slots_[slot];
            if (id < 0)
                break;
            const Entry& entry = entries_[std::size_t(id)];
            if (entry.hash == h && entry.text.size() == length && sameText(entry.text, text, length))
                return id;
        }
        if (int(entries_.size()) >= maxTexts_)
            return -1;
        entries_.push_back(Entry{h, QString::fromLatin1(text, length)});
        const int id = int(entries_.size()) - 1;
        if (entries_.size() * 2 > slots_.size())
            grow();
        else
            place(id);
        return id;
    }

    static constexpr std::size_t kFirstSlots = 256;
    static constexpr int kRecentBits = 8;
    struct Recent
    {
        quint64 w0 = 0, w1 = 0;
        qsizetype length = 0;
        int id = -1;
    };
    struct Entry
    {
        quint32 hash;
        QString text;
    };

    static bool sameText(const QString& known, const char* text, qsizetype length)
    {
        const char16_t* k = reinterpret_cast<const char16_t*>(known.constData());
        for (qsizetype i = 0; i < length; ++i)
            if (k[i] != static_cast<unsigned char>(text[i]))
                return false;
        return true;
    }

    void place(int id)
    {
        const quint32 mask = quint32(slots_.size()) - 1;
        quint32 slot = entries_[std::size_t(id)].hash & mask;
        while (slots_[slot] >= 0)
            slot = (slot + 1) & mask;
        slots_[slot] = id;
    }

    void grow()
    {
        slots_.assign(slots_.size() * 2, -1);
        for (int id = 0; id < int(entries_.size()); ++id)
            place(id);
    }

    int maxTexts_;
    std::array<Recent, std::size_t(1) << kRecentBits> recent_{};
    std::vector<Entry> entries_;
    std::vector<int> slots_;
};

// The reading position with what is needed to tell where it is.
class ZqwXmlCursor
{
public:
    ZqwXmlCursor(const QByteArray& data, qsizetype offset, int line, const QString& file,
                 const ZQWXmlReader::Limits& limits, ZQWXmlReader::Listener* listener)
        : listener_(listener),
          p_(data.constData() + offset),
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
    // What each byte can be: white space, the start of a name, a later character of a name.
    enum : unsigned char { Space = 1, NameStart = 2, NameChar = 4 };
    static constexpr std::array<unsigned char, 256> kClasses = [] {
        std::array<unsigned char, 256> classes{};
        for (const char c : {' ', '\t', '\r', '\n'})
            classes[static_cast<unsigned char>(c)] = Space;
        for (int c = 0; c < 256; ++c) {
            const bool start = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
            if (start)
                classes[std::size_t(c)] = NameStart | NameChar;
            else if ((c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':')
                classes[std::size_t(c)] = NameChar;
        }
        return classes;
    }();
    // The high bit of each byte of `word` that equals the byte `pattern` repeats (for words of ASCII
    // bytes); a byte after a marked one may be marked wrongly, never one before.
    static quint64 byteMarks(quint64 word, quint64 pattern)
    {
        const quint64 v = word ^ pattern;
        return (v - 0x0101010101010101ULL) & ~v & 0x8080808080808080ULL;
    }
    static constexpr quint64 kAmpersands = 0x2626262626262626ULL;
    static constexpr quint64 kLessThans = 0x3c3c3c3c3c3c3c3cULL;
    static constexpr quint64 kLineBreaks = 0x0a0a0a0a0a0a0a0aULL;
    static constexpr quint64 kBlanks = 0x2020202020202020ULL;
    static bool is(char c, unsigned char what) { return kClasses[static_cast<unsigned char>(c)] & what; }
    static bool isSpace(char c) { return is(c, Space); }
    static bool isNameStart(char c) { return is(c, NameStart); }
    static bool isNameChar(char c) { return is(c, NameChar); }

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

    Q_ALWAYS_INLINE void skipSpace()
    {
        // A local position: the member would be written back at every byte.
        const char* p = p_;
        bool newLines = false;
        while (p < end_ && isSpace(*p)) {
            if (*p++ != '\n')
                continue;
            newLine(p);
            newLines = true;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
            // The indentation after a line break: blanks passed over eight at a time.
            while (end_ - p >= 8) {
                quint64 word;
                std::memcpy(&word, p, 8);
                if (const quint64 other = word ^ kBlanks) {
                    p += qCountTrailingZeroBits(other) / 8;
                    break;
                }
                p += 8;
            }
#endif
        }
        p_ = p;
        if (newLines) {
            // The line so far is white space: its column is known without counting characters.
            columnLineStart_ = lineStart_;
            columnAt_ = p;
            column_ = int(p - lineStart_) + 1;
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

    // A name as read: the shared text and its place in the table of names read so far (-1 when the
    // table is full and the name was made on its own). The text stays valid until the next name is
    // read.
    struct Name
    {
        const QString* text;
        int id;
    };

    Name readName()
    {
        const char* start = p_;
        if (atEnd() || !isNameStart(*p_))
            fail(QStringLiteral("expected a name"));
        const char* p = start + 1; // a local position, as in skipSpace
        while (p < end_ && isNameChar(*p))
            ++p;
        p_ = p;
        const qsizetype length = p - start;
        if (length > limits_.maxNameLength)
            fail(QStringLiteral("name longer than %1 characters").arg(limits_.maxNameLength), start);
        const int id = names_.find(start, length, end_ - start);
        if (id < 0) {
            unlisted_ = QString::fromLatin1(start, length);
            return Name{&unlisted_, -1};
        }
        if (std::size_t(id) >= nameInfo_.size())
            nameInfo_.resize(std::size_t(id) + 1);
        return Name{&names_.text(id), id};
    }

    // Whether the text at the reading position is `name` followed by a byte that ends a name.
    bool closesWith(const QString& name) const
    {
        const qsizetype n = name.size();
        if (end_ - p_ <= n)
            return false;
        const char16_t* c = reinterpret_cast<const char16_t*>(name.constData());
        for (qsizetype i = 0; i < n; ++i)
            if (static_cast<unsigned char>(p_[i]) != c[i])
                return false;
        return !isNameChar(p_[n]);
    }

    // Whether an element of this name may stand in the body (always, when no names are given).
    bool isAllowedElement(const Name& name)
    {
        if (!limits_.elementNames)
            return true;
        if (name.id < 0)
            return limits_.elementNames->contains(*name.text);
        signed char& allowed = nameInfo_[std::size_t(name.id)].allowedElement;
        if (allowed < 0)
            allowed = limits_.elementNames->contains(*name.text) ? 1 : 0;
        return allowed == 1;
    }

    // A short plain value of an attribute whose values tend to repeat is shared with its earlier
    // copies. Whether they repeat is learnt per attribute name: after kValueTrial values of which
    // fewer than a quarter were seen before, that attribute's values are no longer looked up.
    QString plainValue(const char* text, qsizetype length, int nameId)
    {
        if (nameId < 0 || length > kMaxSharedValue)
            return QString::fromLatin1(text, length);
        NameInfo& info = nameInfo_[std::size_t(nameId)];
        if (info.valuesLookedUp >= kValueTrial && info.valuesFound * 4 < info.valuesLookedUp)
            return QString::fromLatin1(text, length);
        ++info.valuesLookedUp;
        const int before = values_.size();
        const int id = values_.find(text, length, end_ - text);
        if (id < 0)
            return QString::fromLatin1(text, length);
        if (values_.size() == before)
            ++info.valuesFound;
        return values_.text(id);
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

    QString readAttributeValue(int nameId)
    {
        const char quote = *p_;
        const Mark start = mark();
        ++p_;
        const char* run = p_;
        unsigned char bits = 0; // the high bit is set when the value holds a byte outside ASCII
        // Most values are plain text: read in one piece, eight bytes at a time while none of them
        // needs a closer look (a quote, "&", "<", a line break or a byte outside ASCII).
        const quint64 quotes = 0x0101010101010101ULL * static_cast<unsigned char>(quote);
        const char* p = p_; // a local position, as in skipSpace
        while (end_ - p >= 8) {
            quint64 word;
            std::memcpy(&word, p, 8);
            const quint64 marks = (word & 0x8080808080808080ULL) | byteMarks(word, quotes) | byteMarks(word, kAmpersands)
                | byteMarks(word, kLessThans) | byteMarks(word, kLineBreaks);
            if (marks) {
                // The first byte marked is one to look at (a wrong mark can only follow a right one):
                // the plain bytes before it are passed over at once.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
                p += qCountTrailingZeroBits(marks) / 8;
#endif
                break;
            }
            p += 8;
        }
        while (true) {
            if (p >= end_) {
                p_ = p;
                failAt(QStringLiteral("an attribute value is not closed"), start);
            }
            const char c = *p;
            if (c == quote) {
                const qsizetype length = p - run;
                p_ = p + 1; // after the closing quote
                return bits & 0x80 ? QString::fromUtf8(run, length) : plainValue(run, length, nameId);
            }
            if (c == '&')
                break;
            if (c == '<') {
                p_ = p;
                fail(QStringLiteral("\"<\" inside an attribute value"));
            }
            if (c == '\n')
                newLine(p + 1);
            bits |= static_cast<unsigned char>(c);
            ++p;
        }
        p_ = p;
        // A value with references.
        QString value;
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
        const Name name = readName();
        element.name = *name.text;
        if (!atEnd() && !isAllowedElement(name))
            fail(QStringLiteral("unknown element <%1>").arg(element.name), nameAt - 1);
        // Attributes, gathered first so that the element's list is made once at its size.
        attributes_.clear();
        bool empty = false;
        while (true) {
            const char* before = p_;
            skipSpace();
            if (atEnd())
                failAt(QStringLiteral("the tag <%1> is not closed").arg(element.name), start);
            if (*p_ == '/') {
                if (p_ + 1 >= end_ || p_[1] != '>')
                    fail(QStringLiteral("expected \"/>\""));
                p_ += 2;
                empty = true;
                break;
            }
            if (*p_ == '>') {
                ++p_;
                break;
            }
            if (p_ == before)
                fail(QStringLiteral("expected white space before an attribute"));
            const char* keyAt = p_;
            const Name key = readName();
            attributes_.push_back(PendingAttribute{*key.text, key.id, QString()});
            const QString& keyText = attributes_.back().key;
            skipSpace();
            if (atEnd() || *p_ != '=')
                fail(QStringLiteral("expected \"=\" after the attribute %1").arg(keyText));
            ++p_;
            skipSpace();
            if (atEnd() || (*p_ != '"' && *p_ != '\''))
                fail(QStringLiteral("expected a quoted value for the attribute %1").arg(keyText));
            // A listed name is marked with the element it was last seen in; the few others are compared.
            bool repeated = false;
            if (key.id >= 0) {
                qsizetype& seenIn = nameInfo_[std::size_t(key.id)].attributeOf;
                repeated = seenIn == elements_;
                seenIn = elements_;
            } else {
                for (std::size_t i = 0; i + 1 < attributes_.size() && !repeated; ++i)
                    repeated = attributes_[i].id < 0 && attributes_[i].key == keyText;
            }
            if (repeated)
                fail(QStringLiteral("the attribute %1 appears twice").arg(keyText), keyAt);
            if (qsizetype(attributes_.size()) > limits_.maxAttributes)
                fail(QStringLiteral("more than %1 attributes").arg(limits_.maxAttributes), keyAt);
            attributes_.back().value = readAttributeValue(key.id);
        }
        if (!attributes_.empty()) {
            // Made at its size, as empty pairs that take the texts over: the list is asked for its room
            // once, not at every pair.
            element.attributes.reserve(qsizetype(attributes_.size()));
            element.attributes.resize(qsizetype(attributes_.size()));
            auto* pair = element.attributes.data();
            for (PendingAttribute& a : attributes_) {
                pair->first.swap(a.key);
                pair->second.swap(a.value);
                ++pair;
            }
        }
        const bool streamed = listener_ && listener_->streamChildren(element, depth);
        if (empty)
            return;
        // Content: child elements, comments and white space. The children are gathered in a list
        // kept for this depth and moved into the element's own list, made once at its size.
        if (pending_.size() <= std::size_t(depth))
            pending_.resize(std::size_t(depth) + 1);
        while (true) {
            skipSpace();
            if (atEnd())
                failAt(QStringLiteral("the element <%1> is not closed").arg(element.name), start);
            // The next markup, told by its first two bytes.
            const char second = p_ + 1 < end_ ? p_[1] : '\0';
            if (*p_ == '<' && second == '/') {
                const char* closeAt = p_;
                p_ += 2;
                // Mostly the element's own name: matched byte for byte (names are ASCII), then ">".
                if (closesWith(element.name)) {
                    p_ += element.name.size();
                    skipSpace();
                    if (atEnd() || *p_ != '>')
                        fail(QStringLiteral("expected \">\""));
                    ++p_;
                    break;
                }
                const Name closingName = readName();
                const QString& closing = *closingName.text;
                if (closing != element.name)
                    fail(QStringLiteral("</%1> does not close <%2>").arg(closing, element.name), closeAt);
                skipSpace();
                if (atEnd() || *p_ != '>')
                    fail(QStringLiteral("expected \">\""));
                ++p_;
                break;
            }
            if (*p_ != '<')
                fail(QStringLiteral("unexpected text inside <%1>").arg(element.name));
            if (second == '!' && startsWith("<!--")) {
                skipComment();
                continue;
            }
            if (second == '!' || second == '?')
                fail(QStringLiteral("markup of this kind is not allowed in a workspace"));
            std::vector<ZQWElement>& children = pending_[std::size_t(depth)];
            if (spare_.empty()) {
                children.emplace_back();
            } else {
                children.push_back(std::move(spare_.back()));
                spare_.pop_back();
            }
            readElement(children.back(), depth + 1);
            // The list is looked up again: reading the child may have grown the list of lists.
            if (streamed) {
                std::vector<ZQWElement>& siblings = pending_[std::size_t(depth)];
                if (listener_->childRead(element, siblings.back())) {
                    recycle(siblings.back());
                    siblings.pop_back();
                }
            }
        }
        std::vector<ZQWElement>& children = pending_[std::size_t(depth)];
        if (children.size() > kMovedChildren) {
            // A long list is handed over as it is: moving it would touch as much fresh memory again.
            element.children.swap(children);
        } else if (!children.empty()) {
            element.children.reserve(children.size());
            for (ZQWElement& child : children)
                element.children.push_back(std::move(child));
            children.clear();
        }
    }

    // An element the listener is done with, emptied with its children into the spare elements: their
    // lists keep their room, so that the elements read next take it instead of asking for more.
    void recycle(ZQWElement& e)
    {
        for (ZQWElement& child : e.children)
            recycle(child);
        e.children.clear();
        if (e.attributes.capacity() == 0 && e.children.capacity() == 0)
            return; // nothing to keep (moved away, or an empty element)
        e.attributes.clear();
        spare_.push_back(std::move(e));
    }

    // At most this many distinct names and shared values are kept.
    static constexpr int kMaxNames = 4096;
    static constexpr int kMaxValues = 16384;
    static constexpr qsizetype kMaxSharedValue = 24;
    static constexpr int kValueTrial = 256;
    // Children lists up to this length are moved into a list of their own size.
    static constexpr std::size_t kMovedChildren = 1024;
    struct NameInfo
    {
        signed char allowedElement = -1; // not asked yet
        qsizetype attributeOf = 0; // the element (counted from 1) it was last an attribute of
        int valuesLookedUp = 0;
        int valuesFound = 0;
    };
    struct PendingAttribute
    {
        QString key;
        int id;
        QString value;
    };

    ZQWXmlReader::Listener* listener_;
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
    // A Name's text lives here until the next name is read.
    ZqwXmlTextTable names_{kMaxNames};
    std::vector<NameInfo> nameInfo_;
    QString unlisted_;
    ZqwXmlTextTable values_{kMaxValues};
    std::vector<PendingAttribute> attributes_;
    std::vector<std::vector<ZQWElement>> pending_;
    // Emptied elements whose lists keep their room (see recycle).
    std::vector<ZQWElement> spare_;
};

} // namespace

ZQWElement ZQWXmlReader::read(const QByteArray& data, qsizetype offset, int firstLine, Listener* listener) const
{
    if (offset < 0 || offset > data.size())
        throw WorkspaceLoaderException(QStringLiteral("the workspace body is missing"), file_, firstLine);
    if (offset == 0 && data.startsWith("\xEF\xBB\xBF"))
        offset = 3;
    ZqwXmlCursor cursor(data, offset, firstLine, file_, limits_, listener);
    return cursor.readDocument();
}
