// The definition of one parameter: name, prompt, literal type, settings kind, default value,
// required flag, conditional visibility and value, supported value types, choices.
#pragma once

#include "choicesettings.h"
#include "dynamicproperty.h"
#include "parametersettings.h"

#include <QSet>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace ui::param::def {

class Parameter {
public:
    // How the value text is kept: 0 plain; 1 parsable-text encoded; 2 a delimited list whose
    // parts are each encoded.
    enum class LiteralType { String = 0, StringEncoded = 1, StringEncodedParts = 2 };

    // Kinds of value a parameter may take besides a literal (flags).
    enum SupportedValueType : unsigned {
        Literal = 0x1,
        UserParameter = 0x2,
        NoValue = 0x4,
        NoOp = 0x8,
        AttributeValue = 0x10,
        ConditionalValue = 0x20,
        ArithmeticValue = 0x40,
        AttributeName = 0x10000,
        GeometryName = 0x20000,
        FeatureTypeName = 0x40000,
        ExpressionValue = 0x80000,
    };

    enum class DeprecatedFlag { wholeline = 1, showZipButton = 2, noEdit = 4, disabledOnly = 8, alwaysEnabled = 16,
                                forceDefs = 32, ignoreValue = 64 };

    Parameter() = default;
    Parameter(const QString& name, const ParameterSettings& settings, const QString& prompt = QString())
        : m_name(name), m_prompt(prompt), m_settings(settings) {}

    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    const QString& prompt() const { return m_prompt; }
    void setPrompt(const QString& prompt) { m_prompt = prompt; }
    bool showLabel() const { return m_showLabel; }
    void setShowLabel(bool show) { m_showLabel = show; }

    LiteralType literalType() const { return m_literalType; }
    void setLiteralType(LiteralType type) { m_literalType = type; }

    const ParameterSettings& settings() const { return m_settings; }
    ParameterSettings& settings() { return m_settings; }
    void setSettings(const ParameterSettings& settings) { m_settings = settings; }
    template <typename S>
    bool holds() const { return std::holds_alternative<S>(m_settings); }
    template <typename S>
    const S* settingsAs() const { return std::get_if<S>(&m_settings); }
    template <typename S>
    S* settingsAs() { return std::get_if<S>(&m_settings); }
    bool isGroup() const { return holds<GroupSettings>(); }
    bool isMessage() const { return holds<MessageSettings>(); }
    QString typeKey() const { return settingsTypeKey(m_settings); }

    const std::optional<QVariant>& defaultValue() const { return m_defaultValue; }
    void setDefaultValue(const std::optional<QVariant>& value) { m_defaultValue = value; }
    // The "required" flag, the optional flag that follows the default value.
    const std::optional<bool>& required() const { return m_required; }
    void setRequired(const std::optional<bool>& required) { m_required = required; }
    bool isRequired() const { return m_required.value_or(false); }

    const std::optional<DynamicProperty<ParamVisibilityState>>& visibility() const { return m_visibility; }
    void setVisibility(const std::optional<DynamicProperty<ParamVisibilityState>>& visibility) { m_visibility = visibility; }
    const std::optional<DynamicProperty<ValueOverride>>& setValueProperty() const { return m_setValue; }
    void setSetValueProperty(const std::optional<DynamicProperty<ValueOverride>>& property) { m_setValue = property; }

    const std::optional<unsigned>& supportedValueTypesOptional() const { return m_supportedValueTypes; }
    // The supported value types, by default literal values and user parameters.
    unsigned supportedValueTypes() const { return m_supportedValueTypes.value_or(Literal | UserParameter); }
    void setSupportedValueTypes(const std::optional<unsigned>& types) { m_supportedValueTypes = types; }

    const std::optional<QSet<DeprecatedFlag>>& deprecatedFlags() const { return m_deprecatedFlags; }
    void setDeprecatedFlags(const std::optional<QSet<DeprecatedFlag>>& flags) { m_deprecatedFlags = flags; }

    const std::optional<ChoiceSettings>& choiceSettings() const { return m_choiceSettings; }
    std::optional<ChoiceSettings>& choiceSettings() { return m_choiceSettings; }
    void setChoiceSettings(const std::optional<ChoiceSettings>& settings) { m_choiceSettings = settings; }
    const std::optional<ExpressionSettings>& expressionSettings() const { return m_expressionSettings; }
    void setExpressionSettings(const std::optional<ExpressionSettings>& settings) { m_expressionSettings = settings; }

    // Hidden unconditionally: a visibility property whose first value hides and no clause.
    bool isHidden() const;
    // Makes the parameter always hidden or always shown, dropping its visibility conditions
    // when clearConditions is set (otherwise only the first value changes).
    void setHiddenState(bool hidden, bool clearConditions);
    // The visibility state a user sees when no condition applies.
    ParamVisibilityState getUserFacingVisibilityRadioState() const;
    static ParamVisibilityState getUserFacingVisibilityRadioState(const std::optional<DynamicProperty<ParamVisibilityState>>& visibility);

    // Group members (empty for non-groups).
    std::vector<ParamHolder>* members();
    const std::vector<ParamHolder>* members() const;

    // Removes the conditions that refer to a parameter (visibility and setValue clauses).
    void removeDependenciesOnParameter(const QString& name);

    // Same definition in every field.
    bool isEquivalent(const Parameter& other) const { return *this == other; }
    bool operator==(const Parameter& other) const = default;

private:
    QString m_name;
    QString m_prompt;
    bool m_showLabel = true;
    LiteralType m_literalType = LiteralType::String;
    ParameterSettings m_settings = TextSettings();
    std::optional<QVariant> m_defaultValue;
    std::optional<bool> m_required;
    std::optional<DynamicProperty<ParamVisibilityState>> m_visibility;
    std::optional<DynamicProperty<ValueOverride>> m_setValue;
    std::optional<unsigned> m_supportedValueTypes;
    std::optional<QSet<DeprecatedFlag>> m_deprecatedFlags;
    std::optional<ChoiceSettings> m_choiceSettings;
    std::optional<ExpressionSettings> m_expressionSettings;
};

// Removes the visibility and setValue properties of a parameter.
void clearDynamicProperties(Parameter& parameter);
// Equal when every field but the members of groups is equal.
bool equalsExcludingGroupChildren(const Parameter& a, const Parameter& b);
// Whether a parameter's value may be held in parsable-text encoding.
bool couldBeEncoded(const Parameter& parameter);
// Whether a parameter names a connection (database or web connection choice set).
bool isNamedConnection(const Parameter& parameter);
// Whether a parameter stores the ids of objects picked in a dynamic object browser.
bool isDynamicObjectIdsSelection(const Parameter& parameter);

// The group-processing group and the output-attribute-name group that transformer definitions
// offer ready-made.
Parameter createGroupProcessingGroup();
Parameter createOutputAttributeNameGroup();

// What a walk visits: the form's parameters (groups and their members), or also the columns of
// table parameters, each right after its table, so that a walk reaches every definition that
// Form::findParameterDefinition finds.
enum class WalkScope { FormParameters = 0, WithTableColumns = 1 };
// Visits a parameter list depth first, a group before its members.
void walkParameters(const std::vector<ParamHolder>& parameters, const std::function<void(const Parameter&)>& visit,
                    WalkScope scope = WalkScope::FormParameters);
void walkParameters(std::vector<ParamHolder>& parameters, const std::function<void(Parameter&)>& visit,
                    WalkScope scope = WalkScope::FormParameters);

inline size_t qHash(Parameter::DeprecatedFlag flag, size_t seed = 0) noexcept { return ::qHash(int(flag), seed); }

} // namespace ui::param::def
