#include "formatterms.h"

#include "formatutil.h"

namespace ui::core {

QString formatFeatureTypeName(const QString& format, bool plural)
{
    const std::optional<FormatDefinition> definition = ui::param::model::FormatUtil::instance().definition(format);
    if (!definition)
        return QString();
    const QString term = definition->info.value(QStringLiteral("FEATURE_TYPE_TERM"));
    if (term.isEmpty() || !plural)
        return term;
    const QString pluralTerm = definition->info.value(QStringLiteral("FEATURE_TYPE_TERM_PLURAL"));
    return pluralTerm.isEmpty() ? term + QLatin1Char('s') : pluralTerm;
}

QString formatFeatureTypeDefaultName(const QString& format)
{
    const std::optional<FormatDefinition> definition = ui::param::model::FormatUtil::instance().definition(format);
    const QString name = definition ? definition->info.value(QStringLiteral("DEFAULT_FEATURE_TYPE_NAME")) : QString();
    return name.isEmpty() ? QStringLiteral("output") : name;
}

} // namespace ui::core
