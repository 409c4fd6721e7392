/*
 * Holds one parameter's text value and GUI type, and works on a definition that it points to but
 * does not own. Value changes go out through the parameter's own signal and then through the form.
 * Visibility, enabling and group membership are asked from the form at each call rather than
 * stored, and annotations builds on them to judge the value. isValueValid in turn rests on
 * annotations.
 */
#include "modelparameter.h"

#include "formbuilder.h"
#include "iuicontext.h"
#include "modelform.h"

#include "uicore/parsabletext.h"
#include "uicore/textutil.h"

#include <algorithm>

namespace ui::param::model {

using namespace ui::param::def;

// The QObject parent stays null because the form holds its parameters through unique_ptr. The
// definition is still null here; bind() must supply it before definition() or anything built on it
// is called.
Parameter::Parameter(const QString& name, const guitype::Type& type, Form* form)
    : QObject(nullptr),
      form_(form),
      name_(name),
      type_(type)
{ }

const def::Parameter& Parameter::definition() const
{
    Q_ASSERT(definition_);
    return *definition_;
}

// The GUI type takes the new configuration in either case. With updateChoices a definition is
// rebuilt from that type, and only its choices, checkbox or range settings are carried over, so
// the prompt, default and name stay. configChanged is emitted even when the configuration is the
// same as before.
void Parameter::setConfigString(const QString& config, bool updateChoices)
{
    type_.setConfig(config);
    if (updateChoices && definition_) {
        const def::Parameter rebuilt = guitype::FormBuilder::parameterFromType(type_);
        if (rebuilt.choiceSettings()) {
            // Works on a copy of the current choice settings so that only the list is replaced and
            // the other settings survive.
            std::optional<ChoiceSettings> choices = definition_->choiceSettings();
            if (!choices)
                choices = ChoiceSettings();
            choices->choices = rebuilt.choiceSettings()->choices;
            definition_->setChoiceSettings(choices);
        }
        // Settings are taken over only when the definition already holds the same kind, so a
        // configuration cannot turn the parameter into another kind.
        if (const auto* checkbox = rebuilt.settingsAs<CheckboxSettings>())
            if (definition_->holds<CheckboxSettings>())
                definition_->setSettings(*checkbox);
        if (const auto* range = rebuilt.settingsAs<RangeSettings>())
            if (definition_->holds<RangeSettings>())
                definition_->setSettings(*range);
    }
    emit configChanged(name_);
}

// Forces the old name onto the copy, because the form finds parameters by name. The rebuild comes
// last, when the GUI type and the bound definition have both been updated.
void Parameter::updateDefinition(const def::Parameter& definition)
{
    def::Parameter copy = definition;
    copy.setName(name_);
    if (definition_ && definition_->isGroup() && copy.isGroup() && copy.members()->empty())
        *copy.members() = *definition_->members(); // a definition without members keeps the group's
    guitype::Type type = guitype::FormBuilder::typeFromParameter(copy);
    // The old type stays only when it has no name and the parameter's name is a generated group
    // name.
    if (!type_.getName().isEmpty() || !guitype::FormBuilder::isGeneratedGroupName(name_))
        type_ = type;
    if (definition_)
        *definition_ = copy;
    if (form_)
        form_->rebuild();
}

// Stores the text without judging it; annotations does that on demand. The early return keeps an
// unchanged value from notifying, which also ends a loop between listeners that write the same
// value back.
void Parameter::setValue(const QString& value)
{
    if (value == value_)
        return;
    value_ = value;
    emit valueChanged(name_, value_);
    if (form_)
        form_->notifyValueChanged(name_, value_);
}

void Parameter::setDisplayValue(const QString& value, ValueTypes type)
{
    // Recorded before the value so that listeners to valueChanged already see the new kind. If the
    // text is unchanged, the kind still changes but no signal is sent.
    valueType_ = type;
    setValue(value);
}

// An absent default and an empty one both come back as an empty string.
QString Parameter::defaultValue() const
{
    const auto& value = definition().defaultValue();
    return value ? value->toString() : QString();
}

bool Parameter::isSetToDefaultValue() const
{
    return QVariant(value()) == definition().defaultValue().value_or(QVariant());
}

QString Parameter::displayValue() const
{
    // The first choice with a matching value wins; a value outside the list is shown as it stands.
    for (const ChoiceElement& choice : choices())
        if (choice.value() == value_)
            return choice.display();
    return value_;
}

QString Parameter::caption() const
{
    return definition().prompt();
}

QString Parameter::captionNoColon() const
{
    // Trimmed before and after the colon is cut, and only one colon goes: " Size : " becomes "Size
    // :", then "Size ", then "Size".
    QString caption = definition().prompt().trimmed();
    if (caption.endsWith(QLatin1Char(':')))
        caption.chop(1);
    return caption.trimmed();
}

bool Parameter::optional() const
{
    return !definition().isRequired();
}

bool Parameter::literalOnly() const
{
    return !(definition().supportedValueTypes() & def::Parameter::UserParameter);
}

bool Parameter::holdsValue() const
{
    const def::Parameter& d = definition();
    if (d.isMessage())
        return false;
    // A group has a value only when it can be checked or acts as a radio parameter; other groups
    // merely hold members.
    if (const auto* group = d.settingsAs<GroupSettings>())
        return group->style() == GroupStyle::Checkable || group->isRadioParameter();
    return true;
}

// Direct members only: a nested group gives its own name, not those of its members.
QStringList Parameter::memberNames() const
{
    QStringList names;
    if (const auto* members = definition().members())
        for (const ParamHolder& member : *members)
            names.append(member->name());
    return names;
}

Parameter* Parameter::group() const
{
    if (!form_)
        return nullptr;
    return form_->parameterByName(form_->groupOf_.value(name_));
}

QList<ChoiceElement> Parameter::choices() const
{
    const auto& settings = definition().choiceSettings();
    return settings ? settings->choiceList() : QList<ChoiceElement>();
}

// Without a form there are no conditions to evaluate, so the parameter counts as visible.
ParamVisibilityState Parameter::visibilityState() const
{
    return form_ ? form_->evaluateVisibility(*this) : ParamVisibilityState::Visible;
}

bool Parameter::isVisible() const
{
    if (!isShownState(visibilityState()))
        return false;
    // Recurses upwards, so one group that is not shown hides everything nested below it.
    const Parameter* parent = group();
    return !parent || parent->isVisible();
}

bool Parameter::isEnabled() const
{
    // Stricter than isVisible: a state can count as shown and still not be Visible, which leaves
    // the parameter on display but disabled.
    if (visibilityState() != ParamVisibilityState::Visible)
        return false;
    return !form_ || form_->enabledByGroups(*this);
}

// Hidden states are looked for first, on the parameter and on each enclosing group, because a
// hidden parameter also fails isEnabled and would otherwise be reported as inactive.
bool Parameter::isInactive() const
{
    // A parameter hidden outright keeps its value; one switched off by a condition or an
    // unchecked group does not count.
    for (const Parameter* p = this; p; p = p->group())
        if (p->visibilityState() == ParamVisibilityState::Hidden)
            return false;
    return !isEnabled();
}

// Judges the current value in stages: parameters without a value or disabled ones get no remarks,
// then empty text and references are settled early, then the settings kind decides the check, and
// the form's context comes last.
QList<Annotation> Parameter::annotations() const
{
    QList<Annotation> result;
    if (!holdsValue() || !isEnabled())
        return result;
    const def::Parameter& d = definition();
    const QString text = value_;
    // Empty text is an error only for a required parameter that is not a group. Either way it
    // returns here, so the context is not asked about empty values.
    if (text.isEmpty()) {
        if (d.isRequired() && !d.isGroup())
            result.append({Annotation::Kind::Error, QStringLiteral("A value is required")});
        return result;
    }
    if (text.startsWith(QLatin1String("$(")))
        return result; // a reference: its value is known at run time
    // Both conditions are needed: where the parameter takes no attribute or arithmetic values,
    // text with an @ is still checked as a literal, so a number field reports it as not a number.
    const bool computed = (d.supportedValueTypes() & (def::Parameter::AttributeValue | def::Parameter::ArithmeticValue))
                          && text.contains(QLatin1Char('@'));
    if (computed) {
        // A value computed for each feature (@Value(name), @Evaluate(...)) where the parameter takes one is
        // no literal to judge here; the context may judge it below.
    } else if (const auto* number = d.settingsAs<NumberSettings>()) {
        bool ok = false;
        const double v = text.toDouble(&ok);
        if (!ok) {
            result.append({Annotation::Kind::Error, QStringLiteral("'%1' is not a number").arg(text)});
        } else {
            if (number->integerMultipleOf() && v != double(qint64(v)))
                result.append({Annotation::Kind::Error, QStringLiteral("'%1' is not an integer").arg(text)});
            // An exclusive bound rejects the bound itself: with minimum 0, the text "0" passes
            // when inclusive and fails when exclusive.
            if (number->has_minimum()
                && (v < number->minimum() || (number->minimumExclusive() && v == number->minimum())))
                result.append({Annotation::Kind::Error, QStringLiteral("'%1' is below the minimum").arg(text)});
            if (number->has_maximum()
                && (v > number->maximum() || (number->maximumExclusive() && v == number->maximum())))
                result.append({Annotation::Kind::Error, QStringLiteral("'%1' is above the maximum").arg(text)});
        }
    } else if (const auto* range = d.settingsAs<RangeSettings>()) {
        bool ok = false;
        const double v = text.toDouble(&ok);
        // Both ends belong to the range.
        if (!ok || v < range->minimum() || v > range->maximum())
            result.append(
                {Annotation::Kind::Error,
                 QStringLiteral("'%1' is outside %2 to %3").arg(text).arg(range->minimum()).arg(range->maximum())});
    } else if (const auto* dropdown = d.settingsAs<DropdownSettings>()) {
        const auto& settings = d.choiceSettings();
        // Only a fixed, user-defined list can be checked. An unlisted value gives a warning, not
        // an error, so it still counts as valid and still reaches the context.
        if (!dropdown->editable() && settings && settings->isUserDefined() && settings->choices) {
            bool found = false;
            for (const ChoiceElement& choice : *settings->choices)
                found = found || choice.value() == text;
            if (!found)
                result.append(
                    {Annotation::Kind::Warning, QStringLiteral("Value '%1' is not one of the choices").arg(text)});
        }
    } else if (const auto* checkbox = d.settingsAs<CheckboxSettings>()) {
        if (text != checkbox->checkedValue() && text != checkbox->uncheckedValue())
            result.append({Annotation::Kind::Error,
                           QStringLiteral("'%1' is neither '%2' nor '%3'")
                               .arg(text, checkbox->checkedValue(), checkbox->uncheckedValue())});
    }
    // What the place the form is shown for finds wrong with the value (the engine's refusals).
    const bool error = std::any_of(result.cbegin(), result.cend(),
                                   [](const Annotation& a) { return a.kind == Annotation::Kind::Error; });
    // The context is asked only when no error was found above. It gets the values of the whole
    // form, with switched-off parameters keeping their real values, so it can judge this one in
    // relation to others.
    if (!error && form_)
        if (const def::IUIContext* context = form_->context(); context && context->judgesValues()) {
            const QString problem = context->valueProblem(name_, form_->toDict(true));
            if (!problem.isEmpty())
                result.append({Annotation::Kind::Error, problem});
        }
    return result;
}

// Warnings do not count. A disabled parameter has no annotations and is therefore valid whatever
// its text. Each call runs the checks again, including the context's.
bool Parameter::isValueValid() const
{
    for (const Annotation& annotation : annotations())
        if (annotation.kind == Annotation::Kind::Error)
            return false;
    return true;
}

// The two sources can differ: after setConfigString without updateChoices, the stored type has the
// new configuration while the definition keeps its old choices.
QString Parameter::toGuiLine(bool fromDefinition) const
{
    if (fromDefinition)
        return guitype::FormBuilder::typeFromParameter(definition()).getAsString();
    return type_.getAsString();
}

QString Parameter::getValueAsDisplayString(const QString& value, bool decode)
{
    return decode ? ui::core::zyvParsableTextDecode(value) : value;
}

} // namespace ui::param::model

#include "moc_modelparameter.cpp"
