/*
 * Keeps a tree of parameter definitions and, beside it, one live model parameter per name that
 * carries the current value. rebuild() flattens the tree into an ordered list, a lookup by name
 * and a map from member to group, and the queries below read those three. Edits to the structure
 * therefore change the definitions first and call rebuild() before they emit formChanged().
 * Visibility is computed on request by evaluating a definition's conditions against the other
 * parameters' values. Value changes pass through notifyValueChanged(), which a batch update
 * collapses into a single formChanged().
 */
#include "modelform.h"

#include "modeltooltip.h"

#include "uicore/displaytext.h"
#include "uicore/textutil.h"

#include <map>
#include <optional>

namespace ui::param::model {

using namespace ui::param::def;

// Stands in for the value of an inactive parameter in toDict() and toStringList(), unless the
// caller asks to keep inactive values.
const QString Form::kInactiveValue = QStringLiteral("_ZYV_INACTIVE_");

// Answers the conditions' questions from the form's parameters: a value that names another
// parameter ("$(NAME)") is known only at run time.
class Form::Environment : public ParameterState
{
public:
    // Holds a reference, so it must not outlive the form; evaluateVisibility() creates one for the
    // length of a single evaluation.
    explicit Environment(const Form& form) : form_(form) { }
    ui::condexpr::ParameterValue value(const ui::condexpr::Reference<vxk::Encoding::Utf16>& reference,
                                       int) const override
    {
        // An unknown name is reported as missing rather than as an empty text, so a condition can
        // tell the two apart.
        const Parameter* p = form_.byName_.value(fromConditionText(reference.name));
        if (!p)
            return ui::condexpr::ReferenceMissing{};
        const QString value = p->value();
        // The mark counts wherever it stands: "out/$(NAME).txt" is a run-time value just as
        // "$(NAME)" is, while "out/a.txt" is handed over as text.
        if (value.contains(QLatin1String("$(")))
            return ui::condexpr::RuntimeValue{};
        return toConditionText(value);
    }
    bool isEnabled(const ui::condexpr::Reference<vxk::Encoding::Utf16>& reference) const override
    {
        // A name the form does not hold counts as not enabled.
        const Parameter* p = form_.byName_.value(fromConditionText(reference.name));
        return p && p->isEnabled();
    }

private:
    const Form& form_;
};

Form::Form(QObject* parent) : QObject(parent) { }

// Lines that cannot be read do not stop construction; their errors are kept for readErrors().
// types_ has to be filled before rebuild(), which looks there for the type each line was written
// with.
Form::Form(const QStringList& lines, const IUIContext* context, QObject* parent) : QObject(parent), context_(context)
{
    guitype::FormBuilder builder;
    builder.add(lines);
    definition_ = builder.buildForm(false);
    types_ = builder.types();
    readErrors_ = builder.errors();
    rebuild();
}

// No lines were read here, so types_ stays empty and rebuild() derives each type from its
// definition.
Form::Form(const def::Form& definition, const IUIContext* context, QObject* parent)
    : QObject(parent),
      definition_(definition),
      context_(context)
{
    rebuild();
}

Form::~Form() = default;

QStringList Form::readErrors() const
{
    QStringList errors;
    for (const auto& error : readErrors_)
        errors.append(error.toString());
    return errors;
}

// Reuses the existing parameter objects by name, so values and pointers held elsewhere survive a
// change of structure. Objects whose name has gone from the tree are destroyed when this returns,
// and pointers to them become invalid.
void Form::rebuild()
{
    std::map<QString, std::unique_ptr<Parameter>> previous;
    for (auto& parameter : parameters_)
        previous.emplace(parameter->name(), std::move(parameter));
    parameters_.clear();
    byName_.clear();
    groupOf_.clear();

    // Walks depth first, a group before its members. With A, a group G holding B, and then C, the
    // order is A, G, B, C, and groupOf_ holds just B under G. The group passed down is the direct
    // one, not the outermost.
    std::function<void(std::vector<ParamHolder>&, const QString&)> visit = [&](std::vector<ParamHolder>& list,
                                                                               const QString& group) {
        for (ParamHolder& holder : list) {
            def::Parameter& definition = *holder;
            const QString name = definition.name();
            // The first occurrence in walking order wins; a later one is skipped together with its
            // members.
            if (byName_.contains(name))
                continue; // a name can stand only once in a form
            std::unique_ptr<Parameter> parameter;
            if (auto it = previous.find(name); it != previous.end()) {
                parameter = std::move(it->second);
                previous.erase(it);
            } else {
                const guitype::Type type =
                    types_.contains(name) ? types_.value(name) : guitype::FormBuilder::typeFromParameter(definition);
                parameter = std::make_unique<Parameter>(name, type, this);
                // A new parameter starts from its default, or from an empty text without one. A
                // reused parameter skips this branch and so keeps its value.
                parameter->value_ = definition.defaultValue() ? definition.defaultValue()->toString() : QString();
            }
            // Reused parameters are bound again too, since an edit of the tree may have moved or
            // replaced their definition.
            parameter->bind(&definition);
            if (!group.isEmpty())
                groupOf_.insert(name, group);
            // Must come before the move into parameters_, which leaves this pointer null.
            byName_.insert(name, parameter.get());
            parameters_.push_back(std::move(parameter));
            if (auto* members = definition.members())
                visit(*members, name);
        }
    };
    visit(definition_.parameters(), QString());
}

void Form::notifyValueChanged(const QString& name, const QString& value)
{
    // Inside a batch the name and value are dropped; the flag alone remembers that
    // endBatchUpdate() has something to announce.
    if (batchDepth_ > 0) {
        batchChanged_ = true;
        return;
    }
    emit parameterValueChanged(name, value);
}

ParamVisibilityState Form::evaluateVisibility(const Parameter& parameter) const
{
    const auto& visibility = parameter.definition().visibility();
    if (!visibility)
        return ParamVisibilityState::Visible;
    // If A's condition leads to B and B's leads back to A, the second request for A gets its first
    // state instead of recursing without end. The name is removed after evaluation so that the
    // next request computes afresh.
    if (evaluating_.contains(parameter.name()))
        return visibility->first(); // a condition that reaches back to itself
    evaluating_.insert(parameter.name());
    const ParamVisibilityState state = visibility->evaluate(Environment(*this));
    evaluating_.remove(parameter.name());
    return state;
}

// A disabled group disables its members whatever its style. Otherwise a radio group enables just
// the member its value names: with value "B", member B is enabled and C is not. A checkable group
// enables its members while its value reads as true, and other groups do not restrict them.
bool Form::enabledByGroups(const Parameter& parameter) const
{
    const Parameter* group = parameter.group();
    if (!group)
        return true;
    if (!group->isEnabled())
        return false;
    const auto* settings = group->definition().settingsAs<GroupSettings>();
    if (!settings)
        return true;
    if (settings->isRadioParameter())
        return group->value() == parameter.name();
    if (settings->style() == GroupStyle::Checkable)
        return ui::core::stringToBoolean(group->value());
    return true;
}

Parameter* Form::parameterByName(const QString& name, bool includeCreated) const
{
    Q_UNUSED(includeCreated); // created user parameters have no model parameter of their own
    // Gives null for an unknown name.
    return byName_.value(name);
}

// The form keeps ownership; a pointer stays valid until its parameter is removed or the form is
// destroyed.
QList<Parameter*> Form::parameters() const
{
    QList<Parameter*> result;
    for (const auto& parameter : parameters_)
        result.append(parameter.get());
    return result;
}

QStringList Form::parameterNames() const
{
    QStringList names;
    for (const auto& parameter : parameters_)
        names.append(parameter->name());
    return names;
}

// Generators passed in tips take precedence over the default one and stay the caller's. Parameters
// that are hidden, hold no value or have an empty value text get no row, and with neither text nor
// rows the result is empty.
QString Form::toolTip(const QString& text, const QHash<QString, ToolTip*>& tips) const
{
    QString rows;
    for (const auto& parameter : parameters_) {
        if (!parameter->holdsValue() || !parameter->isVisible() || parameter->definition().isHidden())
            continue;
        // Owns a generator made here for one pass of the loop, while tip may also point to one of
        // the caller's.
        std::unique_ptr<ToolTip> own;
        ToolTip* tip = tips.value(parameter->name());
        if (!tip) {
            own = ToolTip::createTooltipGenerator(parameter.get());
            tip = own.get();
        }
        if (tip->valueText().isEmpty())
            continue;
        // Both arguments go into one arg() call, so a "%2" inside a caption is not taken for a
        // placeholder. The caption is escaped, whereas html() already delivers markup.
        rows += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>")
                    .arg(ui::core::makePrompt(parameter->captionNoColon().isEmpty() ? parameter->name()
                                                                                     : parameter->captionNoColon())
                             .toHtmlEscaped(),
                         tip->html(QString(), QString()));
    }
    QString result;
    if (!text.isEmpty())
        result = text.toHtmlEscaped();
    if (!rows.isEmpty()) {
        if (!result.isEmpty())
            result += QStringLiteral("<br>");
        result += QStringLiteral("<table>") + rows + QStringLiteral("</table>");
    }
    return result;
}

QStringList Form::rootParameterNames() const
{
    return definition_.parameterNames(def::Form::NameFlag::TopLevel);
}

// Groups do not count: a form showing nothing but group frames has no visible parameters.
bool Form::hasVisibleParameters() const
{
    for (const auto& parameter : parameters_)
        if (parameter->isVisible() && !parameter->isGroup())
            return true;
    return false;
}

QHash<QString, QString> Form::toDict(bool keepInactive) const
{
    QHash<QString, QString> values;
    for (const auto& parameter : parameters_)
        if (parameter->holdsValue())
            values.insert(parameter->name(),
                          !keepInactive && parameter->isInactive() ? kInactiveValue : parameter->value());
    return values;
}

// A flat list of name, value, name, value in form order, which the hash of toDict() does not keep.
// A=1 followed by an inactive B gives "A", "1", "B" and the inactive marker.
QStringList Form::toStringList(bool keepInactive) const
{
    QStringList list;
    for (const auto& parameter : parameters_) {
        if (!parameter->holdsValue())
            continue;
        list.append(parameter->name());
        list.append(!keepInactive && parameter->isInactive() ? kInactiveValue : parameter->value());
    }
    return list;
}

// Names the form does not know are skipped. The batch turns many changes into at most one
// formChanged(), sent when the outermost batch ends.
void Form::setValues(const QHash<QString, QString>& values)
{
    beginBatchUpdate();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (Parameter* parameter = byName_.value(it.key()))
            parameter->setValue(it.value());
    endBatchUpdate();
}

void Form::setDefaultMacroValue(const QString& macro, const QString& value, bool replace)
{
    // Without replace, a value already stored for the macro stays.
    if (replace || !defaultMacros_.contains(macro))
        defaultMacros_.insert(macro, value);
}

void Form::setDefaultValue(const QString& name, const QString& value)
{
    Parameter* parameter = byName_.value(name);
    if (!parameter)
        return;
    // The old default and the comparison must be taken before the definition changes. With default
    // "5" and value "5", a new default "8" moves the value to "8"; a value of "6" stays.
    const QString old = parameter->defaultValue();
    const bool followed = parameter->value() == old;
    parameter->definition_->setDefaultValue(QVariant(value));
    if (followed)
        parameter->setValue(value);
}

// Refuses an empty name, a name already in use, and a group that is unknown or cannot have
// members; the definitions are then unchanged.
bool Form::insertParameter(const QString& group, int position, const def::Parameter& parameter, bool notify)
{
    if (parameter.name().isEmpty() || byName_.contains(parameter.name()))
        return false;
    std::vector<ParamHolder>* list = &definition_.parameters();
    if (!group.isEmpty()) {
        def::Parameter* holder = definition_.findParameterDefinition(group);
        if (!holder || !holder->members())
            return false;
        list = holder->members();
    }
    // A position out of range means the end: in a list of three, both -1 and 9 become 3.
    if (position < 0 || position > int(list->size()))
        position = int(list->size());
    list->insert(list->begin() + position, ParamHolder(parameter));
    // Drops any type remembered under this name from lines read earlier, so rebuild() derives it
    // from the new definition.
    types_.remove(parameter.name());
    rebuild();
    if (notify)
        emit formChanged();
    return true;
}

// The parameter object is destroyed by rebuild(), before formChanged() is emitted, so listeners
// must not use an old pointer to it.
bool Form::removeParameter(const QString& name)
{
    if (!byName_.contains(name) || !definition_.removeParameter(name))
        return false;
    types_.remove(name);
    rebuild();
    emit formChanged();
    return true;
}

// On failure both outputs are left untouched. On success an empty group means the top level, and
// an empty preceding name means the parameter comes first in its list.
bool Form::parameterGroupLocation(const QString& name, QString& group, QString& preceding) const
{
    if (!byName_.contains(name))
        return false;
    group = groupOf_.value(name);
    const std::vector<ParamHolder>* list = &definition_.parameters();
    // The group name comes from groupOf_, which rebuild() fills from definitions that have
    // members; this is why the map must match the tree here.
    if (!group.isEmpty())
        list = definition_.findParameterDefinition(group)->members();
    preceding.clear();
    for (const ParamHolder& holder : *list) {
        if (holder->name() == name)
            break;
        preceding = holder->name();
    }
    return true;
}

QString Form::groupContainingParameter(const QString& name) const
{
    // Empty both for a top-level parameter and for an unknown name.
    return groupOf_.value(name);
}

void Form::beginBatchUpdate()
{
    // Batches nest: after two begins, the first end takes the depth from 2 to 1 and stays silent,
    // and the second reaches 0 and may emit.
    ++batchDepth_;
}

void Form::endBatchUpdate()
{
    // An end without a begin is ignored, which keeps the depth from going below zero.
    if (batchDepth_ == 0)
        return;
    if (--batchDepth_ == 0 && batchChanged_) {
        // Cleared before emitting, so a batch started by a listener begins with a clean flag.
        batchChanged_ = false;
        emit formChanged();
    }
}

// The context passed in takes precedence over the form's own; without either, the choices stay as
// they are.
void Form::updateUserParametersOrAttributesFromQuery(const IUIContext* context)
{
    const IUIContext* source = context ? context : context_;
    if (!source)
        return;
    // Attributes that the data caches upstream hold beyond those the inputs expose, asked once.
    std::optional<QStringList> cachedAttributes;
    for (const auto& parameter : parameters_) {
        def::Parameter& definition = *parameter->definition_;
        if (!std::as_const(definition).choiceSettings())
            continue; // asked without changing: a definition without choices stays without them
        auto& settings = definition.choiceSettings();
        QStringList names;
        if (std::holds_alternative<ChoiceSettings::AttributeSettings>(settings->choiceSetSettings)) {
            names = source->getAttributeList();
            // Asked when the first attribute choice is met, and not at all without one. The
            // optional tells "not asked yet" from "asked, and none found".
            if (!cachedAttributes) {
                cachedAttributes.emplace();
                for (const QList<QString>& kind : source->unexposedAttributes())
                    for (const QString& name : kind)
                        if (!cachedAttributes->contains(name))
                            cachedAttributes->append(name);
            }
            for (const QString& name : std::as_const(*cachedAttributes))
                if (!names.contains(name))
                    names.append(name);
        } else if (definition.name().contains(QLatin1String("USER_PARAMETER")) && source->getUserParameters()) {
            names = source->getUserParameters()->parameterNames(def::Form::NameFlag::ValueParameters);
        } else {
            continue;
        }
        QList<ChoiceElement> choices;
        for (const QString& name : names)
            choices.append(makeChoiceElement(name));
        // Replaces the whole choice list, so an empty answer empties it. The parameter's current
        // value is not touched here.
        settings->choices = choices;
        emit parameter->configChanged(parameter->name());
    }
}

QSet<QString> Form::secretParameterNames() const
{
    QSet<QString> names;
    for (const auto& parameter : parameters_)
        if (parameter->definition().holds<PasswordSettings>())
            names.insert(parameter->name());
    return names;
}

bool Form::isValid() const
{
    // A parameter that is not visible cannot make the form invalid, whatever its value.
    for (const auto& parameter : parameters_)
        if (parameter->isVisible() && !parameter->isValueValid())
            return false;
    return true;
}

// The first line is the command with its path, then comes one line per active parameter: with an
// indent of two blanks, WIDTH=10 gives "  --WIDTH 10". Inactive parameters are left out rather
// than written with the marker.
QStringList Form::commandLinesForForm(const Form& form, const QString& excluded, const QString& path,
                                      const QSet<QString>& masked, const QString& indent, bool quote)
{
    auto word = [&](const QString& text) { return quote ? ui::core::quotifyString(text, false, true) : text; };
    QStringList lines{QStringLiteral("zyv ") + word(path)};
    // A secret never shows in clear, whoever asks for the lines: they are logged, shown and copied.
    const QSet<QString> secrets = form.secretParameterNames() + masked;
    for (const auto& parameter : form.parameters_) {
        if (!parameter->holdsValue() || parameter->name() == excluded || parameter->isInactive())
            continue;
        // The mask has a fixed length, so it reveals neither the length of the value nor whether
        // it is empty.
        const QString value = secrets.contains(parameter->name()) ? QStringLiteral("********") : parameter->value();
        lines.append(indent + QStringLiteral("--") + parameter->name() + QLatin1Char(' ') + word(value));
    }
    return lines;
}

} // namespace ui::param::model

#include "moc_modelform.cpp"
