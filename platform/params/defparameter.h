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
#include <memory>
#include <optional>

namespace ui::param::def {

// An optional member kept out of line: while absent it costs a pointer instead of the value's size (the
// large rarely set parts of a definition, in forms of many thousand parameters). Copies are deep.
template <typename T>
class OutOfLineOptional
{
public:
    OutOfLineOptional() = default;
    OutOfLineOptional(const OutOfLineOptional& other) : box_(copyOf(other)) { }
    OutOfLineOptional(OutOfLineOptional&&) noexcept = default;
    OutOfLineOptional& operator=(const OutOfLineOptional& other)
    {
        if (this != &other)
            box_ = copyOf(other);
        return *this;
    }
    OutOfLineOptional& operator=(OutOfLineOptional&&) noexcept = default;
    OutOfLineOptional& operator=(const std::optional<T>& value)
    {
        if (!value)
            box_.reset();
        else if (box_)
            *box_ = value;
        else
            box_ = std::make_unique<std::optional<T>>(value);
        return *this;
    }

    const std::optional<T>& get() const
    {
        static const std::optional<T> none;
        return box_ ? *box_ : none;
    }
    // For changing it in place (it may then be left absent).
    std::optional<T>& edit()
    {
        if (!box_)
            box_ = std::make_unique<std::optional<T>>();
        return *box_;
    }
    bool operator==(const OutOfLineOptional& other) const { return get() == other.get(); }

private:
    static std::unique_ptr<std::optional<T>> copyOf(const OutOfLineOptional& other)
    {
        return other.box_ && *other.box_ ? std::make_unique<std::optional<T>>(*other.box_) : nullptr;
    }

    std::unique_ptr<std::optional<T>> box_;
};

class Parameter
{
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

    enum class DeprecatedFlag {
        wholeline = 1,
        showZipButton = 2,
        noEdit = 4,
        disabledOnly = 8,
        alwaysEnabled = 16,
        forceDefs = 32,
        ignoreValue = 64
    };

    // Copying, moving, destroying and comparing a definition touch every settings kind; they are
    // defined in the source file so that users of this header do not each instantiate them.
    Parameter();
    Parameter(const QString& name, const ParameterSettings& settings, const QString& prompt = QString());
    Parameter(const Parameter& other);
    Parameter(Parameter&& other) noexcept;
    Parameter& operator=(const Parameter& other);
    Parameter& operator=(Parameter&& other) noexcept;
    ~Parameter();

    const QString& name() const { return name_; }
    void setName(const QString& name) { name_ = name; }
    const QString& prompt() const { return prompt_; }
    void setPrompt(const QString& prompt) { prompt_ = prompt; }
    bool showLabel() const { return showLabel_; }
    void setShowLabel(bool show) { showLabel_ = show; }

    LiteralType literalType() const { return literalType_; }
    void setLiteralType(LiteralType type) { literalType_ = type; }

    const ParameterSettings& settings() const { return settings_; }
    ParameterSettings& settings() { return settings_; }
    void setSettings(const ParameterSettings& settings);
    template <typename S>
    bool holds() const
    {
        return std::holds_alternative<S>(settings_);
    }
    template <typename S>
    const S* settingsAs() const
    {
        return std::get_if<S>(&settings_);
    }
    template <typename S>
    S* settingsAs()
    {
        return std::get_if<S>(&settings_);
    }
    bool isGroup() const { return holds<GroupSettings>(); }
    bool isMessage() const { return holds<MessageSettings>(); }
    QString typeKey() const { return settingsTypeKey(settings_); }

    const std::optional<QVariant>& defaultValue() const { return defaultValue_; }
    void setDefaultValue(const std::optional<QVariant>& value);
    // The "required" flag, the optional flag that follows the default value.
    // Whether inserting a transformer makes this parameter a user parameter of the workspace, which
    // the transformer's value then refers to. Absent: no.
    const std::optional<bool>& publishOnInsert() const { return publishOnInsert_; }
    void setPublishOnInsert(const std::optional<bool>& publish) { publishOnInsert_ = publish; }

    const std::optional<bool>& required() const { return required_; }
    void setRequired(const std::optional<bool>& required) { required_ = required; }
    bool isRequired() const { return required_.value_or(false); }

    const std::optional<DynamicProperty<ParamVisibilityState>>& visibility() const { return visibility_; }
    void setVisibility(const std::optional<DynamicProperty<ParamVisibilityState>>& visibility);
    const std::optional<DynamicProperty<ValueOverride>>& setValueProperty() const { return setValue_.get(); }
    void setSetValueProperty(const std::optional<DynamicProperty<ValueOverride>>& property);

    const std::optional<unsigned>& supportedValueTypesOptional() const { return supportedValueTypes_; }
    // The supported value types, by default literal values and user parameters.
    unsigned supportedValueTypes() const { return supportedValueTypes_.value_or(Literal | UserParameter); }
    void setSupportedValueTypes(const std::optional<unsigned>& types) { supportedValueTypes_ = types; }

    const std::optional<QSet<DeprecatedFlag>>& deprecatedFlags() const { return deprecatedFlags_; }
    void setDeprecatedFlags(const std::optional<QSet<DeprecatedFlag>>& flags);

    const std::optional<ChoiceSettings>& choiceSettings() const { return choiceSettings_.get(); }
    std::optional<ChoiceSettings>& choiceSettings() { return choiceSettings_.edit(); }
    void setChoiceSettings(const std::optional<ChoiceSettings>& settings);
    const std::optional<ExpressionSettings>& expressionSettings() const { return expressionSettings_; }
    void setExpressionSettings(const std::optional<ExpressionSettings>& settings);

    // Hidden unconditionally: a visibility property whose first value hides and no clause.
    bool isHidden() const;
    // Makes the parameter always hidden or always shown, dropping its visibility conditions
    // when clearConditions is set (otherwise only the first value changes).
    void setHiddenState(bool hidden, bool clearConditions);
    // The visibility state a user sees when no condition applies.
    ParamVisibilityState getUserFacingVisibilityRadioState() const;
    static ParamVisibilityState
    getUserFacingVisibilityRadioState(const std::optional<DynamicProperty<ParamVisibilityState>>& visibility);

    // Group members (empty for non-groups).
    std::vector<ParamHolder>* members();
    const std::vector<ParamHolder>* members() const;

    // Removes the conditions that refer to a parameter (visibility and setValue clauses).
    void removeDependenciesOnParameter(const QString& name);

    // Same definition in every field.
    bool isEquivalent(const Parameter& other) const;
    bool operator==(const Parameter& other) const;

private:
    QString name_;
    QString prompt_;
    bool showLabel_ = true;
    LiteralType literalType_ = LiteralType::String;
    ParameterSettings settings_ = TextSettings();
    std::optional<QVariant> defaultValue_;
    std::optional<bool> required_;
    std::optional<bool> publishOnInsert_;
    std::optional<DynamicProperty<ParamVisibilityState>> visibility_;
    OutOfLineOptional<DynamicProperty<ValueOverride>> setValue_;
    std::optional<unsigned> supportedValueTypes_;
    std::optional<QSet<DeprecatedFlag>> deprecatedFlags_;
    OutOfLineOptional<ChoiceSettings> choiceSettings_;
    std::optional<ExpressionSettings> expressionSettings_;
};

// Removes the visibility and setValue properties of a parameter.
void clearDynamicProperties(Parameter& parameter);
// Equal when every field but the members of groups is equal.
bool equalsExcludingGroupChildren(const Parameter& a, const Parameter& b);
// Whether a parameter's value may be held in parsable-text encoding: a drop-down whose choices are
// lookups with encoding-safe values, a literal type that encodes (1 or 2), an inline table, or a list
// box that may be ordered.
bool couldBeEncoded(const Parameter& parameter);
// Whether the choices hold at least one lookup and every lookup's value survives decoding and
// encoding again; the first that does not makes it false.
bool hasEncodingCompatibleChoiceLookups(const QList<ChoiceElement>& elements);
// A choice whose display text differs from its value (without a display text: a non-empty value).
bool isChoiceLookup(const ChoiceElement& element);
// Whether the text, decoded from parsable text and encoded again, is the same text.
bool valueCompatibleWithEncodedContext(const QString& text);
// Whether a parameter names a connection (database or web connection choice set).
bool isNamedConnection(const Parameter& parameter);
// Whether a parameter stores the ids of objects picked in a dynamic object browser.
bool isDynamicObjectIdsSelection(const Parameter& parameter);
// The names of a dynamic-object-ids selection's value, as a form shows them: the value is a list of
// items separated by commas, each "<object id>:<name>" (an item without ':' is a name already); the
// answer lists the names, separated by commas. `encoded`: the value is parsable text (each item
// encoded), and so is the answer.
QString parseDynamicObjectIdsSelectionValue(bool encoded, const QString& value);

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

inline size_t qHash(Parameter::DeprecatedFlag flag, size_t seed = 0) noexcept
{
    return ::qHash(int(flag), seed);
}

} // namespace ui::param::def
