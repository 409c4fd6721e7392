// One parameter of a generated form: its definition, the GUI type it was read from, its current
// value as text, and what the form's conditions make of it (shown, enabled, annotations).
#pragma once

#include "defparameter.h"
#include "guitype.h"

#include <QFlags>
#include <QObject>
#include <QString>

namespace ui::param::model {

class Form;

// A remark the form makes about a parameter's value.
struct Annotation
{
    enum class Kind { Error, Warning, Information };
    Kind kind = Kind::Error;
    QString text;
    bool operator==(const Annotation&) const = default;
};

class Parameter : public QObject
{
    Q_OBJECT
public:
    // What kind of value the parameter holds (flags of setDisplayValue).
    enum ValueType {
        Literal = 0x1,
        UserParameterReference = 0x2,
        AttributeValue = 0x4,
        Expression = 0x8,
        Arithmetic = 0x10,
        Conditional = 0x20,
    };
    Q_DECLARE_FLAGS(ValueTypes, ValueType)

    Parameter(const QString& name, const ui::param::def::guitype::Type& type, Form* form);

    const QString& name() const { return name_; }
    // The GUI type word ("CHOICE", "TEXT_ENCODED", …) and the configuration token.
    QString type() const { return type_.getType(); }
    const ui::param::def::guitype::Type& guiType() const { return type_; }
    QString configString() const { return type_.getConfig(); }
    // Replaces the configuration; with updateChoices the definition's choices follow it.
    void setConfigString(const QString& config, bool updateChoices);

    const ui::param::def::Parameter& definition() const;
    // Replaces the definition (the name stays); the GUI type follows it.
    void updateDefinition(const ui::param::def::Parameter& definition);

    QString value() const { return value_; }
    void setValue(const QString& value);
    // Sets the value and records what kind of value it is.
    void setDisplayValue(const QString& value, ValueTypes type);
    ValueTypes valueType() const { return valueType_; }
    // The definition's default value as text (empty without one).
    QString defaultValue() const;
    // Whether the value equals the definition's default (or is empty when there is none).
    bool isSetToDefaultValue() const;
    // The display text of the value: the choice's text for a choice value, else the value.
    QString displayValue() const;

    // The prompt, and the prompt without a trailing colon.
    QString caption() const;
    QString captionNoColon() const;
    bool optional() const;
    // Only literal values: no user-parameter reference.
    bool literalOnly() const;
    bool isGroup() const { return definition().isGroup(); }
    bool isMessage() const { return definition().isMessage(); }
    // Whether the parameter holds a value of its own (not a message or a plain group).
    bool holdsValue() const;
    QStringList memberNames() const;
    // The group holding this parameter, or null at the top level.
    Parameter* group() const;

    QList<ui::param::def::ChoiceElement> choices() const;

    // State under the form's conditions.
    ui::param::def::ParamVisibilityState visibilityState() const;
    bool isVisible() const;
    bool isEnabled() const;
    // Shown greyed out or switched off by another parameter: its value takes no part.
    bool isInactive() const;
    QList<Annotation> annotations() const;
    bool isValueValid() const;

    // The line that defines this parameter: the GUI line it was read from with its current
    // configuration (fromDefinition false), or one written from the definition (true).
    QString toGuiLine(bool fromDefinition) const;

    // A value as it is shown: decoded from parsable text when asked.
    static QString getValueAsDisplayString(const QString& value, bool decode);

    Form* form() const { return form_; }

signals:
    void valueChanged(const QString& name, const QString& value);
    void configChanged(const QString& name);

private:
    friend class Form;
    void bind(ui::param::def::Parameter* definition) { definition_ = definition; }

    Form* form_ = nullptr;
    QString name_;
    ui::param::def::guitype::Type type_;
    ui::param::def::Parameter* definition_ = nullptr;
    QString value_;
    ValueTypes valueType_ = Literal;
};

} // namespace ui::param::model

Q_DECLARE_OPERATORS_FOR_FLAGS(ui::param::model::Parameter::ValueTypes)
