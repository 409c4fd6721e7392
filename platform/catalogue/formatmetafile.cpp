#include "formatmetafile.h"

#include "formatutil.h"

namespace ui::core {

FormatMetafile::FormatMetafile(const QString& format, const QStringList& extraLines)
    : format_(format),
      info_(ui::param::model::FormatUtil::instance().formatInfo(format)),
      extraLines_(extraLines)
{ }

std::shared_ptr<const FormatMetafile> FormatMetafile::instance(const QString& format, const QStringList& extraLines)
{
    return std::shared_ptr<const FormatMetafile>(new FormatMetafile(format, extraLines));
}

QStringList FormatMetafile::formatAttributes(bool) const
{
    QStringList names;
    for (const QString& name : info_.value(QStringLiteral("FORMAT_ATTRIBUTES")).split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (const QString trimmed = name.trimmed(); !trimmed.isEmpty() && !names.contains(trimmed))
            names.append(trimmed);
    return names;
}

bool FormatMetafile::featureTypeAllowsMultiGeom() const
{
    return info_.value(QStringLiteral("MULTI_GEOMETRY_TYPES")).compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0;
}

} // namespace ui::core
