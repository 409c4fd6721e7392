/*
 * Implements the parameter definition value type and the questions asked of it. A definition holds
 * one settings alternative, and the optional parts beside it (default value, visibility, value
 * override, choices) are set separately, with nullopt meaning the part is absent. Groups keep
 * their children inside their own settings, so definitions form a tree that the walk functions
 * cover recursively. The free functions classify a finished definition or build ready-made groups,
 * and they read only what the setters stored.
 */
#include "defparameter.h"

#include "toolkit/parsabletext.h"

namespace ui::param::def {

Parameter::Parameter() = default;
Parameter::Parameter(const QString& name, const ParameterSettings& settings, const QString& prompt)
    : name_(name),
      prompt_(prompt),
      settings_(settings)
{ }
Parameter::Parameter(const Parameter& other) = default;
Parameter::Parameter(Parameter&& other) noexcept = default;
Parameter& Parameter::operator=(const Parameter& other) = default;
Parameter& Parameter::operator=(Parameter&& other) noexcept = default;
Parameter::~Parameter() = default;

// Replaces the whole alternative. For a group this includes its children, so pointers obtained
// earlier from members() or settingsAs() must not be used afterwards.
void Parameter::setSettings(const ParameterSettings& settings)
{
    settings_ = settings;
}

void Parameter::setDefaultValue(const std::optional<QVariant>& value)
{
    defaultValue_ = value;
}

void Parameter::setVisibility(const std::optional<DynamicProperty<ParamVisibilityState>>& visibility)
{
    visibility_ = visibility;
}

void Parameter::setSetValueProperty(const std::optional<DynamicProperty<ValueOverride>>& property)
{
    setValue_ = property;
}

void Parameter::setDeprecatedFlags(const std::optional<QSet<DeprecatedFlag>>& flags)
{
    deprecatedFlags_ = flags;
}

void Parameter::setChoiceSettings(const std::optional<ChoiceSettings>& settings)
{
    choiceSettings_ = settings;
}

void Parameter::setExpressionSettings(const std::optional<ExpressionSettings>& settings)
{
    expressionSettings_ = settings;
}

// Equality is memberwise, so a definition without a visibility differs from one with an explicit
// Visible property, although both are shown.
bool Parameter::isEquivalent(const Parameter& other) const
{
    return *this == other;
}

bool Parameter::operator==(const Parameter& other) const = default;

// True only for unconditional hiding. As soon as one clause exists the answer is false, even if
// the first state is a hidden one, because the outcome then depends on conditions.
bool Parameter::isHidden() const
{
    if (!visibility_)
        return false;
    return visibility_->clauses().empty() && !isShownState(visibility_->first());
}

// With clearConditions, showing removes the property entirely and hiding replaces it with a bare
// Hidden state. Without it, existing conditions stay in place and only the first state changes. A
// parameter that had no visibility gets an unconditional property, so (false, false) stores an
// explicit Visible rather than leaving nullopt.
void Parameter::setHiddenState(bool hidden, bool clearConditions)
{
    const ParamVisibilityState state = hidden ? ParamVisibilityState::Hidden : ParamVisibilityState::Visible;
    if (clearConditions || !visibility_) {
        if (!hidden && clearConditions) {
            visibility_.reset();
            return;
        }
        visibility_ = DynamicProperty<ParamVisibilityState>(state);
        return;
    }
    visibility_->setFirst(state);
}

ParamVisibilityState Parameter::getUserFacingVisibilityRadioState() const
{
    return getUserFacingVisibilityRadioState(visibility_);
}

// Reduces a conditional property to one state, preferring the else value, then the default value,
// then the first state. For example, an else value of Hidden wins over a default of Visible. No
// property at all counts as Visible.
ParamVisibilityState
Parameter::getUserFacingVisibilityRadioState(const std::optional<DynamicProperty<ParamVisibilityState>>& visibility)
{
    if (!visibility)
        return ParamVisibilityState::Visible;
    if (visibility->elseValue())
        return *visibility->elseValue();
    if (visibility->defaultValue())
        return *visibility->defaultValue();
    return visibility->first();
}

// Null for anything but a group. The pointer leads into this parameter's own settings, so edits
// through it change the group directly.
std::vector<ParamHolder>* Parameter::members()
{
    auto* group = std::get_if<GroupSettings>(&settings_);
    return group ? &group->members : nullptr;
}

const std::vector<ParamHolder>* Parameter::members() const
{
    const auto* group = std::get_if<GroupSettings>(&settings_);
    return group ? &group->members : nullptr;
}

// Removes a clause as a whole when its condition mentions the name, even if the condition also
// depends on other parameters. The name is converted to condition text first, because dependencies
// are stored in that form.
template <typename T>
static void dropClausesOn(std::optional<DynamicProperty<T>>& property, const QString& name)
{
    if (!property)
        return;
    auto& clauses = property->clauses();
    std::erase_if(clauses, [&](const ConditionClause<T>& clause) {
        const vxk::UString target = toConditionText(name);
        for (const Dependency& dependency : ui::condexpr::dependencies(clause.condition))
            if (dependency.name == target)
                return true;
        // An override can also refer to a parameter through its value. When the first alternative
        // of the value equals the name, the clause goes too, even if its condition never mentions
        // it. This comparison uses the unconverted name.
        if constexpr (std::is_same_v<T, ValueOverride>)
            return clause.value.value.index() == 0 && std::get<0>(clause.value.value) == name;
        return false;
    });
}

// Covers this parameter's own visibility and value override, not those of group members. To clean
// a whole tree, call it from walkParameters.
void Parameter::removeDependenciesOnParameter(const QString& name)
{
    dropClausesOn(visibility_, name);
    // edit() is asked for only once get() has shown that there is a property to change.
    if (setValue_.get())
        dropClausesOn(setValue_.edit(), name);
}

void clearDynamicProperties(Parameter& parameter)
{
    parameter.setVisibility(std::nullopt);
    parameter.setSetValueProperty(std::nullopt);
}

// Two groups are compared on copies with their children removed, leaving the arguments untouched.
// If either side is not a group, full equality applies.
bool equalsExcludingGroupChildren(const Parameter& a, const Parameter& b)
{
    if (!a.isGroup() || !b.isGroup())
        return a == b;
    Parameter left = a;
    Parameter right = b;
    left.members()->clear();
    right.members()->clear();
    return left == right;
}

// Text passes if decoding and re-encoding gives it back unchanged, that is, if it already has the
// form the encoder would write.
bool valueCompatibleWithEncodedContext(const QString& text)
{
    return vxk::encodeParsableText(vxk::decodeParsableText(text)) == text;
}

// A display text equal to the value needs no translation, so display "Red" with value "red" is a
// lookup while "red" with "red" is not. Without a display text, any nonempty value counts.
bool isChoiceLookup(const ChoiceElement& element)
{
    if (element.displayOptional())
        return *element.displayOptional() != element.value();
    return !element.value().isEmpty();
}

// One incompatible lookup rejects the whole list, while entries that are not lookups are ignored.
// An empty list, or one without lookups, gives false.
bool hasEncodingCompatibleChoiceLookups(const QList<ChoiceElement>& elements)
{
    bool anyLookup = false;
    for (const ChoiceElement& element : elements) {
        if (!isChoiceLookup(element))
            continue;
        if (!valueCompatibleWithEncodedContext(element.value()))
            return false;
        anyLookup = true;
    }
    return anyLookup;
}

// The tests are alternatives: a dropdown whose choices do not qualify can still pass through its
// literal type.
bool couldBeEncoded(const Parameter& parameter)
{
    if (parameter.holds<DropdownSettings>()) {
        const auto& choices = parameter.choiceSettings();
        if (hasEncodingCompatibleChoiceLookups(choices ? choices->choiceList() : QList<ChoiceElement>()))
            return true;
    }
    if (parameter.literalType() == Parameter::LiteralType::StringEncoded
        || parameter.literalType() == Parameter::LiteralType::StringEncodedParts)
        return true;
    if (const auto* table = parameter.settingsAs<TableSettings>(); table && table->inlineTable())
        return true;
    const auto* listbox = parameter.settingsAs<ListboxSettings>();
    return listbox && listbox->allowOrdering();
}

bool isNamedConnection(const Parameter& parameter)
{
    const auto& choices = parameter.choiceSettings();
    return choices
        && (std::holds_alternative<ChoiceSettings::DbConnectionSettings>(choices->choiceSetSettings)
            || std::holds_alternative<ChoiceSettings::WebConnectionSettings>(choices->choiceSetSettings));
}

bool isDynamicObjectIdsSelection(const Parameter& parameter)
{
    const auto& choices = parameter.choiceSettings();
    if (!choices)
        return false;
    const auto* browser = std::get_if<ChoiceSettings::DynamicObjectBrowserSettings>(&choices->choiceSetSettings);
    return browser && browser->saveObjectID();
}

// Keeps what follows the first colon of each comma-separated item: "5:roads,,7:rivers" becomes
// "roads,rivers", and "a:b:c" becomes "b:c". Items without a colon stay whole and empty ones are
// dropped.
QString parseDynamicObjectIdsSelectionValue(bool encoded, const QString& value)
{
    QStringList names;
    // Splitting comes before decoding, so a comma that appears only once an item is decoded does
    // not break it in two. Each name is encoded again before joining.
    for (const QString& part : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString item = encoded ? vxk::decodeParsableText(part) : part;
        const qsizetype colon = item.indexOf(QLatin1Char(':'));
        const QString name = colon < 0 ? item : item.mid(colon + 1);
        names.append(encoded ? vxk::encodeParsableText(name) : name);
    }
    return names.join(QLatin1Char(','));
}

Parameter createGroupProcessingGroup()
{
    GroupSettings group;
    group.set_style(GroupStyle::Checkable);
    Parameter groupBy(QStringLiteral("GROUP_BY"), ListboxSettings(), QStringLiteral("Group By"));
    ChoiceSettings attributes;
    attributes.choiceSetSettings = ChoiceSettings::AttributeSettings();
    groupBy.setChoiceSettings(attributes);
    groupBy.setLiteralType(Parameter::LiteralType::StringEncodedParts);
    groupBy.setRequired(false);
    ChoiceSettings modes;
    modes.choices = QList<ChoiceElement>{
        makeChoiceElement(QStringLiteral("END_OF_INPUT"), QStringLiteral("When All Features Received")),
        makeChoiceElement(QStringLiteral("NEW_GROUP"), QStringLiteral("When Group Changes"))};
    Parameter mode(QStringLiteral("GROUP_BY_MODE"), DropdownSettings(), QStringLiteral("Complete Groups"));
    mode.setChoiceSettings(modes);
    // The default must be one of the choice values above, not its display text.
    mode.setDefaultValue(QVariant(QStringLiteral("END_OF_INPUT")));
    group.members.emplace_back(groupBy);
    group.members.emplace_back(mode);
    // The constructor copies the group settings, so the members have to be added before this
    // point.
    return Parameter(QStringLiteral("GROUP_BY_GROUP"), group, QStringLiteral("Group Processing"));
}

Parameter createOutputAttributeNameGroup()
{
    GroupSettings group;
    group.set_style(GroupStyle::Collapsible);
    Parameter name(QStringLiteral("OUTPUT_ATTRIBUTE_NAME"), TextSettings(), QStringLiteral("Output Attribute Name"));
    name.setDefaultValue(QVariant(QStringLiteral("_result")));
    group.members.emplace_back(name);
    return Parameter(QStringLiteral("OUTPUT_ATTRIBUTES_GROUP"), group, QStringLiteral("Output Attributes"));
}

// Visits a parent before its children, in list order. Table columns are entered only with
// WithTableColumns, including those of tables nested in groups.
void walkParameters(const std::vector<ParamHolder>& parameters, const std::function<void(const Parameter&)>& visit,
                    WalkScope scope)
{
    for (const ParamHolder& holder : parameters) {
        visit(*holder);
        if (const auto* members = holder->members())
            walkParameters(*members, visit, scope);
        if (scope == WalkScope::WithTableColumns)
            if (const auto* table = holder->settingsAs<TableSettings>())
                walkParameters(table->columns, visit, scope);
    }
}

// Members are looked up after the visit, so children that the visitor adds to the current group
// are walked as well. The visitor must not add to or remove from the list that contains the
// parameter it was given, since that would invalidate the running loop.
void walkParameters(std::vector<ParamHolder>& parameters, const std::function<void(Parameter&)>& visit, WalkScope scope)
{
    for (ParamHolder& holder : parameters) {
        visit(*holder);
        if (auto* members = holder->members())
            walkParameters(*members, visit, scope);
        if (scope == WalkScope::WithTableColumns)
            if (auto* table = holder->settingsAs<TableSettings>())
                walkParameters(table->columns, visit, scope);
    }
}

} // namespace ui::param::def
