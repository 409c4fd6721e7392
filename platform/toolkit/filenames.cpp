/*
 * Builds the file name in a fixed order: forbidden characters are replaced, the portable rules are
 * applied, the length is cut, and a result that cannot stand as a name becomes "_". That last
 * check follows the steps that shorten the name, since they can leave it empty.
 */
#include "filenames.h"

#include <QtCore/QStringList>

namespace vxk {

namespace {

constexpr qsizetype kMaxFileNameBytes = 255;

bool isReservedDeviceName(const QString& name)
{
    static const QStringList reserved = {
        QStringLiteral("CON"),  QStringLiteral("PRN"),  QStringLiteral("AUX"),  QStringLiteral("NUL"),
        QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"), QStringLiteral("COM4"),
        QStringLiteral("COM5"), QStringLiteral("COM6"), QStringLiteral("COM7"), QStringLiteral("COM8"),
        QStringLiteral("COM9"), QStringLiteral("LPT1"), QStringLiteral("LPT2"), QStringLiteral("LPT3"),
        QStringLiteral("LPT4"), QStringLiteral("LPT5"), QStringLiteral("LPT6"), QStringLiteral("LPT7"),
        QStringLiteral("LPT8"), QStringLiteral("LPT9")};
    // Only the part before the first dot counts, in any case: "con.txt" matches, "console" does
    // not.
    return reserved.contains(name.section(QLatin1Char('.'), 0, 0).toUpper());
}

} // namespace

QString makeValidFileName(const QString& name, bool portable)
{
    static const QString portableForbidden = QStringLiteral("\\:*?\"<>|");
    QString result;
    result.reserve(name.size());
    for (const QChar c : name) {
        const bool forbidden = c == QLatin1Char('/') || c.unicode() < 0x20 || c.unicode() == 0x7f
            || (portable && portableForbidden.contains(c));
        result.append(forbidden ? QLatin1Char('_') : c);
    }
    if (portable) {
        // Trimming comes before the device check so that "con." is first cut to "con" and then
        // becomes "_con".
        while (!result.isEmpty() && (result.endsWith(QLatin1Char('.')) || result.endsWith(QLatin1Char(' '))))
            result.chop(1);
        if (isReservedDeviceName(result))
            result.prepend(QLatin1Char('_'));
    }
    // The limit is in bytes but the cut is in UTF-16 units: 100 characters of three bytes each
    // shrink to 85.
    while (result.toUtf8().size() > kMaxFileNameBytes) {
        result.chop(1);
        // Avoids leaving half of a surrogate pair at the end.
        if (!result.isEmpty() && result.back().isHighSurrogate())
            result.chop(1);
    }
    if (result.isEmpty() || result == QLatin1String(".") || result == QLatin1String(".."))
        result = QStringLiteral("_");
    return result;
}

} // namespace vxk
