#include "loglevel.h"

namespace ui::core {

namespace {

struct LevelName
{
    int level;
    const char* name;
};

constexpr LevelName kLevelNames[] = {
    {LogLevel::kDetail, "detail"}, {LogLevel::kInformation, "information"},
    {LogLevel::kNotice, "notice"}, {LogLevel::kWarning, "warning"},
    {LogLevel::kError, "error"},   {LogLevel::kStatistics, "statistics"},
};

} // namespace

QString LogLevel::name() const
{
    for (const LevelName& entry : kLevelNames) {
        if (entry.level == level_)
            return QString::fromLatin1(entry.name);
    }
    return QStringLiteral("level %1").arg(level_);
}

LogLevel LogLevel::fromName(const QString& name)
{
    for (const LevelName& entry : kLevelNames) {
        if (name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return LogLevel(entry.level);
    }
    static const QLatin1String kPrefix("level ");
    if (name.startsWith(kPrefix, Qt::CaseInsensitive)) {
        bool ok = false;
        const int level = name.mid(kPrefix.size()).toInt(&ok);
        if (ok)
            return LogLevel(level);
    }
    return LogLevel(kInformation);
}

} // namespace ui::core
