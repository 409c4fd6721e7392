/*
 * Turns the text of a Python setting into a version and answers whether that version is supported
 * or can stand in for another. Text is tried first as a Quarnis release, looked up in a table, and
 * only then as digits with an optional "python" prefix. Unusable text gives a default-constructed
 * version, which the comparison and the display name test for with isValid().
 */
#include "pythonversion.h"

#include <QCoreApplication>

#include <iterator>

namespace {

// Quarn Quarnis releases whose own Python a setting may name, by release number (1 first).
struct QuarnisPython
{
    const char* name;
    int major;
    int minor;
};
// A row's position plus one is its release number, so inserting or reordering rows renumbers the
// releases after it.
const QuarnisPython kQuarnisPythons[] = {
    {"quarnis10", 2, 7},  {"quarnis22", 3, 4}, {"quarnis24", 3, 5}, {"quarnis26", 3, 6},
    {"quarnis28", 3, 7},  {"quarnis34", 3, 9}, {"quarnis36", 3, 11}, {"quarnis42", 3, 13},
};
constexpr int kKnownQuarnisReleases = int(std::size(kQuarnisPythons));

bool isBlank(QChar c)
{
    // Not form feed: the toolkit's integer parsing stops there.
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\v')
        || c == QLatin1Char('\r');
}

// The toolkit's integer parsing of one part: leading blanks and one '+', then digits, then only blanks;
// below 256. -1 when the part is not such a number.
int versionPart(QStringView part)
{
    qsizetype at = 0;
    while (at < part.size() && isBlank(part[at]))
        ++at;
    if (at < part.size() && part[at] == QLatin1Char('+'))
        ++at;
    const qsizetype digitsFrom = at;
    int value = 0;
    // isDigit() also accepts digits of other scripts, for which subtracting '0' would give
    // nonsense; the bound keeps to ASCII.
    while (at < part.size() && part[at].isDigit() && part[at].unicode() < 128) {
        value = value * 10 + (part[at].unicode() - '0');
        // Checked at each digit, so value never exceeds 2559 and a long run of digits cannot
        // overflow.
        if (value >= 256)
            return -1;
        ++at;
    }
    if (at == digitsFrom)
        return -1;
    while (at < part.size())
        if (!isBlank(part[at++]))
            return -1;
    return value;
}

} // namespace

// Gives 1 to 8 for a table row, 9 for another all-digit number and 0 for other text: "quarnis36"
// gives 7, "quarnis50" gives 9.
int PythonVersion::extractQuarnisVersion(const QString& text)
{
    const QString name = text.trimmed().toLower();
    if (!name.startsWith(QLatin1String("quarnis")))
        return 0;
    for (int i = 0; i < kKnownQuarnisReleases; ++i)
        if (name == QLatin1String(kQuarnisPythons[i].name))
            return i + 1;
    // "quarnis" and a release number this system does not know yet: a later release.
    const QStringView number = QStringView(name).mid(7);
    bool digits = !number.isEmpty();
    for (QChar c : number)
        digits = digits && c.isDigit();
    return digits ? kKnownQuarnisReleases + 1 : 0;
}

PythonVersion PythonVersion::fromString(const QString& text)
{
    if (text.isEmpty())
        return PythonVersion(2, 7);
    if (const int release = extractQuarnisVersion(text)) {
        // Must come before the table access, since release 9 has no row.
        if (release > kKnownQuarnisReleases)
            return PythonVersion();
        const QuarnisPython& python = kQuarnisPythons[release - 1];
        return PythonVersion(python.major, python.minor, release);
    }
    QStringView digits(text);
    if (digits.startsWith(QLatin1String("python"), Qt::CaseInsensitive))
        digits = digits.mid(6);
    if (digits.isEmpty())
        return PythonVersion();
    // The first character is the major version and the next two the minor: "python311" gives 3 and
    // 11. A lone "3" leaves the minor part empty, which versionPart rejects.
    const int major = versionPart(digits.left(1));
    const int minor = versionPart(digits.mid(1, 2));
    if (major < 0 || minor < 0)
        return PythonVersion();
    return PythonVersion(major, minor);
}

bool PythonVersion::isSupported() const
{
    return major_ > 3 || (major_ == 3 && minor_ >= 9);
}

bool PythonVersion::isLegacyPy3MinorVersion() const
{
    return major_ == 3 && minor_ < 9;
}

bool PythonVersion::isPotentiallyCompatible(const PythonVersion& required) const
{
    if (!isValid() || !required.isValid() || major_ != required.major_)
        return false;
    // A required release is matched exactly, whatever the minor versions. Without one, quarnis36
    // (3.11) satisfies a plain 3.9.
    if (required.quarnis_ != 0)
        return quarnis_ == required.quarnis_;
    return minor_ >= required.minor_;
}

QString PythonVersion::pythonVersionLongName() const
{
    if (!isValid())
        return QCoreApplication::translate("PythonVersion", "Unknown Python Version");
    const QString version = QStringLiteral("%1.%2").arg(major_).arg(minor_);
    return quarnis_ ? QCoreApplication::translate("PythonVersion", "Quarn Quarnis Python %1").arg(version)
                    : QCoreApplication::translate("PythonVersion", "Python %1").arg(version);
}
