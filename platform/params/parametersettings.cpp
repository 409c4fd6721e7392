#include "parametersettings.h"

#include "defparameter.h"

namespace ui::param::def {

namespace {
const char* const kTypeKeys[] = {"checkbox", "color", "datetime", "dropdown", "dynamicForm", "file",  "font",
                                 "geometry", "group", "icon",     "listbox",  "message",     "multi", "number",
                                 "password", "radio", "range",    "table",    "text",        "tree"};
static_assert(std::size(kTypeKeys) == std::variant_size_v<ParameterSettings>);
} // namespace

QString settingsTypeKey(int index)
{
    return index >= 0 && index < int(std::size(kTypeKeys)) ? QString::fromLatin1(kTypeKeys[index]) : QString();
}

QString settingsTypeKey(const ParameterSettings& settings)
{
    return settingsTypeKey(int(settings.index()));
}

int settingsIndexForKey(const QString& key)
{
    for (int i = 0; i < int(std::size(kTypeKeys)); ++i)
        if (key == QLatin1String(kTypeKeys[i]))
            return i;
    return -1;
}

bool settingsSupportChoices(const ParameterSettings& settings)
{
    if (const auto* group = std::get_if<GroupSettings>(&settings))
        return group->isRadioParameter();
    return std::holds_alternative<DropdownSettings>(settings) || std::holds_alternative<ListboxSettings>(settings)
        || std::holds_alternative<NumberSettings>(settings) || std::holds_alternative<RadioSettings>(settings)
        || std::holds_alternative<TextSettings>(settings) || std::holds_alternative<TreeSettings>(settings);
}

} // namespace ui::param::def
