/*
 * Implements the transformers that work on text attributes. addTo() enters each function in the
 * rule table under its transformer's name. A rule first reads its settings from the context, so a
 * bad one is met before any feature is touched, and then goes through the features of the
 * ZYVRuleIO. Rules that rewrite attributes in place do so through changeValues(); those that write
 * a result attribute use S::editEach() directly, and stringSearcher() takes the features itself
 * because it sends them to two outputs.
 */
#include "engine/zyvtextrules.h"

#include "engine/zyvexpression.h"
#include "engine/zyvrulesupport.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>

namespace {

using S = ZYVRuleSupport;

// An empty list would make changeValues() pass every feature through unchanged without a word, so
// it is reported as a parameter failure.
QStringList requiredNames(const ZYVRuleContext& c, const QString& name)
{
    const QStringList names = c.names(name);
    if (names.isEmpty())
        c.failParameter(name, QStringLiteral("names no attribute"));
    return names;
}

// Applies `change` to the value of each named attribute the feature has.
template <typename Change>
void changeValues(ZYVRuleIO& io, const QStringList& names, Change change)
{
    // An attribute the feature lacks is skipped and not created. Names are handled in order on the
    // same feature, so a `change` that reads the feature sees the new values of the names before
    // it.
    S::editEach(io, [&](ZYVFeature& feature) {
        for (const QString& name : names) {
            const qsizetype i = feature.indexOf(name);
            if (i >= 0)
                feature.values.replace(i, change(feature.values.string(i), feature));
        }
    });
}

void stringReplacer(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QStringList names = requiredNames(c, QStringLiteral("REPLACE_ATTRS"));
    const QString find = c.required(QStringLiteral("FIND_TEXT"));
    const QString replacement = c.text(QStringLiteral("REPLACEMENT"));
    const bool regex = c.yesNo(QStringLiteral("USE_REGEX"));
    const QRegularExpression re = regex ? c.regex(QStringLiteral("FIND_TEXT")) : QRegularExpression();
    // Expanding is done for each feature only if the replacement holds functions; otherwise the
    // same text serves them all.
    const bool perFeature = ZYVRuleContext::hasFunctions(replacement);
    changeValues(io, names, [&](QString value, const ZYVFeature& feature) {
        const QString with = perFeature ? c.expand(replacement, feature) : replacement;
        // `value` is the lambda's own copy, which replace() edits and returns. With a regular
        // expression, \1 in the replacement stands for the first captured group; without one, both
        // texts are taken literally.
        return regex ? value.replace(re, with) : value.replace(find, with);
    });
}

void stringConcatenator(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QString parts = c.text(QStringLiteral("STRING_PARTS"));
    QString result = c.text(QStringLiteral("RESULT_ATTR"));
    if (result.isEmpty())
        result = QStringLiteral("_concatenated");
    S::editEach(io, [&](ZYVFeature& feature) { feature.set(result, c.expand(parts, feature)); });
}

void stringPadder(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QStringList names = requiredNames(c, QStringLiteral("PAD_ATTRS"));
    // The upper limit is 1048576 characters, which bounds the memory a single padded value can
    // take.
    const qsizetype length = c.integer(QStringLiteral("LENGTH"), 0, 1 << 20);
    const QString pad = c.text(QStringLiteral("PAD_CHARACTER"));
    // Size counts UTF-16 units, so a character outside the basic plane, stored as a surrogate
    // pair, is refused too.
    if (pad.size() != 1)
        c.failParameter(QStringLiteral("PAD_CHARACTER"), QStringLiteral("must be one character"));
    const bool left = c.choice(QStringLiteral("SIDE"), {"Left", "Right"}) == QLatin1String("Left");
    changeValues(io, names, [&](const QString& value, const ZYVFeature&) {
        // Longer values are never shortened. SIDE names where the fill goes: "7" with length 3,
        // "0" and Left becomes "007".
        if (value.size() >= length)
            return value;
        const QString fill(length - value.size(), pad.at(0));
        return left ? fill + value : value + fill;
    });
}

void stringTrimmer(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QStringList names = requiredNames(c, QStringLiteral("TRIM_ATTRS"));
    const QString side = c.choice(QStringLiteral("TRIM_TYPE"), {"Both", "Left", "Right"});
    // "Both" differs from "Right" and from "Left", so it sets both flags.
    const bool left = side != QLatin1String("Right");
    const bool right = side != QLatin1String("Left");
    changeValues(io, names, [&](const QString& value, const ZYVFeature&) {
        qsizetype from = 0;
        qsizetype to = value.size();
        // The comparison of `from` with `to` keeps the ends from crossing: in a value of three
        // blanks `from` reaches 3, the second loop does not run, and the result is empty. For "
        // ab " they stop at 2 and 4, which gives "ab".
        while (left && from < to && value.at(from).isSpace())
            ++from;
        while (right && to > from && value.at(to - 1).isSpace())
            --to;
        return from == 0 && to == value.size() ? value : value.mid(from, to - from);
    });
}

void stringSearcher(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QString attribute = c.required(QStringLiteral("SEARCH_ATTR"));
    // Called only for its check that the parameter is given; the pattern itself is read by regex()
    // below.
    c.required(QStringLiteral("REGEX"));
    const QRegularExpression re = c.regex(QStringLiteral("REGEX"), c.yesNo(QStringLiteral("CASE_SENSITIVE")));
    const int matched = io.output(QStringLiteral("MATCHED"), true);
    const int notMatched = io.output(QStringLiteral("NOT_MATCHED"));
    for (ZYVFeature feature : io.takeAll()) {
        // A feature without the attribute gets an empty match object, which has no match, and so
        // goes to NOT_MATCHED.
        const QRegularExpressionMatch m = feature.has(attribute) ? re.match(feature.value(attribute))
                                                                 : QRegularExpressionMatch();
        if (!m.hasMatch()) {
            io.send(notMatched, std::move(feature));
            continue;
        }
        feature.set(QStringLiteral("_first_match"), m.captured(0));
        // Group 0 is the whole match, so group i goes to list element i - 1: (\d+)-(\d+) on
        // "12-34" gives "12-34" as _first_match and the parts "12" and "34". Groups at the end
        // that took no part in the match get no element.
        for (int i = 1; i <= m.lastCapturedIndex(); ++i)
            feature.set(S::listElement(QStringLiteral("_matched_parts"), i - 1), m.captured(i));
        io.send(matched, std::move(feature));
    }
}

void substringExtractor(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QString source = c.required(QStringLiteral("SOURCE_ATTR"));
    // The bounds of 2^40 either way keep n + start and n + end far from overflowing.
    const qint64 start = c.integer(QStringLiteral("START_INDEX"), -(qint64(1) << 40), qint64(1) << 40);
    const qint64 end = c.integer(QStringLiteral("END_INDEX"), -(qint64(1) << 40), qint64(1) << 40);
    QString result = c.text(QStringLiteral("RESULT_ATTR"));
    if (result.isEmpty())
        result = QStringLiteral("_substring");
    S::editEach(io, [&](ZYVFeature& feature) {
        // Without the source attribute the feature passes on as it is, with no result attribute
        // set.
        const qsizetype at = feature.indexOf(source);
        if (at < 0)
            return;
        const QString v = feature.values.string(at);
        // Positions count from 0; negative ones from the end (-1 the last character); both included.
        const qint64 n = v.size();
        // `from` may reach n and `to` may fall to -1, one step outside the text, so a range wholly
        // outside it ends with to < from and gives an empty string. In "abcdef", -3 to -1 becomes
        // 3 to 5, "def"; in "abc", 5 to 9 becomes 3 to 2, empty.
        const qint64 from = std::clamp<qint64>(start < 0 ? n + start : start, 0, n);
        const qint64 to = std::clamp<qint64>(end < 0 ? n + end : end, -1, n - 1);
        feature.set(result, to < from ? QString() : v.mid(from, to - from + 1));
    });
}

// Each word's first letter upper, the rest lower. A word is a run of letters, digits and apostrophes (' or
// U+2019); any other character (a blank, a hyphen, a full stop) ends it. An apostrophe after a single
// letter or digit (d', l', O') begins a new word, one after more of them does not: "côte d'ivoire" is
// "Côte D'Ivoire", "o'neil" "O'Neil", "people's" "People's", "2nd" "2nd".
QString titleCase(const QString& value)
{
    // Everything is made lower first, so the loop only has to raise the letters that begin a word.
    QString out = value.toLower();
    bool wordStart = true;
    int partLength = 0; // letters and digits since the word or its last apostrophe began
    for (QChar& ch : out) {
        if (ch.isLetterOrNumber()) {
            // A digit also ends the start of a word without being changed, which is why the n of
            // "2nd" stays small.
            if (wordStart && ch.isLetter())
                ch = ch.toUpper();
            wordStart = false;
            ++partLength;
        } else if (ch == QLatin1Char('\'') || ch == QChar(0x2019)) {
            // The count begins again at each apostrophe: in "rock'n'roll" the first follows four
            // letters and leaves n small, the second follows one and raises the r, giving
            // "Rock'n'Roll".
            wordStart = partLength == 1;
            partLength = 0;
        } else {
            wordStart = true;
            partLength = 0;
        }
    }
    return out;
}

void caseChanger(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QStringList names = requiredNames(c, QStringLiteral("CASE_ATTRS"));
    const QString change = c.choice(QStringLiteral("CASE_CHANGE"), {"Upper", "Lower", "Title"});
    // The result may be longer than the value: toUpper() turns "ß" into "SS".
    changeValues(io, names, [&](const QString& value, const ZYVFeature&) {
        if (change == QLatin1String("Upper"))
            return value.toUpper();
        if (change == QLatin1String("Lower"))
            return value.toLower();
        return titleCase(value);
    });
}

void numberFormatter(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QStringList names = requiredNames(c, QStringLiteral("NUMBER_ATTRS"));
    const int decimals = int(c.integer(QStringLiteral("DECIMALS"), 0, 20));
    const QString separator = c.text(QStringLiteral("THOUSANDS_SEPARATOR"));
    changeValues(io, names, [&](const QString& value, const ZYVFeature&) {
        bool ok = false;
        const double d = ZYVExpression::toNumber(value.trimmed(), &ok);
        // Infinities and NaN are treated like text that is no number. An empty value also stays,
        // but without the warning.
        if (!ok || !std::isfinite(d)) {
            if (!value.isEmpty())
                c.warnOnce(QStringLiteral("'%1' is not a number and stays as it is").arg(value));
            return value;
        }
        // QString::number() ignores the locale, so the decimal point looked for below is always a
        // full stop. The text is rounded to `decimals` places.
        QString text = QString::number(d, 'f', decimals);
        if (!separator.isEmpty()) {
            const qsizetype digitsStart = text.startsWith(QLatin1Char('-')) ? 1 : 0;
            // With no decimals there is no point, and the groups are counted from the end of the
            // text.
            qsizetype point = text.indexOf(QLatin1Char('.'));
            if (point < 0)
                point = text.size();
            // Working from right to left leaves the positions still to come unmoved. In
            // "-1234567.50" the point is at 8, so "," goes in at 5 and then at 2: "-1,234,567.50".
            // Stopping above digitsStart keeps "-123" from becoming "-,123".
            for (qsizetype i = point - 3; i > digitsStart; i -= 3)
                text.insert(i, separator);
        }
        return text;
    });
}

void urlEncoder(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QStringList names = requiredNames(c, QStringLiteral("URL_ATTRS"));
    const bool encode = c.choice(QStringLiteral("DIRECTION"), {"Encode", "Decode"}) == QLatin1String("Encode");
    changeValues(io, names, [&](const QString& value, const ZYVFeature&) {
        // Encoding goes through UTF-8 and leaves only letters, digits and - . _ ~ as they are: "é"
        // becomes "%C3%A9" and "/" becomes "%2F". Its result is pure ASCII, so fromLatin1() loses
        // nothing. Decoding leaves a "+" alone and does not make it a blank.
        return encode ? QString::fromLatin1(QUrl::toPercentEncoding(value))
                      : QUrl::fromPercentEncoding(value.toUtf8());
    });
}

// Whether windows-1252 holds the character.
bool inWindows1252(char16_t u)
{
    // The same 27 characters as the non-zero entries of kWindows1252High in zyvtextcodec.cpp; the
    // two lists must agree, or this rule would keep characters the codec cannot write.
    static const char16_t extra[] = {0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030,
                                     0x0160, 0x2039, 0x0152, 0x017D, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                     0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178};
    // U+0080 to U+009F are left out: they are control characters, and windows-1252 uses those
    // bytes for the characters listed above.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return true;
    return std::find(std::begin(extra), std::end(extra), u) != std::end(extra);
}

void attributeEncoder(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QStringList names = requiredNames(c, QStringLiteral("ENCODE_ATTRS"));
    const QString encoding = c.choice(QStringLiteral("ENCODING"), {"UTF-8", "ISO-8859-1", "WINDOWS-1252", "UTF-16"});
    // Values are text; an encoding that cannot hold a character turns it into '?', as a conversion to
    // that encoding does.
    const bool latin1 = encoding == QLatin1String("ISO-8859-1");
    const bool cp1252 = encoding == QLatin1String("WINDOWS-1252");
    changeValues(io, names, [&](const QString& value, const ZYVFeature&) {
        // UTF-8 and UTF-16 can hold every character, so these two choices leave the value alone.
        if (!latin1 && !cp1252)
            return value;
        QString out = value;
        // The size is read on each turn because removing the second half of a pair shortens the
        // text. "a😀b" becomes "a?b" for either encoding; a surrogate without its pair becomes one
        // "?" as well.
        for (qsizetype i = 0; i < out.size(); ++i) {
            const char16_t u = out.at(i).unicode();
            if ((latin1 && u > 0xFF) || (cp1252 && !inWindows1252(u))) {
                // A pair of surrogates is one character.
                if (out.at(i).isHighSurrogate() && i + 1 < out.size() && out.at(i + 1).isLowSurrogate())
                    out.remove(i + 1, 1);
                out[i] = QLatin1Char('?');
            }
        }
        return out;
    });
}

} // namespace

// The functions are local to this file, so the table is the only way to reach them. The keys are
// the transformer names, which need not match the function names in case: "URLEncoder" runs
// urlEncoder().
void ZYVTextRules::addTo(ZYVRuleTable& table)
{
    table.insert(QStringLiteral("StringReplacer"), &stringReplacer);
    table.insert(QStringLiteral("StringConcatenator"), &stringConcatenator);
    table.insert(QStringLiteral("StringPadder"), &stringPadder);
    table.insert(QStringLiteral("StringTrimmer"), &stringTrimmer);
    table.insert(QStringLiteral("StringSearcher"), &stringSearcher);
    table.insert(QStringLiteral("SubstringExtractor"), &substringExtractor);
    table.insert(QStringLiteral("CaseChanger"), &caseChanger);
    table.insert(QStringLiteral("NumberFormatter"), &numberFormatter);
    table.insert(QStringLiteral("URLEncoder"), &urlEncoder);
    table.insert(QStringLiteral("AttributeEncoder"), &attributeEncoder);
}
