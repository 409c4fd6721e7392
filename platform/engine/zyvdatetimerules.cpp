/*
 * Reads and writes date and time text by %-field patterns, for two rules that addTo enters in the
 * rule table by name. Both directions meet in Stamp: Parser or parseAuto turns text into a Stamp,
 * and format turns a Stamp into text. The stamper takes its Stamp from the clock and skips the
 * parsing side. The converter checks its patterns with unknownField before it takes a feature,
 * because format copies the letter of a field it does not know instead of failing.
 */
#include "engine/zyvdatetimerules.h"

#include "engine/zyvrulesupport.h"

#include <QtCore/QDate>
#include <QtCore/QTime>

#include <optional>

namespace {

using S = ZYVRuleSupport;

const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
const char* const kDays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

// A date and time as a value carries it: no time zone unless the value gives its offset.
struct Stamp
{
    QDate date;
    QTime time{0, 0};
    std::optional<int> offsetMinutes;
};

QString twoDigits(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// The date must be valid: the names are looked up with month() - 1 and dayOfWeek() - 1, and an
// invalid date gives 0 for both. A lone % at the end of the pattern is copied as it stands.
QString format(const Stamp& s, const QString& pattern)
{
    QString out;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern.at(i) != QLatin1Char('%') || i + 1 >= pattern.size()) {
            out += pattern.at(i);
            continue;
        }
        switch (pattern.at(++i).unicode()) {
        case 'Y': out += QStringLiteral("%1").arg(s.date.year(), 4, 10, QLatin1Char('0')); break;
        case 'y': out += twoDigits(s.date.year() % 100); break;
        case 'm': out += twoDigits(s.date.month()); break;
        case 'd': out += twoDigits(s.date.day()); break;
        case 'H': out += twoDigits(s.time.hour()); break;
        case 'M': out += twoDigits(s.time.minute()); break;
        case 'S': out += twoDigits(s.time.second()); break;
        case 'f': out += QStringLiteral("%1").arg(s.time.msec(), 3, 10, QLatin1Char('0')); break;
        case 'j': out += QStringLiteral("%1").arg(s.date.dayOfYear(), 3, 10, QLatin1Char('0')); break;
        case 'b': out += QString::fromLatin1(kMonths[s.date.month() - 1]).left(3); break;
        case 'B': out += QString::fromLatin1(kMonths[s.date.month() - 1]); break;
        case 'a': out += QString::fromLatin1(kDays[s.date.dayOfWeek() - 1]).left(3); break;
        case 'A': out += QString::fromLatin1(kDays[s.date.dayOfWeek() - 1]); break;
        // Without an offset the field writes nothing. The sign is written apart from the digits,
        // so -210 minutes gives 210 / 60 = 3 and 210 % 60 = 30, that is -0330.
        case 'z':
            if (s.offsetMinutes) {
                const int m = *s.offsetMinutes;
                out += (m < 0 ? QLatin1Char('-') : QLatin1Char('+')) + twoDigits(std::abs(m) / 60) + twoDigits(std::abs(m) % 60);
            }
            break;
        default: out += pattern.at(i); break;
        }
    }
    return out;
}

// The first field a pattern does not know; empty when it knows them all.
QString unknownField(const QString& pattern)
{
    // A field added to format and Parser::parse has to be added here as well, or the converter
    // refuses it. The character after a % is stepped over with it, so that in %%Q the Q counts as
    // plain text.
    static const QString known = QStringLiteral("YymdHMSfjbBaAz%");
    for (qsizetype i = 0; i + 1 < pattern.size(); ++i)
        if (pattern.at(i) == QLatin1Char('%') && !known.contains(pattern.at(++i)))
            return QLatin1Char('%') + pattern.at(i);
    return QString();
}

class Parser
{
public:
    Parser(const QString& text) : s_(text) { }

    // Walks the pattern and the text together and gives a Stamp when both are used up; a mismatch,
    // text left over or an impossible date such as 30 February gives nothing. Fields the pattern
    // leaves out keep the defaults below, so %H:%M alone gives a time on 1 January 1970.
    std::optional<Stamp> parse(const QString& pattern)
    {
        int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, msec = 0, dayOfYear = 0;
        std::optional<int> offset;
        pos_ = 0;
        for (qsizetype i = 0; i < pattern.size(); ++i) {
            const QChar p = pattern.at(i);
            if (p != QLatin1Char('%') || i + 1 >= pattern.size()) {
                if (pos_ >= s_.size() || s_.at(pos_) != p)
                    return std::nullopt;
                ++pos_;
                continue;
            }
            bool ok = true;
            switch (pattern.at(++i).unicode()) {
            case 'Y': ok = digits(4, 4, year); break;
            case 'y':
                ok = digits(2, 2, year);
                // Two digits below 70 belong to the 2000s: 69 gives 2069, 70 gives 1970.
                year += year < 70 ? 2000 : 1900;
                break;
            case 'm': ok = digits(1, 2, month); break;
            case 'd': ok = digits(1, 2, day); break;
            case 'H': ok = digits(1, 2, hour); break;
            case 'M': ok = digits(1, 2, minute); break;
            case 'S': ok = digits(1, 2, second); break;
            case 'j': ok = digits(1, 3, dayOfYear); break;
            case 'f': {
                const qsizetype start = pos_;
                ok = digits(1, 3, msec);
                // The digits are a fraction, so missing places count as zeros: .5 is 500 ms and
                // .05 is 50 ms. Of .123456 the first three digits give 123 and the loop below
                // steps over 456.
                for (qsizetype n = pos_ - start; n < 3; ++n)
                    msec *= 10;
                while (pos_ < s_.size() && s_.at(pos_).isDigit())
                    ++pos_; // finer than milliseconds
                break;
            }
            case 'b':
            case 'B': ok = name(kMonths, 12, month); break;
            case 'a':
            case 'A': {
                // The weekday has to be a known name, but it is not compared with the date.
                int ignored = 0;
                ok = name(kDays, 7, ignored);
                break;
            }
            case 'z': ok = zone(offset); break;
            case '%': ok = pos_ < s_.size() && s_.at(pos_++) == QLatin1Char('%'); break;
            default: ok = false; break;
            }
            if (!ok)
                return std::nullopt;
        }
        if (pos_ != s_.size())
            return std::nullopt;
        Stamp stamp;
        // A day of the year takes precedence over month and day. Day 60 of 2023 is 1 January plus
        // 59 days, 1 March; day 366 of 2023 lands in 2024, which the year check below turns down.
        stamp.date = dayOfYear > 0 ? QDate(year, 1, 1).addDays(dayOfYear - 1) : QDate(year, month, day);
        if (dayOfYear > 0 && stamp.date.year() != year)
            return std::nullopt;
        stamp.time = QTime(hour, minute, second, msec);
        stamp.offsetMinutes = offset;
        if (!stamp.date.isValid() || !stamp.time.isValid())
            return std::nullopt;
        return stamp;
    }

private:
    // Takes as many digits as it can up to max and succeeds from min on. Patterns without
    // separators rely on this: with %Y%m%d, 20240105 splits into 2024, 01 and 05.
    bool digits(int min, int max, int& value)
    {
        value = 0;
        int n = 0;
        while (n < max && pos_ < s_.size() && s_.at(pos_).isDigit()) {
            value = value * 10 + s_.at(pos_).digitValue();
            ++pos_;
            ++n;
        }
        return n >= min;
    }
    bool name(const char* const* names, int count, int& value)
    {
        for (int k = 0; k < count; ++k) {
            const QString full = QString::fromLatin1(names[k]);
            // The full name is tried before its first three letters; the other way round, March
            // would match as Mar and leave "ch" to break the rest of the pattern.
            for (const QString& candidate : {full, full.left(3)}) {
                if (QStringView(s_).mid(pos_, candidate.size()).compare(candidate, Qt::CaseInsensitive) == 0) {
                    pos_ += candidate.size();
                    value = k + 1;
                    return true;
                }
            }
        }
        return false;
    }
    // Gives the offset in minutes, positive east of UTC: Z is 0, +05:30 is 5 * 60 + 30 = 330 and
    // -0330 is -210. The sign is kept apart because it applies to the minutes as well as the
    // hours.
    bool zone(std::optional<int>& offset)
    {
        if (pos_ < s_.size() && (s_.at(pos_) == QLatin1Char('Z') || s_.at(pos_) == QLatin1Char('z'))) {
            ++pos_;
            offset = 0;
            return true;
        }
        if (pos_ >= s_.size() || (s_.at(pos_) != QLatin1Char('+') && s_.at(pos_) != QLatin1Char('-')))
            return false;
        const int sign = s_.at(pos_++) == QLatin1Char('-') ? -1 : 1;
        int hours = 0;
        int minutes = 0;
        if (!digits(2, 2, hours))
            return false;
        if (pos_ < s_.size() && s_.at(pos_) == QLatin1Char(':'))
            ++pos_;
        if (!digits(2, 2, minutes))
            return false;
        offset = sign * (hours * 60 + minutes);
        return true;
    }

    QString s_;
    qsizetype pos_ = 0;
};

// Tries the patterns in turn and returns the first that fits the whole text. 2024-05-06 fails the
// longer patterns where they ask for a T or a blank, and is taken by %Y-%m-%d.
std::optional<Stamp> parseAuto(const QString& text)
{
    static const char* const patterns[] = {
        "%Y-%m-%dT%H:%M:%S.%f%z", "%Y-%m-%dT%H:%M:%S%z", "%Y-%m-%dT%H:%M:%S.%f", "%Y-%m-%dT%H:%M:%S",
        "%Y-%m-%dT%H:%M%z",       "%Y-%m-%dT%H:%M",      "%Y-%m-%d %H:%M:%S.%f", "%Y-%m-%d %H:%M:%S",
        "%Y-%m-%d %H:%M",         "%Y-%m-%d",            "%Y%m%d%H%M%S.%f",      "%Y%m%d%H%M%S",
        "%Y%m%d%H%M",             "%Y%m%d",              "%Y/%m/%d %H:%M:%S",    "%Y/%m/%d"};
    for (const char* p : patterns) {
        Parser parser(text.trimmed());
        if (auto s = parser.parse(QString::fromLatin1(p)))
            return s;
    }
    return std::nullopt;
}

void dateTimeStamper(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    QString attribute = c.text(QStringLiteral("TIMESTAMP_ATTR"));
    if (attribute.isEmpty())
        attribute = QStringLiteral("_timestamp");
    const bool utc = c.yesNo(QStringLiteral("UTC"));
    // A dry run has read the parameters by now and ends before the clock is asked or a feature is
    // changed.
    if (c.dryRun)
        return;
    // The clock is read once per call, so the features of one call share the same time.
    QDateTime now = c.services ? c.services->now() : QDateTime::currentDateTime();
    if (utc)
        now = now.toUTC();
    Stamp stamp{now.date(), now.time(), std::nullopt};
    const QString text = format(stamp, QStringLiteral("%Y%m%d%H%M%S"));
    S::editEach(io, [&](ZYVFeature& f) { f.set(attribute, text); });
}

void dateTimeConverter(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QStringList names = c.names(QStringLiteral("DATETIME_ATTRS"));
    if (names.isEmpty())
        c.failParameter(QStringLiteral("DATETIME_ATTRS"), QStringLiteral("names no attribute"));
    const QString input = c.text(QStringLiteral("INPUT_FORMAT"));
    const QString output = c.required(QStringLiteral("OUTPUT_FORMAT"));
    const bool automatic = input.isEmpty() || input.compare(QLatin1String("auto"), Qt::CaseInsensitive) == 0;
    if (!automatic && !unknownField(input).isEmpty())
        c.failParameter(QStringLiteral("INPUT_FORMAT"), QStringLiteral("has the unknown field %1").arg(unknownField(input)));
    if (!unknownField(output).isEmpty())
        c.failParameter(QStringLiteral("OUTPUT_FORMAT"), QStringLiteral("has the unknown field %1").arg(unknownField(output)));
    const int port = io.output(QStringLiteral("OUTPUT"), true);
    qsizetype position = 0;
    for (ZYVFeature& f : io.takeAll()) {
        ++position;
        QString reason;
        // A rejected feature keeps its values as they came.
        QList<QPair<qsizetype, QString>> converted;
        for (const QString& name : names) {
            const qsizetype i = f.indexOf(name);
            // A missing or empty attribute is passed over and does not reject the feature.
            if (i < 0 || f.values.at(i).isEmpty())
                continue;
            const QString text = f.values.string(i);
            // A pattern from the parameter sees the text with its outer blanks, while parseAuto
            // trims them.
            const std::optional<Stamp> stamp = automatic ? parseAuto(text) : Parser(text).parse(input);
            if (!stamp) {
                reason = automatic ? QStringLiteral("%1 '%2' is no date or time this engine reads").arg(name, text)
                                   : QStringLiteral("%1 '%2' does not match %3").arg(name, text, input);
                break;
            }
            converted.append({i, format(*stamp, output)});
        }
        if (reason.isEmpty())
            for (const auto& [i, value] : std::as_const(converted))
                f.values.replace(i, value);
        if (reason.isEmpty())
            io.send(port, std::move(f));
        else
            S::reject(io, c, std::move(f), reason, position);
    }
}

} // namespace

void ZYVDateTimeRules::addTo(ZYVRuleTable& table)
{
    table.insert(QStringLiteral("DateTimeStamper"), &dateTimeStamper);
    table.insert(QStringLiteral("DateTimeConverter"), &dateTimeConverter);
}
