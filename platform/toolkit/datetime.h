// Current time and its text forms for names and logs.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <optional>

namespace vxk::datetime {

enum ZoneMode { LocalTime = 0, UniversalTime = 1 };
enum Format { Compact = 0, Iso8601 = 1 };

// The current time in local time (zone mode 0) or UTC (1); nothing when the clock gives no valid time.
std::optional<QDateTime> now(int zoneMode = LocalTime);

// Compact (0): "yyyyMMddHHmmss", usable in file names; Iso8601 (1): "yyyy-MM-ddTHH:mm:ss". With
// withFraction the milliseconds follow ("zzz", or ".zzz" in the ISO form). An invalid time gives "".
QString toDatetimeString(const QDateTime& time, int format = Compact, bool withFraction = false);

} // namespace vxk::datetime
