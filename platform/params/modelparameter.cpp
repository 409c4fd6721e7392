#include "modelparameter.h"

#include "formbuilder.h"
#include "modelform.h"

#include "uicore/parsabletext.h"
#include "uicore/textutil.h"

namespace ui::param::model {

using namespace ui::param::def;

Parameter::Parameter(const QString& name, const guitype::Type& type, Form* form)
    : QObject(nullptr), m_form(form), m_name(name), m_type(type)
{
}

const def::Parameter& Parameter::definition() const
{
    Q_ASSERT(m_definition);
    return *m_definition;
}

void Parameter::setConfigString(const QString& config, bool updateChoices)
{
    m_type.setConfig(config);
    if (updateChoices && m_definition) {
        const def::Parameter rebuilt = guitype::FormBuilder::parameterFromType(m_type);
        if (rebuilt.choiceSettings()) {
            std::optional<ChoiceSettings> choices = m_definition->choiceSettings();
            if (!choices)
                choices = ChoiceSettings();
            choices->choices = rebuilt.choiceSettings()->choices;
            m_definition->setChoiceSettings(choices);
        }
        if (const auto* checkbox = rebuilt.settingsAs<CheckboxSettings>())
            if (m_definition->holds<CheckboxSettings>())
                m_definition->setSettings(*checkbox);
        if (const auto* range = rebuilt.settingsAs<RangeSettings>())
            if (m_definition->holds<RangeSettings>())
                m_definition->setSettings(*range);
    }
    emit configChanged(m_name);
}

void Parameter::updateDefinition(const def::Parameter& definition)
{
    def::Parameter copy = definition;
    copy.setName(m_name);
    if (m_definition && m_definition->isGroup() && copy.isGroup() && copy.members()->empty())
        *copy.members() = *m_definition->members(); // a definition without members keeps the group's
    guitype::Type type = guitype::FormBuilder::typeFromParameter(copy);
    if (!m_type.getName().isEmpty() || !guitype::FormBuilder::isGeneratedGroupName(m_name))
        m_type = type;
    if (m_definition)
        *m_definition = copy;
    if (m_form)
        m_form->rebuild();
}

void Parameter::setValue(const QString& value)
{
    if (value == m_value)
        return;
    m_value = value;
    emit valueChanged(m_name, m_value);
    if (m_form)
        m_form->notifyValueChanged(m_name, m_value);
}

void Parameter::setDisplayValue(const QString& value, ValueTypes type)
{
    m_valueType = type;
    setValue(value);
}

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
    for (const ChoiceElement& choice : choices())
        if (choice.value() == m_value)
            return choice.display();
    return m_value;
}

QString Parameter::caption() const { return definition().prompt(); }

QString Parameter::captionNoColon() const
{
    QString caption = definition().prompt().trimmed();
    if (caption.endsWith(QLatin1Char(':')))
        caption.chop(1);
    return caption.trimmed();
}

bool Parameter::optional() const { return !definition().isRequired(); }

bool Parameter::literalOnly() const { return !(definition().supportedValueTypes() & def::Parameter::UserParameter); }

bool Parameter::holdsValue() const
{
    const def::Parameter& d = definition();
    if (d.isMessage())
        return false;
    if (const auto* group = d.settingsAs<GroupSettings>())
        return group->style() == GroupStyle::Checkable || group->isRadioParameter();
    return true;
}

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
    if (!m_form)
        return nullptr;
    return m_form->parameterByName(m_form->m_groupOf.value(m_name));
}

QList<ChoiceElement> Parameter::choices() const
{
    const auto& settings = definition().choiceSettings();
    return settings ? settings->choiceList() : QList<ChoiceElement>();
}

ParamVisibilityState Parameter::visibilityState() const
{
    return m_form ? m_form->evaluateVisibility(*this) : ParamVisibilityState::Visible;
}

bool Parameter::isVisible() const
{
    if (!isShownState(visibilityState()))
        return false;
    const Parameter* parent = group();
    return !parent || parent->isVisible();
}

bool Parameter::isEnabled() const
{
    if (visibilityState() != ParamVisibilityState::Visible)
        return false;
    return !m_form || m_form->enabledByGroups(*this);
}

bool Parameter::isInactive() const
{
    // A parameter hidden outright keeps its value; one switched off by a condition or an
    // unchecked group does not count.
    for (const Parameter* p = this; p; p = p->group())
        if (p->visibilityState() == ParamVisibilityState::Hidden)
            return false;
    return !isEnabled();
}

QList<Annotation> Parameter::annotations() const
{
    QList<Annotation> result;
    if (!holdsValue() || !isEnabled())
        return result;
    const def::Parameter& d = definition();
    const QString text = m_value;
    if (text.isEmpty()) {
        if (d.isRequired() && !d.isGroup())
            result.append({Annotation::Kind::Error, QStringLiteral("A value is required")});
        return result;
    }
    if (text.startsWith(QLatin1String("$(")))
        return result; // a reference: its value is known at run time
    if (const auto* number = d.settingsAs<NumberSettings>()) {
        bool ok = false;
        const double v = text.toDouble(&ok);
        if (!ok) {
            result.append({Annotation::Kind::Error, QStringLiteral("'%1' is not a number").arg(text)});
        } else {
            if (number->integerMultipleOf() && v != double(qint64(v)))
                result.append({Annotation::Kind::Error, QStringLiteral("'%1' is not an integer").arg(text)});
            if (number->has_minimum() && (v < number->minimum() || (number->minimumExclusive() && v == number->minimum())))
                result.append({Annotation::Kind::Error, QStringLiteral("'%1' is below the minimum").arg(text)});
            if (number->has_maximum() && (v > number->maximum() || (number->maximumExclusive() && v == number->maximum())))
                result.append({Annotation::Kind::Error, QStringLiteral("'%1' is above the maximum").arg(text)});
        }
    } else if (const auto* range = d.settingsAs<RangeSettings>()) {
        bool ok = false;
        const double v = text.toDouble(&ok);
        if (!ok || v < range->minimum() || v > range->maximum())
            result.append({Annotation::Kind::Error, QStringLiteral("'%1' is outside %2 to %3").arg(text).arg(range->minimum()).arg(range->maximum())});
    } else if (const auto* dropdown = d.settingsAs<DropdownSettings>()) {
        const auto& settings = d.choiceSettings();
        if (!dropdown->editable() && settings && settings->isUserDefined() && settings->choices) {
            bool found = false;
            for (const ChoiceElement& choice : *settings->choices)
                found = found || choice.value() == text;
            if (!found)
                result.append({Annotation::Kind::Warning, QStringLiteral("Value '%1' is not one of the choices").arg(text)});
        }
    } else if (const auto* checkbox = d.settingsAs<CheckboxSettings>()) {
        if (text != checkbox->checkedValue() && text != checkbox->uncheckedValue())
            result.append({Annotation::Kind::Error, QStringLiteral("'%1' is neither '%2' nor '%3'").arg(text, checkbox->checkedValue(), checkbox->uncheckedValue())});
    }
    return result;
}

bool Parameter::isValueValid() const
{
    for (const Annotation& annotation : annotations())
        if (annotation.kind == Annotation::Kind::Error)
            return false;
    return true;
}

QString Parameter::toGuiLine(bool fromDefinition) const
{
    if (fromDefinition)
        return guitype::FormBuilder::typeFromParameter(definition()).getAsString();
    return m_type.getAsString();
}

QString Parameter::getValueAsDisplayString(const QString& value, bool decode)
{
    return decode ? ui::core::zyvParsableTextDecode(value) : value;
}

} // namespace ui::param::model
