/*
 * Turns textual definition lines into a form of nested parameters, and a single parameter back
 * into a type description. Lines are only collected by add; buildForm reads them into a flat list
 * through parameterFromType, then applies activation conditions, default values and group
 * membership by name before nesting the groups. Each build replaces the types, defaults and errors
 * left by the previous one, while the collected lines stay. typeFromParameter goes the opposite
 * way and relies on the same type names and config layouts, so a change to one direction usually
 * needs the matching change in the other.
 */
#include "formbuilder.h"

#include "uicore/textutil.h"

#include <QSet>

namespace ui::param::def::guitype {

namespace {

// Also the test used by isGeneratedGroupName, so a name written in a line with this prefix counts
// as generated too.
const QString kGeneratedGroupPrefix = QStringLiteral("_GROUP_");

bool parseNumber(const QString& text, double& out)
{
    bool ok = false;
    out = text.trimmed().toDouble(&ok);
    return ok;
}

QList<ChoiceElement> choiceElements(const QString& config, bool lookup)
{
    QList<ChoiceElement> elements;
    for (const ChoiceEntry& entry : parseChoices(config)) {
        if (lookup) {
            // The extra parts are kept as one comma-joined string in the element's icon field;
            // typeFromParameter splits it at the commas again.
            elements.append(makeChoiceElement(
                entry.value, entry.text,
                entry.extra.isEmpty() ? std::nullopt : std::optional<QString>(entry.extra.join(QLatin1Char(',')))));
        } else {
            // Without a lookup the text is the value; a second part names an icon or activated names.
            QStringList rest = entry.value != entry.text ? QStringList{entry.value} + entry.extra : entry.extra;
            // With text "Big", value "big.png" and no extra, the element's value is "Big" and its
            // icon "big.png". When text and value are equal, only the extra parts go into the
            // icon.
            elements.append(
                makeChoiceElement(entry.text, std::nullopt,
                                  rest.isEmpty() ? std::nullopt : std::optional<QString>(rest.join(QLatin1Char(',')))));
        }
    }
    return elements;
}

QList<FileFilter> fileFilters(const QString& config)
{
    QList<FileFilter> filters;
    const QStringList parts = config.split(QLatin1Char('|'));
    // Descriptions and pattern lists alternate: "Text|*.txt;*.csv|All|*" gives two filters, the
    // first with two patterns. A last part without a partner is ignored, so an empty config, which
    // splits into one empty part, gives no filter.
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters.append({parts[i], parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)});
    return filters;
}

QString fileFiltersToConfig(const QList<FileFilter>& filters)
{
    QStringList parts;
    // A filter without patterns still writes its empty second part, which keeps the description
    // and pattern pairs aligned when fileFilters reads the text.
    for (const FileFilter& filter : filters) {
        parts.append(filter.description);
        parts.append(filter.patterns.join(QLatin1Char(';')));
    }
    return parts.join(QLatin1Char('|'));
}

QString numberText(double value)
{
    // The default of six significant digits would turn 1234567 into "1.23457e+06"; fifteen keep it
    // whole and still print 0.1 as "0.1".
    return QString::number(value, 'g', 15);
}

bool isActiveType(const Type& type)
{
    // Only choices and check boxes are meant: ACTIVEGROUP and ACTIVEDISCLOSUREGROUP do not match,
    // and their config lists members, not activated names.
    return type.getType().startsWith(QLatin1String("ACTIVECHOICE"))
        || type.getType().startsWith(QLatin1String("ACTIVECHECKBOX"));
}

} // namespace

QString FormBuilder::ReadError::toString() const
{
    // Reason and text are filled in by one arg call, so a "%1" inside the quoted line is printed
    // as it stands and not taken for a placeholder.
    return QStringLiteral("line %1: %2: %3").arg(line).arg(reason, text);
}

void FormBuilder::add(const QString& line)
{
    // Nothing is parsed or checked here; problems in a line show up as errors of the next
    // buildForm.
    lines_.append(line);
}

void FormBuilder::add(const QStringList& lines)
{
    lines_ += lines;
}

bool FormBuilder::isGeneratedGroupName(const QString& name)
{
    return name.startsWith(kGeneratedGroupPrefix);
}

// Picks the settings by the type's kind and refines them by its base name. A bad config does not
// stop the conversion: a parameter is returned in every case, and the caller must look at `error`
// to know whether its settings are usable.
Parameter FormBuilder::parameterFromType(const Type& type, QString* error)
{
    const TypeInfo info = type.info();
    const QString base = info.type;
    Parameter parameter;
    parameter.setName(type.getName());
    parameter.setPrompt(type.getDescription());
    if (type.valueIsEncoded())
        parameter.setLiteralType(Parameter::LiteralType::StringEncoded);
    const QString config = type.getConfig();
    // Keeps the first reason only, and only if the caller passed an empty string; a null `error`
    // drops it.
    auto fail = [&](const QString& reason) {
        if (error && error->isEmpty())
            *error = reason;
    };

    switch (info.kind) {
    case Kind::Message:
    case Kind::Title: parameter.setSettings(MessageSettings()); break;
    case Kind::Group: {
        GroupSettings group;
        if (base == QLatin1String("DISCLOSUREGROUP")) {
            group.set_style(GroupStyle::Collapsible);
        } else if (base == QLatin1String("ACTIVEGROUP")) {
            group.set_style(GroupStyle::Checkable);
        } else if (base == QLatin1String("ACTIVEDISCLOSUREGROUP")) {
            // Shares the checkable style with ACTIVEGROUP; the collapse flag is what lets
            // typeFromParameter tell the two apart.
            group.set_style(GroupStyle::Checkable);
            group.set_collapse(true);
        } else if (base == QLatin1String("RADIOPARAMETERGROUP")) {
            group.extraSettings = GroupSettings::RadioParameterSettings();
        }
        parameter.setSettings(group);
        break;
    }
    case Kind::Text: {
        TextSettings text;
        if (base.startsWith(QLatin1String("TEXT_EDIT")))
            text.set_multiline(true);
        if (base == QLatin1String("TEXT_EDIT_SQL"))
            text.editorSettings = SqlSettings();
        else if (base == QLatin1String("TEXT_EDIT_PYTHON"))
            text.editorSettings = PythonSettings();
        else if (base == QLatin1String("TEXT_EDIT_R"))
            text.editorSettings = RStatsSettings();
        else if (base == QLatin1String("TEXT_EDIT_XML"))
            text.editorSettings = XmlSettings();
        else if (base == QLatin1String("TEXT_EDIT_JSON"))
            text.editorSettings = JsonSettings();
        else if (base == QLatin1String("TEXT_EDIT_HTML"))
            text.editorSettings = HtmlSettings();
        else if (base == QLatin1String("TEXT_EDIT_REGEX"))
            text.editorSettings = RegexSettings();
        else if (base == QLatin1String("URL"))
            text.editorSettings = UrlSettings();
        // Index 0 is the alternative for no particular editor, which a plain TEXT or TEXT_EDIT
        // keeps.
        if (text.editorSettings.index() != 0)
            text.set_showEditButton(true);
        parameter.setSettings(text);
        // The mask is built from the name: "TEXT_OR_ATTR" gives 0x1 | 0x2 | 0x10 = 0x13. It is
        // stored even when it equals the default of 0x3.
        unsigned types = Parameter::Literal | Parameter::UserParameter;
        if (base.contains(QLatin1String("_OR_ATTR")))
            types |= Parameter::AttributeValue;
        if (base.contains(QLatin1String("_OR_NUM")))
            types |= Parameter::ArithmeticValue;
        parameter.setSupportedValueTypes(types);
        break;
    }
    case Kind::Number: {
        NumberSettings number;
        if (base.startsWith(QLatin1String("INTEGER"))) {
            number.set_integerMultipleOf(true);
            number.set_multipleOf(1.0);
        }
        parameter.setSettings(number);
        // Otherwise the mask stays absent, which supportedValueTypes() reads as literal values and
        // user parameters.
        if (base.contains(QLatin1String("_OR_ATTR")))
            parameter.setSupportedValueTypes(Parameter::Literal | Parameter::UserParameter | Parameter::AttributeValue);
        break;
    }
    case Kind::Range: {
        // minimum%maximum%decimals[%ON|OFF][%INCR,step]
        RangeSettings range;
        // For example "0%100%2%ON%INCR,5" gives minimum 0, maximum 100, 2 decimals, a shown value
        // and steps of 5.
        const QStringList parts = splitConfig(config);
        double minimum = 0;
        double maximum = 0;
        double decimals = 0;
        // The size test must come first, as it guards the three index accesses. Evaluation stops
        // at the first part that is no number, leaving the later values at 0.
        if (parts.size() < 3 || !parseNumber(parts[0], minimum) || !parseNumber(parts[1], maximum)
            || !parseNumber(parts[2], decimals)) {
            fail(QStringLiteral("a range needs minimum%maximum%decimals"));
        } else if (minimum > maximum) {
            // Equal bounds are accepted; only a minimum above the maximum is an error.
            fail(QStringLiteral("range minimum is above its maximum"));
        }
        range.set_minimum(minimum);
        range.set_maximum(maximum);
        // A fraction is cut off, so 2.7 decimals become 2.
        range.set_decimals(int(decimals));
        // Options may come in any order, and a repeated one overrides the earlier. With fewer than
        // three parts the loop does not run.
        for (int i = 3; i < parts.size(); ++i) {
            if (parts[i] == QLatin1String("ON")) {
                range.set_showValue(true);
            } else if (parts[i] == QLatin1String("OFF")) {
                range.set_showValue(false);
            } else if (parts[i].startsWith(QLatin1String("INCR,"))) {
                double step = 0;
                // A step of zero or below is refused like text that is no number, and the
                // increment keeps its initial value.
                if (!parseNumber(parts[i].mid(5), step) || step <= 0)
                    fail(QStringLiteral("range increment '%1' is not a positive number").arg(parts[i].mid(5)));
                else
                    range.set_increment(step);
            } else {
                fail(QStringLiteral("unknown range option '%1'").arg(parts[i]));
            }
        }
        parameter.setSettings(range);
        break;
    }
    case Kind::Choice: {
        DropdownSettings dropdown;
        // The flag decides how a choice's parts are read: as display text and value, or as a value
        // followed by an icon or activated names. It is stored as well, so that a lookup whose
        // texts all equal their values is still written as a lookup.
        const bool lookup = base.contains(QLatin1String("LOOKUP"));
        dropdown.set_lookup(lookup);
        dropdown.set_editable(base.startsWith(QLatin1String("STRING_OR")));
        parameter.setSettings(dropdown);
        ChoiceSettings choices;
        choices.choices = choiceElements(config, lookup);
        parameter.setChoiceSettings(choices);
        break;
    }
    case Kind::Listbox: {
        parameter.setSettings(ListboxSettings());
        ChoiceSettings choices;
        choices.choices = choiceElements(config, base.contains(QLatin1String("LOOKUP")));
        parameter.setChoiceSettings(choices);
        break;
    }
    case Kind::Checkbox: {
        CheckboxSettings checkbox;
        // "Yes%No" makes "Yes" the checked and "No" the unchecked value. Names the two choices
        // activate are not stored in the settings; buildForm reads them from the type's config
        // again.
        const QList<ChoiceEntry> entries = parseChoices(config);
        if (entries.size() != 2)
            fail(QStringLiteral("a check box needs two values, checked%unchecked"));
        // Values that are present are taken over even after the count was reported as wrong.
        if (!entries.isEmpty())
            checkbox.set_checkedValue(entries.value(0).text);
        if (entries.size() > 1)
            checkbox.set_uncheckedValue(entries.value(1).text);
        parameter.setSettings(checkbox);
        break;
    }
    case Kind::File:
    case Kind::Directory: {
        FileSettings file;
        if (info.kind == Kind::Directory) {
            // A path item value of 1 marks a directory; typeFromParameter tests exactly this to
            // choose between the DIRNAME and the file names.
            file.set_pathItems(1);
            // Every directory type but the plain DIRNAME supports reading, DIRNAME_MUSTEXIST
            // included.
            file.set_supportsRead(base != QLatin1String("DIRNAME"));
        } else {
            file.set_filters(fileFilters(config));
            file.set_isDefaultFilter(config.isEmpty());
            file.set_selectMultiple(base == QLatin1String("MULTIFILE"));
        }
        file.set_validateExistence(base.contains(QLatin1String("MUSTEXIST")));
        parameter.setSettings(file);
        break;
    }
    case Kind::Color: {
        ColorSettings color;
        const QStringList parts = splitConfig(config);
        // The config is read as key and value pairs, such as "COLOR_SPEC%RGBA". Other keys are
        // skipped without an error, and RGB leaves the initial colour settings as they are.
        for (int i = 0; i + 1 < parts.size(); i += 2) {
            if (parts[i] == QLatin1String("COLOR_SPEC")) {
                if (parts[i + 1] == QLatin1String("RGBA")) {
                    color.set_colorSpace(ColorSettings::ColorSpace::RGBA);
                    color.set_alpha(true);
                } else if (parts[i + 1] != QLatin1String("RGB")) {
                    fail(QStringLiteral("unknown colour notation '%1'").arg(parts[i + 1]));
                }
            }
        }
        parameter.setSettings(color);
        break;
    }
    case Kind::Password: {
        PasswordSettings password;
        password.set_showConfirm(base == QLatin1String("PASSWORD_CONFIRM"));
        parameter.setSettings(password);
        break;
    }
    case Kind::Datetime: {
        DatetimeSettings datetime;
        // 0 is a date, 2 a time and 1 both; typeFromParameter maps the numbers back the same way.
        datetime.set_datetimeFormat(base == QLatin1String("DATE") ? 0 : base == QLatin1String("TIME") ? 2 : 1);
        parameter.setSettings(datetime);
        break;
    }
    case Kind::CoordinateSystem: {
        DropdownSettings dropdown;
        dropdown.set_editable(true);
        parameter.setSettings(dropdown);
        ChoiceSettings choices;
        // The choice set carries the meaning here: coordinate systems, attributes and connections
        // all use drop-down settings, and typeFromParameter tells them apart by this member alone.
        choices.choiceSetSettings = ChoiceSettings::CoordinateSystemSettings();
        parameter.setChoiceSettings(choices);
        break;
    }
    case Kind::Attribute: {
        if (base == QLatin1String("ATTRLIST"))
            parameter.setSettings(ListboxSettings());
        else
            parameter.setSettings(DropdownSettings());
        ChoiceSettings choices;
        choices.choiceSetSettings = ChoiceSettings::AttributeSettings();
        parameter.setChoiceSettings(choices);
        break;
    }
    case Kind::NamedConnection: {
        parameter.setSettings(DropdownSettings());
        ChoiceSettings choices;
        if (base.startsWith(QLatin1String("NAMED_DB_CONNECTION"))) {
            ChoiceSettings::DbConnectionSettings db;
            // An empty config leaves the family unset instead of setting an empty one; the
            // services of a web connection are treated alike.
            if (!config.isEmpty())
                db.set_family(config);
            choices.choiceSetSettings = db;
        } else {
            ChoiceSettings::WebConnectionSettings web;
            if (!config.isEmpty())
                web.set_services(splitConfig(config));
            choices.choiceSetSettings = web;
        }
        parameter.setChoiceSettings(choices);
        break;
    }
    case Kind::Unknown: parameter.setSettings(TextSettings()); break;
    }

    // Among groups only the two active ones and the radio group carry a value of their own.
    // Messages, titles and other groups keep an absent required flag, so typeFromParameter does
    // not write OPTIONAL for them.
    const bool holdsValue = info.kind != Kind::Message && info.kind != Kind::Title
        && !(info.kind == Kind::Group && base != QLatin1String("ACTIVEGROUP")
             && base != QLatin1String("ACTIVEDISCLOSUREGROUP") && base != QLatin1String("RADIOPARAMETERGROUP"));
    if (holdsValue)
        parameter.setRequired(!type.isOptional());
    if (type.hasFlag(QStringLiteral("NO_EDIT")))
        parameter.setDeprecatedFlags(QSet<Parameter::DeprecatedFlag>{Parameter::DeprecatedFlag::noEdit});
    // Must follow the switch, because it replaces the mask set there: a text type with "_OR_ATTR"
    // and the LITERAL flag ends up with literal values only.
    if (type.hasFlag(QStringLiteral("LITERAL")))
        parameter.setSupportedValueTypes(Parameter::Literal);
    return parameter;
}

// Chooses the type name from the settings kind and rebuilds the config in the layout
// parameterFromType reads. TEXT and an empty config are the starting point, and they remain for a
// settings kind that no branch handles.
Type FormBuilder::typeFromParameter(const Parameter& parameter)
{
    QString type = QStringLiteral("TEXT");
    QString config;
    const auto& choiceSettings = parameter.choiceSettings();
    const QList<ChoiceElement> elements = choiceSettings ? choiceSettings->choiceList() : QList<ChoiceElement>();
    bool lookup = false;
    // One choice shown under a text other than its value is enough to make the whole list a
    // lookup.
    for (const ChoiceElement& element : elements)
        lookup = lookup || element.display() != element.value();
    auto choiceConfig = [&](bool withDisplay) {
        QList<ChoiceEntry> entries;
        for (const ChoiceElement& element : elements) {
            // Without display texts the value fills both fields, so equal text and value mark an
            // entry that has no separate second part.
            ChoiceEntry entry{withDisplay ? element.display() : element.value(), element.value(), {}};
            if (element.icon())
                entry.extra = element.icon()->split(QLatin1Char(','));
            entries.append(entry);
        }
        return choicesToConfig(entries);
    };
    const bool attributes =
        choiceSettings && std::holds_alternative<ChoiceSettings::AttributeSettings>(choiceSettings->choiceSetSettings);

    // The branches are chosen at compile time for each settings alternative, so a branch may call
    // members that only its own settings type has.
    std::visit(
        [&](const auto& settings) {
            using S = std::decay_t<decltype(settings)>;
            if constexpr (std::is_same_v<S, CheckboxSettings>) {
                type = QStringLiteral("CHECKBOX");
                config = choicesToConfig({{settings.checkedValue(), settings.checkedValue(), {}},
                                          {settings.uncheckedValue(), settings.uncheckedValue(), {}}});
            } else if constexpr (std::is_same_v<S, ColorSettings>) {
                type = QStringLiteral("COLOR");
                config = settings.colorSpace() == ColorSettings::ColorSpace::RGBA ? QStringLiteral("COLOR_SPEC%RGBA")
                                                                                  : QStringLiteral("COLOR_SPEC%RGB");
            } else if constexpr (std::is_same_v<S, DatetimeSettings>) {
                type = settings.datetimeFormat() == 0 ? QStringLiteral("DATE")
                    : settings.datetimeFormat() == 2  ? QStringLiteral("TIME")
                                                      : QStringLiteral("DATETIME");
            } else if constexpr (std::is_same_v<S, DropdownSettings>) {
                // The special choice sets are tested before the plain choices, since those
                // parameters have no choice list of their own to write. Without choice settings
                // the last branch writes a CHOICE with an empty list.
                if (choiceSettings
                    && std::holds_alternative<ChoiceSettings::CoordinateSystemSettings>(
                        choiceSettings->choiceSetSettings)) {
                    type = QStringLiteral("COORDSYS");
                } else if (attributes) {
                    type = QStringLiteral("ATTR");
                } else if (const auto* db = choiceSettings
                               ? std::get_if<ChoiceSettings::DbConnectionSettings>(&choiceSettings->choiceSetSettings)
                               : nullptr) {
                    type = QStringLiteral("NAMED_DB_CONNECTION");
                    config = db->family();
                } else if (const auto* web = choiceSettings
                               ? std::get_if<ChoiceSettings::WebConnectionSettings>(&choiceSettings->choiceSetSettings)
                               : nullptr) {
                    type = QStringLiteral("NAMED_CONNECTION");
                    config = web->services().join(QLatin1Char('%'));
                } else {
                    // The stored flag counts too, because a lookup whose texts happen to equal its
                    // values cannot be recognised from its elements.
                    const bool isLookup = lookup || settings.lookup();
                    type = QString::fromLatin1(settings.editable() ? "STRING_OR_" : "")
                        + (isLookup ? QStringLiteral("LOOKUP_CHOICE") : QStringLiteral("CHOICE"));
                    config = choiceConfig(isLookup);
                }
            } else if constexpr (std::is_same_v<S, FileSettings>) {
                if (settings.pathItems() == 1) {
                    // Existence is tested first: a directory read from DIRNAME_MUSTEXIST also
                    // supports reading and would otherwise be written as DIRNAME_SRC.
                    type = settings.validateExistence() ? QStringLiteral("DIRNAME_MUSTEXIST")
                        : settings.supportsRead()       ? QStringLiteral("DIRNAME_SRC")
                                                        : QStringLiteral("DIRNAME");
                } else {
                    type = settings.selectMultiple()   ? QStringLiteral("MULTIFILE")
                        : settings.validateExistence() ? QStringLiteral("FILENAME_MUSTEXIST")
                                                       : QStringLiteral("FILENAME");
                    config = fileFiltersToConfig(settings.filters());
                }
            } else if constexpr (std::is_same_v<S, GroupSettings>) {
                // Being a radio group is tested ahead of the style, as parameterFromType records
                // it in the extra settings and sets no style for it.
                if (settings.isRadioParameter())
                    type = QStringLiteral("RADIOPARAMETERGROUP");
                else if (settings.style() == GroupStyle::Checkable)
                    type =
                        settings.collapse() ? QStringLiteral("ACTIVEDISCLOSUREGROUP") : QStringLiteral("ACTIVEGROUP");
                else if (settings.style() == GroupStyle::Collapsible)
                    type = QStringLiteral("DISCLOSUREGROUP");
                else
                    type = QStringLiteral("NAMEDGROUP");
                // Only the names go into the config. The members' own definitions are not
                // converted here, so a caller that wants them must convert each member itself.
                QStringList members;
                for (const ParamHolder& member : settings.members)
                    members.append(member->name());
                config = members.join(QLatin1Char('%'));
            } else if constexpr (std::is_same_v<S, ListboxSettings>) {
                // An attribute list takes its choices from the attributes, so it gets no config.
                type = attributes ? QStringLiteral("ATTRLIST")
                    : lookup      ? QStringLiteral("LOOKUP_LISTBOX")
                                  : QStringLiteral("LISTBOX");
                if (!attributes)
                    config = choiceConfig(lookup);
            } else if constexpr (std::is_same_v<S, MessageSettings>) {
                type = QStringLiteral("NAMEDMESSAGE");
            } else if constexpr (std::is_same_v<S, NumberSettings>) {
                type = settings.integerMultipleOf() ? QStringLiteral("INTEGER") : QStringLiteral("FLOAT");
            } else if constexpr (std::is_same_v<S, PasswordSettings>) {
                type = settings.showConfirm() ? QStringLiteral("PASSWORD_CONFIRM") : QStringLiteral("PASSWORD");
                if (settings.showConfirm())
                    config = QStringLiteral("CONFIRM");
            } else if constexpr (std::is_same_v<S, RangeSettings>) {
                type = QStringLiteral("RANGE_SLIDER");
                // All five parts are written, also those with initial values, in the order the
                // Range case reads: "0%100%2%ON%INCR,5".
                config = QStringList{numberText(settings.minimum()), numberText(settings.maximum()),
                                     QString::number(settings.decimals()),
                                     settings.showValue() ? QStringLiteral("ON") : QStringLiteral("OFF"),
                                     QStringLiteral("INCR,") + numberText(settings.increment())}
                             .join(QLatin1Char('%'));
            } else if constexpr (std::is_same_v<S, TextSettings>) {
                // Indexed by the position of the alternative in EditorSettings, for example 2 for
                // the regex editor and 10 for SQL. A null entry falls back to the plain text names
                // below.
                static const char* const editors[] = {
                    nullptr,         nullptr,         "TEXT_EDIT_REGEX", "TEXT_EDIT_HTML",
                    nullptr,         nullptr,         nullptr,           "TEXT_EDIT_PYTHON",
                    nullptr,         "TEXT_EDIT_R",   "TEXT_EDIT_SQL",   nullptr,
                    nullptr,         "TEXT_EDIT_XML", nullptr,           "URL",
                    "TEXT_EDIT_JSON"};
                // Catches an added or removed alternative, but not a changed order: reordering
                // EditorSettings needs the same reordering in this table.
                static_assert(std::size(editors) == std::variant_size_v<TextSettings::EditorSettings>);
                if (const char* editor = editors[settings.editorSettings.index()])
                    type = QString::fromLatin1(editor);
                else if (settings.multiline())
                    type = (parameter.supportedValueTypes() & Parameter::AttributeValue)
                        ? QStringLiteral("TEXT_EDIT_OR_ATTR")
                        : QStringLiteral("TEXT_EDIT");
                else
                    type = (parameter.supportedValueTypes() & Parameter::AttributeValue)
                        ? QStringLiteral("TEXT_OR_ATTR")
                        : QStringLiteral("TEXT");
            }
        },
        parameter.settings());

    // Both encoded literal types get the same suffix, which parameterFromType reads back as
    // StringEncoded.
    if (parameter.literalType() != Parameter::LiteralType::String)
        type += QStringLiteral("_ENCODED");
    QStringList flags;
    // An absent flag differs from false: only a parameter explicitly not required is written as
    // optional.
    if (parameter.required().has_value() && !parameter.isRequired())
        flags.append(QStringLiteral("OPTIONAL"));
    if (parameter.deprecatedFlags() && parameter.deprecatedFlags()->contains(Parameter::DeprecatedFlag::noEdit))
        flags.prepend(QStringLiteral("NO_EDIT"));
    // Prepending last puts this flag in front, so a parameter with all three gives LITERAL,
    // NO_EDIT, OPTIONAL.
    if (parameter.supportedValueTypesOptional() && !(parameter.supportedValueTypes() & Parameter::UserParameter))
        flags.prepend(QStringLiteral("LITERAL"));
    return Type(type, flags, parameter.name(), config, parameter.prompt(), true);
}

// All lines are read before any name is resolved, so a group, an active choice or a default line
// may refer to a parameter defined further down. A faulty line is recorded in the errors and
// skipped, and the rest of the form is still built.
Form FormBuilder::buildForm(bool keepGeneratedGroupNames)
{
    Q_UNUSED(keepGeneratedGroupNames);
    // Without clearing, a second build over the same lines would report every error twice and keep
    // defaults of the first.
    types_.clear();
    defaults_.clear();
    errors_.clear();

    struct Entry
    {
        // Kept beside the parameter because group members and activated names are read from the
        // type's config in the later steps.
        Type type;
        Parameter parameter;
    };
    QList<Entry> entries;
    // Maps a name to its position in `entries`. Positions stay valid while the list grows, which
    // pointers to its elements would not; entries are therefore only appended, never removed or
    // reordered.
    QHash<QString, int> byName;
    std::optional<QString> title;
    int generatedGroups = 0;

    for (int i = 0; i < lines_.size(); ++i) {
        // Errors give i + 1, the line's number counted from 1 with blank and comment lines
        // included.
        const QString& line = lines_[i];
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            continue;
        QString defaultError;
        // There are three outcomes: a value is a default line, a message without a value is a
        // faulty default line, and neither means the line is something else and is tried as a
        // definition. A later default for the same name replaces the earlier one.
        if (const auto defaultLine = DefaultLine::fromLine(line, &defaultError)) {
            defaults_.insert(defaultLine->name, defaultLine->value);
            continue;
        }
        if (!defaultError.isEmpty()) {
            errors_.append({i + 1, line, defaultError});
            continue;
        }
        if (!trimmed.startsWith(QLatin1String("GUI"))) {
            errors_.append({i + 1, line, QStringLiteral("not a definition line")});
            continue;
        }
        Type type = Type::fromGuiLine(line, true);
        if (!type.isValid()) {
            errors_.append({i + 1, line, type.error()});
            continue;
        }
        const TypeInfo info = type.info();
        // Handled before names are assigned: a title becomes no parameter and uses up no generated
        // name. With several titles the last one counts.
        if (info.kind == Kind::Title) {
            title = type.getDescription();
            continue;
        }
        QString name = type.getName();
        // Nameless lines get "_GROUP_1", "_GROUP_2" and so on, so that they too can be found by
        // name. This covers nameless messages as well as groups.
        if (!info.hasName)
            name = kGeneratedGroupPrefix + QString::number(++generatedGroups);
        // The first definition stays in force and the later one is dropped.
        if (byName.contains(name)) {
            errors_.append({i + 1, line, QStringLiteral("parameter '%1' is defined twice").arg(name)});
            continue;
        }
        QString settingsError;
        Parameter parameter = parameterFromType(type, &settingsError);
        // A parameter with bad settings never reaches `byName`, so groups, defaults and active
        // choices that mention it pass over it.
        if (!settingsError.isEmpty()) {
            errors_.append({i + 1, line, settingsError});
            continue;
        }
        // Needed for nameless lines, since parameterFromType only knows the name held by the type.
        parameter.setName(name);
        if (info.kind == Kind::Message && !info.hasName)
            parameter.setShowLabel(false);
        // The size before the append is the index the new entry is about to get, so these two
        // statements must keep their order.
        byName.insert(name, int(entries.size()));
        entries.append({type, parameter});
        types_.insert(name, type);
    }

    // Activation by active choices and check boxes: a controlled parameter is shown disabled
    // unless its controller holds one of the values that activate it.
    QHash<QString, QList<std::pair<QString, QString>>> activators;
    // Collects, for each activated name, the pairs of controller and value that switch it on.
    // Several choices, also of different controllers, may activate the same parameter.
    for (const Entry& entry : entries) {
        if (!isActiveType(entry.type))
            continue;
        // Check boxes are read like lookups here: the names come from the extra parts and the
        // compared value is the entry's value.
        const bool lookup =
            entry.type.getType().contains(QLatin1String("LOOKUP")) || entry.type.info().kind == Kind::Checkbox;
        for (const ChoiceEntry& choice : parseChoices(entry.type.getConfig())) {
            // For a plain choice with text "Big", value "WIDTH" and extra "HEIGHT", both WIDTH and
            // HEIGHT are activated when the controller holds "Big".
            const QStringList names = lookup
                ? choice.extra
                : (choice.value != choice.text ? QStringList{choice.value} + choice.extra : choice.extra);
            for (const QString& part : names) {
                // "+A+B+ZYV_DISCLOSURE_OPEN": several names joined by '+', with display directives
                // (ZYV_...) that name no parameter.
                const QStringList activated =
                    part.startsWith(QLatin1Char('+')) ? part.split(QLatin1Char('+'), Qt::SkipEmptyParts) : QStringList{part};
                for (const QString& name : activated)
                    activators[name].append({entry.parameter.name(), lookup ? choice.value : choice.text});
            }
        }
    }
    for (auto it = activators.cbegin(); it != activators.cend(); ++it) {
        const auto found = byName.constFind(it.key());
        // Names that belong to no parameter, such as display directives or icon names gathered
        // above, are dropped at this point.
        if (found == byName.cend())
            continue;
        std::vector<Expression> conditions;
        for (const auto& [controller, value] : it.value())
            conditions.push_back(makeEqualsExpression(controller, value));
        // Disabled is the first value and no "else" or "default" is set, so evaluate falls back to
        // it whenever the clause does not hold or is undecided. If MODE = "Big" activates WIDTH,
        // WIDTH is enabled for "Big" and shown disabled for any other value.
        DynamicProperty<ParamVisibilityState> visibility(ParamVisibilityState::Disabled);
        // Several activating values are alternatives: one that matches is enough. A single
        // condition is used directly, without an enclosing any-of.
        visibility.addClause(conditions.size() == 1 ? std::move(conditions.front())
                                                    : ExpressionBuilder::anyOfExpression(std::move(conditions)),
                             ParamVisibilityState::Visible);
        entries[*found].parameter.setVisibility(visibility);
    }

    // Defaults given by default lines.
    for (auto it = defaults_.cbegin(); it != defaults_.cend(); ++it) {
        // A default for an unknown name is no error; it stays in `defaults_` but reaches no
        // parameter.
        const auto found = byName.constFind(it.key());
        if (found != byName.cend())
            entries[*found].parameter.setDefaultValue(QVariant(it.value()));
    }

    // Group membership: a parameter belongs to the first group (in line order) that lists it.
    QHash<QString, QString> parentOf;
    // Maps each member to its one parent. Unknown names and a group listing itself are passed
    // over, and the first-group rule keeps a parameter from appearing twice in the form.
    for (const Entry& entry : entries) {
        if (entry.type.info().kind != Kind::Group)
            continue;
        for (const QString& member : entry.type.groupMembers())
            if (byName.contains(member) && member != entry.parameter.name() && !parentOf.contains(member))
                parentOf.insert(member, entry.parameter.name());
    }
    // Break cycles (a group listed, directly or not, among its own members).
    for (auto it = parentOf.begin(); it != parentOf.end();) {
        // Walks up the parents from each member until a top-level name, which has no entry and
        // yields an empty string. Meeting a name twice means a cycle, and `seen` guarantees that
        // the walk ends.
        QSet<QString> seen{it.key()};
        QString up = it.value();
        bool cycle = false;
        while (!up.isEmpty()) {
            if (seen.contains(up)) {
                cycle = true;
                break;
            }
            seen.insert(up);
            up = parentOf.value(up);
        }
        // Left alone, the groups of a cycle would all have a parent and never be reached from the
        // top level, so they would be missing from the form.
        if (cycle) {
            errors_.append({0, it.key(), QStringLiteral("group '%1' contains itself").arg(it.value())});
            // Erasing at once lets later walks see the opened chain. If A lists B and B lists A,
            // removing A's parent leaves B inside A, and the walk from B then ends at A.
            it = parentOf.erase(it);
        } else {
            ++it;
        }
    }

    // Builds one parameter with its members, depth first, in the order the group lists them. It is
    // a std::function because it has to call itself, and it terminates only because the cycles
    // were removed above.
    std::function<ParamHolder(int)> assemble = [&](int index) -> ParamHolder {
        Parameter parameter = entries[index].parameter;
        if (auto* members = parameter.members()) {
            for (const QString& member : entries[index].type.groupMembers()) {
                // A member also listed by an earlier group belongs there and is left out here. A
                // match also proves the name is in `byName`, since only such names were entered in
                // `parentOf`.
                if (parentOf.value(member) == parameter.name())
                    members->push_back(assemble(byName.value(member)));
            }
        }
        return ParamHolder(parameter);
    };

    Form form;
    form.setTitle(title);
    // Only parameters without a parent are added here, in line order; the others come in through
    // their group.
    for (int i = 0; i < entries.size(); ++i)
        if (!parentOf.contains(entries[i].parameter.name()))
            form.parameters().push_back(assemble(i));
    return form;
}

} // namespace ui::param::def::guitype
