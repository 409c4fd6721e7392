#include "choicesettings.h"

namespace ui::param::def {

ChoiceElement makeChoiceElement(const QString& value, const std::optional<QString>& display,
                                const std::optional<QString>& icon)
{
    return ChoiceElement(value, display, icon);
}

QString choiceSetKey(const ChoiceSettings::ChoiceSetSettings& settings)
{
    static const char* const keys[] = {"userDefined",
                                       "attributeNames",
                                       "geometryNames",
                                       "attributeTypes",
                                       "coordinateSystems",
                                       "dbConnections",
                                       "dynamicServiceValues",
                                       "encodings",
                                       "exposableFormatAttributes",
                                       "geometryTransformations",
                                       "pointCloudComponents",
                                       "pointCloudTypes",
                                       "readers",
                                       "readerValues",
                                       "webConnections",
                                       "writers"};
    static_assert(std::size(keys) == std::variant_size_v<ChoiceSettings::ChoiceSetSettings>);
    return QString::fromLatin1(keys[settings.index()]);
}

} // namespace ui::param::def
