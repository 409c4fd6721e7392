/*
 * Reads and writes quoted lists along one shared path: the list readers fill a SplitRules,
 * choosing a separator finder, a quote character and the treatment of empty items, and splitQuoted
 * walks the text with it. The joiners decide item by item whether quotes are needed and call
 * quoted() to add them. Beside them stand small helpers that pick free names, shorten text, read
 * booleans, hashes and rich text, and recognise conditional values. The functions share no
 * changing state; static tables and expressions are built once and then only read.
 */
#include "textutil.h"

#include "parsabletext.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtGui/QTextDocumentFragment>

#include <algorithm>
#include <functional>
#include <limits>

namespace ui::core {

namespace {

const QChar kDoubleQuote(u'"');

// Where the next separator starts at or after a position, and how long it is.
struct SeparatorMatch
{
    // A negative start means that no separator is left, so the item runs to the end of the text.
    qsizetype start = -1;
    qsizetype length = 0;
};

using SeparatorFinder = std::function<SeparatorMatch(const QString& text, qsizetype from)>;

// findSeparator has to be set, and each match it reports needs a positive length: splitQuoted
// advances by that length and would stay in place on zero.
struct SplitRules
{
    SeparatorFinder findSeparator;
    QChar quote = kDoubleQuote;
    bool honourQuotes = true;
    bool keepQuotes = false;
    // Concerns unquoted items only; an item written as "" is kept either way.
    bool keepEmpty = false;
    qsizetype maxItems = 0; // 0: no limit
};

SeparatorFinder textSeparator(const QString& separator)
{
    return [separator](const QString& text, qsizetype from) -> SeparatorMatch {
        const qsizetype at = text.indexOf(separator, from);
        return at < 0 ? SeparatorMatch{} : SeparatorMatch{at, separator.size()};
    };
}

SeparatorFinder charSeparator(QChar separator)
{
    return [separator](const QString& text, qsizetype from) -> SeparatorMatch {
        const qsizetype at = text.indexOf(separator, from);
        return at < 0 ? SeparatorMatch{} : SeparatorMatch{at, 1};
    };
}

// Matches of an expression; empty matches separate nothing and are skipped.
SeparatorFinder expressionSeparator(const QRegularExpression& expression)
{
    // Captured by reference, unlike the separators above, so the expression must outlive the
    // finder. tokenizeLine passes the caller's expression or a static one, and its finder goes
    // away with the rules.
    return [&expression](const QString& text, qsizetype from) -> SeparatorMatch {
        while (from <= text.size()) {
            const QRegularExpressionMatch match = expression.match(text, from);
            if (!match.hasMatch())
                return {};
            if (match.capturedLength() > 0)
                return {match.capturedStart(), match.capturedLength()};
            // Step one character past an empty match, or the same one would come back for ever.
            // With x* on "abxx" the empty matches at 0 and 1 are passed over and the one at 2, of
            // length 2, is returned.
            from = match.capturedStart() + 1;
        }
        return {};
    };
}

// The one splitter behind every reader of this file (see the quoting convention in the header).
QStringList splitQuoted(const QString& text, const SplitRules& rules)
{
    QStringList items;
    if (text.isEmpty())
        return items;

    const qsizetype length = text.size();
    qsizetype pos = 0;
    for (;;) {
        // The last allowed item takes the rest unread, quotes and separators included: "a,b,c"
        // split at commas with maxItems 2 gives a and b,c. Empty items that were dropped do not
        // count towards the limit.
        if (rules.maxItems > 0 && items.size() == rules.maxItems - 1) {
            items << text.mid(pos);
            break;
        }

        QString item;
        bool quoted = false;
        if (rules.honourQuotes && pos < length && text[pos] == rules.quote) {
            QString inner;
            qsizetype i = pos + 1;
            bool closed = false;
            while (i < length) {
                if (text[i] == rules.quote) {
                    // The doubled quote must be tested before the closing one. In "a""b" the pair
                    // at index 2 adds one quote and reading goes on, so the item becomes a"b; a
                    // lone quote ends it.
                    if (i + 1 < length && text[i + 1] == rules.quote) {
                        inner += rules.quote;
                        i += 2;
                        continue;
                    }
                    closed = true;
                    break;
                }
                inner += text[i];
                ++i;
            }
            // pos moves only when the quote was closed. Otherwise inner is thrown away and the
            // search below starts at the opening quote again, so "ab,c splits at the comma into
            // "ab and c.
            if (closed) {
                quoted = true;
                item = rules.keepQuotes ? text.mid(pos, i + 1 - pos) : inner;
                pos = i + 1;
            }
            // An opening quote that is never closed is an ordinary character: read on unquoted.
        }

        // After a closed quote the search starts behind it, so separators inside the quotes are
        // not seen. Text up to the next separator is then appended: "a b"c gives a bc.
        const SeparatorMatch separator = rules.findSeparator(text, pos);
        const qsizetype end = separator.start < 0 ? length : separator.start;
        item += QStringView(text).mid(pos, end - pos);
        // The quoted flag tells a written "" from nothing between two separators, as both leave
        // item empty.
        if (quoted || rules.keepEmpty || !item.isEmpty())
            items << item;
        if (separator.start < 0)
            break;
        // A separator at the very end puts pos at length and brings one more round with an empty
        // item, which is how "a," yields a second item when keepEmpty is set.
        pos = separator.start + separator.length;
    }
    return items;
}

QString quoted(const QString& item, QChar quote)
{
    // Doubling comes before wrapping, so the outer quotes stay single: a"b becomes "a""b".
    QString doubled = item;
    doubled.replace(quote, QString(2, quote));
    return quote + doubled + quote;
}

// Goes by Unicode's idea of a space, so tabs, line breaks and no-break spaces count too.
bool containsWhiteSpace(const QString& text)
{
    for (const QChar c : text) {
        if (c.isSpace())
            return true;
    }
    return false;
}

// An empty set of characters gives false, so callers can pass one on without a test of their own.
bool containsAnyOf(const QString& text, QStringView characters)
{
    for (const QChar c : characters) {
        if (text.contains(c))
            return true;
    }
    return false;
}

} // namespace

QStringList tokenizeLine(const QString& line, const QRegularExpression* separator, bool keepEmpty, bool honourQuotes,
                         bool keepQuotes)
{
    // Static so that it is compiled once and outlives the finder that refers to it.
    static const QRegularExpression kWhiteSpace(QStringLiteral("\\s+"));

    SplitRules rules;
    rules.honourQuotes = honourQuotes;
    rules.keepQuotes = keepQuotes;
    rules.keepEmpty = keepEmpty;
    if (separator && separator->isValid() && !separator->pattern().isEmpty()) {
        rules.findSeparator = expressionSeparator(*separator);
        return splitQuoted(line, rules);
    }
    rules.findSeparator = expressionSeparator(kWhiteSpace);
    rules.keepEmpty = false; // runs of blanks separate once; blanks at the ends are dropped
    return splitQuoted(line.trimmed(), rules);
}

bool tokenizeFile(const QString& path, QStringList& tokens, QString* error)
{
    // Cleared first, so that after a failure the caller holds an empty list and not the tokens of
    // an earlier call.
    tokens.clear();
    auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1 cannot be read").arg(path));
    if (file.size() > kMaxTokenFileSize)
        return fail(QStringLiteral("%1 is larger than %2 bytes").arg(path).arg(kMaxTokenFileSize));
    // One byte more than the limit is asked for, so a file that grew after the size test is still
    // caught without being read whole.
    const QByteArray bytes = file.read(kMaxTokenFileSize + 1);
    if (bytes.size() > kMaxTokenFileSize)
        return fail(QStringLiteral("%1 is larger than %2 bytes").arg(path).arg(kMaxTokenFileSize));
    if (bytes.contains('\0'))
        return fail(QStringLiteral("%1 is not a text file").arg(path));
    // Splitting at line feeds leaves the carriage return of a Windows line end in place;
    // tokenizeLine drops it as white space. Each line is read by itself, so a quoted token cannot
    // run over a line end.
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        // Blanks before the # are allowed, while a # after other text is part of a token.
        if (line.trimmed().startsWith(QLatin1Char('#')))
            continue;
        tokens += tokenizeLine(line);
    }
    return true;
}

QStringList sdfStringToList(const QString& text, QChar separator)
{
    SplitRules rules;
    rules.findSeparator = charSeparator(separator);
    rules.keepEmpty = separator != QLatin1Char(' ');
    return splitQuoted(text, rules);
}

QStringList sdfStringToList(const QString& text, char separator)
{
    // Read as Latin-1, as listToSdfString does, so both sides agree on separators above 127.
    return sdfStringToList(text, QChar::fromLatin1(separator));
}

QString listToSdfString(const QStringList& items, char separator, unsigned flags, const char* extraSpecialChars,
                        const char* quote)
{
    const QChar sep = QChar::fromLatin1(separator);
    const bool canQuote = quote && *quote;
    const QChar quoteChar = canQuote ? QChar::fromLatin1(*quote) : QChar();
    const QString extra = extraSpecialChars ? QString::fromLatin1(extraSpecialChars) : QString();

    QStringList parts;
    parts.reserve(items.size());
    for (const QString& item : items) {
        // An empty item needs its quotes because it would vanish on reading when it stands alone
        // or the separator is a blank. With a comma, the items a, b,c and an empty one become
        // a,"b,c","".
        const bool needsQuotes = (flags & kSdfQuoteAll) || item.isEmpty() || item.contains(sep)
            || item.contains(quoteChar) || containsAnyOf(item, extra);
        parts << (canQuote && needsQuotes ? quoted(item, quoteChar) : item);
    }
    return parts.join(sep);
}

QStringList stringToList(const QString& text, const QString& separator, const StringToListOptions& options)
{
    // This also protects the splitter: an empty separator would match at each position with length
    // 0 and never move it on.
    if (separator.isEmpty())
        return text.isEmpty() ? QStringList() : QStringList{text};
    SplitRules rules;
    rules.findSeparator = textSeparator(separator);
    rules.keepEmpty = options.keepEmpty;
    // A negative limit counts as 0, which means no limit.
    rules.maxItems = qMax(0, options.maxItems);
    return splitQuoted(text, rules);
}

QString listToString(const QStringList& items, const QString& separator, bool quoteWhenNeeded, bool quoteAll)
{
    QStringList parts;
    parts.reserve(items.size());
    for (const QString& item : items) {
        bool needsQuotes = quoteAll;
        if (!needsQuotes && quoteWhenNeeded) {
            // White space asks for quotes whatever the separator is: a b and c joined with ";"
            // give "a b";c. The separator is tested for being empty because every text contains
            // the empty string.
            needsQuotes = item.isEmpty() || item.contains(kDoubleQuote) || containsWhiteSpace(item)
                || (!separator.isEmpty() && item.contains(separator));
        }
        parts << (needsQuotes ? quoted(item, kDoubleQuote) : item);
    }
    return parts.join(separator);
}

QStringList pathSplitter(const QString& text, QChar separator, QChar quote)
{
    // Only doubling escapes a quote here. A backslash is an ordinary character, so Windows paths
    // need no preparation.
    SplitRules rules;
    rules.findSeparator = charSeparator(separator);
    rules.quote = quote;
    rules.keepEmpty = false;
    return splitQuoted(text, rules);
}

QString pathJoiner(const QStringList& paths, QChar separator, QChar quote)
{
    QStringList parts;
    parts.reserve(paths.size());
    for (const QString& path : paths) {
        // With a blank as separator, my data/b.csv is written in quotes and a.csv stays bare.
        // White space other than the separator does not ask for quotes.
        const bool needsQuotes = path.isEmpty() || path.contains(separator) || path.contains(quote);
        parts << (needsQuotes ? quoted(path, quote) : path);
    }
    return parts.join(separator);
}

QString commaText(const QStringList& items)
{
    // Only these three characters ask for quotes. An empty item is written bare, so a, an empty
    // item and b give a,,b.
    static const QRegularExpression kNeedsQuotes(QStringLiteral("[, \"]"));
    QStringList parts;
    parts.reserve(items.size());
    for (const QString& item : items)
        parts << (item.contains(kNeedsQuotes) ? quoted(item, kDoubleQuote) : item);
    return parts.join(QLatin1Char(','));
}

QString quotifyString(const QString& text, bool forceQuotes, bool quoteEmpty)
{
    // forceQuotes has no say over an empty text; quoteEmpty alone decides.
    if (text.isEmpty())
        return quoteEmpty ? QString(2, kDoubleQuote) : QString();
    if (forceQuotes || text.contains(kDoubleQuote) || containsWhiteSpace(text))
        return quoted(text, kDoubleQuote);
    return text;
}

QString quotifyString(const QString& text, const QString& specialChars)
{
    // White space counts only when specialChars lists it, unlike in the overload above.
    if (text.isEmpty() || text.contains(kDoubleQuote) || containsAnyOf(text, specialChars))
        return quoted(text, kDoubleQuote);
    return text;
}

QString deQuotifyString(const QString& text, bool trimWhitespace)
{
    const QString candidate = trimWhitespace ? text.trimmed() : text;
    // Two characters are the minimum, or a single quote mark would serve as both the opening and
    // the closing one.
    if (candidate.size() < 2 || !candidate.startsWith(kDoubleQuote) || !candidate.endsWith(kDoubleQuote))
        return candidate;
    QString inner = candidate.mid(1, candidate.size() - 2);
    // Only pairs are reduced, so "say ""hi""" gives say "hi", and a single quote inside stays as
    // it is.
    inner.replace(QString(2, kDoubleQuote), QString(kDoubleQuote));
    return inner;
}

bool stringToBoolean(const QString& text, bool* ok)
{
    static const QStringList kTrue{QStringLiteral("true"), QStringLiteral("yes"), QStringLiteral("on"),
                                   QStringLiteral("1")};
    static const QStringList kFalse{QStringLiteral("false"), QStringLiteral("no"), QStringLiteral("off"),
                                    QStringLiteral("0")};
    const QString word = text.trimmed();
    const bool isTrue = kTrue.contains(word, Qt::CaseInsensitive);
    // Worked out apart from the result, because "off" and an unknown word both return false and
    // only ok tells them apart.
    const bool known = isTrue || kFalse.contains(word, Qt::CaseInsensitive);
    if (ok)
        *ok = known;
    return isTrue;
}

QString findNewName(const QString& name, const QSet<QString>& existingNames, int startNumber, QChar separator)
{
    // Capturing the set by reference is enough, as the search ends before this call returns.
    return findNewName(name, [&existingNames](const QString& candidate) { return existingNames.contains(candidate); },
                       startNumber, separator);
}

// The predicate must answer false for some candidate, since the count has no upper end. It is
// asked about the name itself first, then about one number after another.
QString findNewName(const QString& name, const std::function<bool(const QString&)>& taken, int startNumber,
                    QChar separator)
{
    if (!taken(name))
        return name;

    // Split off a trailing "<separator><digits>" suffix.
    QString stem = name;
    qlonglong next = 1;
    qsizetype digitsStart = name.size();
    // Limited to ASCII digits, because isDigit alone also accepts the digits of other scripts.
    while (digitsStart > 0 && name[digitsStart - 1].isDigit() && name[digitsStart - 1].unicode() < 128)
        --digitsStart;
    // Digits count as a suffix only with the separator right before them. Output2 therefore stays
    // whole as the stem, and its first candidate is Output2_1.
    if (digitsStart < name.size() && digitsStart > 0 && name[digitsStart - 1] == separator) {
        bool ok = false;
        const qlonglong suffix = QStringView(name).mid(digitsStart).toLongLong(&ok);
        // A number too large to count on from stays in the stem, so Output_2147483647 is followed
        // by Output_2147483647_1.
        if (ok && suffix < std::numeric_limits<int>::max()) {
            stem = name.left(digitsStart - 1);
            next = suffix + 1;
        }
    }
    // Replaces the number but not the stem: Output_7 with a startNumber of 3 tries Output_3, then
    // Output_4.
    if (startNumber > 0)
        next = startNumber;

    const QString prefix = stem + separator;
    for (;; ++next) {
        const QString candidate = prefix + QString::number(next);
        if (!taken(candidate))
            return candidate;
    }
}

namespace {

// The plain text of a one-line rich text that holds nothing but words, single blanks and a few inline
// tags without attributes, which reading HTML would only drop; false for anything else (entities,
// other tags, line breaks, blanks that reading would fold), which only a real read gets right.
bool plainTextOfSimpleHtml(const QString& text, QString* plain)
{
    static const char* const inlineTags[] = {"b", "i", "u", "s", "em", "strong", "sub", "sup"};
    // Collects the text without its tags, so blanks are compared across them: a blank on each side
    // of a bold tag makes two in a row, and the function gives up.
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == u'<') {
            const qsizetype end = text.indexOf(u'>', i + 1);
            if (end < 0)
                return false;
            QStringView name = QStringView(text).mid(i + 1, end - i - 1);
            if (name.startsWith(u'/'))
                name = name.mid(1);
            // The whole text between the brackets, less a leading slash, must equal a listed name,
            // so a tag with attributes is left to the full reader. Pairing is not checked, because
            // these tags add no text of their own.
            if (std::none_of(std::begin(inlineTags), std::end(inlineTags),
                             [name](const char* tag) { return name.compare(QLatin1String(tag), Qt::CaseInsensitive) == 0; }))
                return false;
            i = end;
            continue;
        }
        if (c == u'&' || c == u'>' || c.unicode() < 0x20 || (c.isSpace() && c != u' ') || c.unicode() >= 0xfdd0)
            return false;
        // A blank at either end or next to another would be folded.
        if (c == u' ' && (out.isEmpty() || out.endsWith(u' ')))
            return false;
        out.append(c);
    }
    if (out.endsWith(u' '))
        return false;
    *plain = out;
    return true;
}

} // namespace

QString plainTextFromHtml(const QString& text)
{
    // Most annotations are a line or two of words: read without building a document.
    if (QString plain; plainTextOfSimpleHtml(text, &plain))
        return plain;
    return QTextDocumentFragment::fromHtml(text).toPlainText();
}

QString truncateMiddle(const QString& text, int width)
{
    static const QString dots = QStringLiteral("...");
    // A negative width leaves the text as it is.
    if (width < 0 || text.size() <= width)
        return text;
    // There is no room for text beside the dots, so a width of 2 gives two dots.
    if (width <= dots.size())
        return dots.left(width);
    const int kept = width - int(dots.size());
    // An odd character goes to the start. A width of 10 leaves 7 characters, 4 in front and 3 at
    // the end, so abcdefghijkl becomes abcd...jkl.
    const int head = (kept + 1) / 2;
    return text.left(head) + dots + text.right(kept - head);
}

QHash<QString, QString> stringToStringDict(const QString& text, const QString& separator, bool decode)
{
    if (text.isEmpty() || separator.isEmpty())
        return {};
    // A plain split that knows no quotes. Empty parts have to stay, or a name with an empty value
    // would shift every later pair by one.
    return nameValuePairListToDict(text.split(separator, Qt::KeepEmptyParts), decode, true, nullptr);
}

QHash<QString, QString> nameValuePairListToDict(const QStringList& list, bool decode, bool keepEmpty, QString* error)
{
    QHash<QString, QString> dict;
    // Testing i + 1 keeps the value's index in range and passes over a trailing name.
    for (qsizetype i = 0; i + 1 < list.size(); i += 2) {
        const QString value = decode ? zyvParsableTextDecode(list.at(i + 1)) : list.at(i + 1);
        // A later value replaces an earlier one of the same name, but when keepEmpty is false a
        // later empty value leaves the earlier one standing.
        if (keepEmpty || !value.isEmpty())
            dict.insert(list.at(i), value);
    }
    // error is written only here and stays untouched for an even count. The complete pairs are
    // returned in both cases.
    if (error && list.size() % 2 != 0)
        *error = QStringLiteral("the name '%1' has no value").arg(list.last());
    return dict;
}

bool isConditionalExpression(const QString& value)
{
    const QString text = value.trimmed();
    if (!text.startsWith(QLatin1Char('{')) || !text.endsWith(QLatin1Char('}')))
        return false; // the common case, a literal, without parsing
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonArray clauses = document.object().value(QStringLiteral("conditions")).toArray();
    // Without this test an object such as {} would pass, as the loop below would find no clause to
    // refuse.
    if (clauses.isEmpty())
        return false;
    // One clause without "if" makes the whole text a literal. The condition itself is not
    // evaluated, and "then" and "else" are not looked at.
    for (const QJsonValue& clause : clauses)
        if (!clause.isObject() || !clause.toObject().contains(QStringLiteral("if")))
            return false;
    return true;
}

} // namespace ui::core
