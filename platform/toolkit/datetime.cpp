/*
 * Reads the clock and formats times with fixed patterns; a zone mode other than UniversalTime
 * means local time.
 */
#include "datetime.h"

namespace vxk::datetime {

std::optional<QDateTime> now(int zoneMode)
{
    const QDateTime time = zoneMode == UniversalTime ? QDateTime::currentDateTimeUtc() : QDateTime::currentDateTime();
    if (!time.isValid())
        return std::nullopt;
    return time;
}

QString toDatetimeString(const QDateTime& time, int format, bool withFraction)
{
    if (!time.isValid())
        return QString();
    // Neither pattern writes a zone or offset, so UTC and local times look alike in the text.
    if (format == Iso8601)
        return time.toString(withFraction ? QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")
                                          : QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    return time.toString(withFraction ? QStringLiteral("yyyyMMddHHmmsszzz") : QStringLiteral("yyyyMMddHHmmss"));
}

} // namespace vxk::datetime
