/*
 * Holds the out-of-line members of the settings variant and the mapping between its kinds and
 * their type keys. The position of a kind in ParameterSettingsVariant is the link between the two:
 * settingsTypeKey() uses it to index kTypeKeys, and settingsIndexForKey() searches the same table
 * to get it back. A new kind therefore needs its key at the matching position, as well as a
 * constructor here. settingsSupportChoices() works on the types themselves and does not depend on
 * the order.
 */
#include "parametersettings.h"

#include "defparameter.h"

namespace ui::param::def {

namespace {
// Must follow the order of the variant's alternatives: NumberSettings is alternative 13, and entry
// 13, counted from 0, is "number".
const char* const kTypeKeys[] = {"checkbox", "color", "datetime", "dropdown", "dynamicForm", "file",  "font",
                                 "geometry", "group", "icon",     "listbox",  "message",     "multi", "number",
                                 "password", "radio", "range",    "table",    "text",        "tree"};
// Compares only the counts. Two swapped keys would still compile and give both kinds the wrong
// name.
static_assert(std::size(kTypeKeys) == std::variant_size_v<ParameterSettingsVariant>);
} // namespace

// Default settings are not empty: the variant starts with its first alternative, so they hold
// CheckboxSettings and their key is "checkbox".
ParameterSettings::ParameterSettings() = default;
// In each of these constructors the record is taken by value and moved into the variant, so a
// temporary is not copied on the way. Naming the alternative by type keeps the call correct if the
// order of kinds changes.
ParameterSettings::ParameterSettings(CheckboxSettings settings) : ParameterSettingsVariant(std::in_place_type<CheckboxSettings>, std::move(settings)) {}
ParameterSettings::ParameterSettings(ColorSettings settings) : ParameterSettingsVariant(std::in_place_type<ColorSettings>, std::move(settings)) {}
ParameterSettings::ParameterSettings(DatetimeSettings settings) : ParameterSettingsVariant(std::in_place_type<DatetimeSettings>, std::move(settings)) {}
ParameterSettings::ParameterSettings(DropdownSettings settings) : ParameterSettingsVariant(std::in_place_type<DropdownSettings>, std::move(settings)) {}
ParameterSettings::ParameterSettings(DynamicFormSettings settings) : ParameterSettingsVariant(std::in_place_type<DynamicFormSettings>, std::move(settings)) {}
ParameterSettings::ParameterSettings(FileSettings settings) : ParameterSettingsVariant(std::in_place_type<FileSettings>, std::move(settings)) {}
ParameterSettings::ParameterSettings(FontSettings settings) : ParameterSettingsVariant(std::in_place_type<FontSettings>, std::move(settings)) {}
ParameterSettings::ParameterSettings(GeometrySettings settings) : ParameterSettingsVariant(std::in_place_type<GeometrySettings>, std::move(settings)) {}
ParameterSettings::ParameterSettings(GroupSettings settings) : ParameterSettingsVariant(std::in_place_type<GroupSettings>, std::move(settings)) {}
ParameterSettings::ParameterSettings(IconSettings settings) : ParameterSettingsVariant(std::in_place_type<IconSettings>, std::move(settings)) {}
ParameterSettings::ParameterSettings(ListboxSettings settings) : ParameterSettingsVariant(std::in_place_type<ListboxSettings>, std::move(settings)) {}
ParameterSettings::ParameterSettings(MessageSettings settings) : ParameterSettingsVariant(std::in_place_type<MessageSettings>, std::move(settings)) {}
ParameterSettings::ParameterSettings(MultiSettings settings) : ParameterSettingsVariant(std::in_place_type<MultiSettings>, std::move(settings)) {}
ParameterSettings::ParameterSettings(NumberSettings settings) : ParameterSettingsVariant(std::in_place_type<NumberSettings>, std::move(settings)) {}
ParameterSettings::ParameterSettings(PasswordSettings settings) : ParameterSettingsVariant(std::in_place_type<PasswordSettings>, std::move(settings)) {}
ParameterSettings::ParameterSettings(RadioSettings settings) : ParameterSettingsVariant(std::in_place_type<RadioSettings>, std::move(settings)) {}
ParameterSettings::ParameterSettings(RangeSettings settings) : ParameterSettingsVariant(std::in_place_type<RangeSettings>, std::move(settings)) {}
ParameterSettings::ParameterSettings(TableSettings settings) : ParameterSettingsVariant(std::in_place_type<TableSettings>, std::move(settings)) {}
ParameterSettings::ParameterSettings(TextSettings settings) : ParameterSettingsVariant(std::in_place_type<TextSettings>, std::move(settings)) {}
ParameterSettings::ParameterSettings(TreeSettings settings) : ParameterSettingsVariant(std::in_place_type<TreeSettings>, std::move(settings)) {}
ParameterSettings::ParameterSettings(const ParameterSettings& other) = default;
// The noexcept matters to std::vector, which moves elements when it grows only if their move
// cannot throw, and otherwise copies them where it can. An exception from a kind's move would end
// the program.
ParameterSettings::ParameterSettings(ParameterSettings&& other) noexcept = default;
ParameterSettings& ParameterSettings::operator=(const ParameterSettings& other) = default;
ParameterSettings& ParameterSettings::operator=(ParameterSettings&& other) noexcept = default;
ParameterSettings::~ParameterSettings() = default;

bool operator==(const ParameterSettings& a, const ParameterSettings& b)
{
    // The casts select the variant's own comparison; without them this operator would call itself
    // without end. Settings of different kinds are unequal, whatever their fields hold.
    return static_cast<const ParameterSettingsVariant&>(a) == static_cast<const ParameterSettingsVariant&>(b);
}

QString settingsTypeKey(int index)
{
    // An index outside the table gives a null string: 5 gives "file", 20 and -1 give nothing.
    return index >= 0 && index < int(std::size(kTypeKeys)) ? QString::fromLatin1(kTypeKeys[index]) : QString();
}

QString settingsTypeKey(const ParameterSettings& settings)
{
    // A variant left without a value by a failed assignment reports variant_npos, which becomes -1
    // as an int and so yields the null string.
    return settingsTypeKey(int(settings.index()));
}

// Keys match exactly, including case: "dynamicForm" gives 4, "dynamicform" gives -1. Check for -1
// before using the result as a position.
int settingsIndexForKey(const QString& key)
{
    for (int i = 0; i < int(std::size(kTypeKeys)); ++i)
        if (key == QLatin1String(kTypeKeys[i]))
            return i;
    return -1;
}

bool settingsSupportChoices(const ParameterSettings& settings)
{
    // A group is the one kind whose answer depends on its contents: only one with radio settings
    // has alternatives to choose from, so the type alone is not enough.
    if (const auto* group = std::get_if<GroupSettings>(&settings))
        return group->isRadioParameter();
    // A kind not listed here gets false, so a new kind that can carry choices has to be added.
    return std::holds_alternative<DropdownSettings>(settings) || std::holds_alternative<ListboxSettings>(settings)
        || std::holds_alternative<NumberSettings>(settings) || std::holds_alternative<RadioSettings>(settings)
        || std::holds_alternative<TextSettings>(settings) || std::holds_alternative<TreeSettings>(settings);
}

} // namespace ui::param::def
