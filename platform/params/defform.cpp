/*
 * Searches and edits the parameter tree of a form by name, depth first and in display order. Each
 * helper tests a parameter before it looks at what lies beneath, so with duplicate names the first
 * in that order is the one found, located or removed. Lookup also enters table columns, while the
 * search for a containing group goes through group members.
 */
#include "defform.h"

namespace ui::param::def {

namespace {

// P is Parameter or const Parameter, so one body serves both overloads of
// findParameterDefinition(). The result points at the parameter inside the form, not at a copy,
// and null means no match.
template <typename P, typename Holders>
P* find(Holders& parameters, const QString& name)
{
    for (auto& holder : parameters) {
        if (holder->name() == name)
            return &*holder;
        if (auto* members = holder->members())
            if (P* found = find<P>(*members, name))
                return found;
        if (auto* table = holder->template settingsAs<TableSettings>())
            if (P* found = find<P>(table->columns, name))
                return found;
    }
    return nullptr;
}

// Whether the name is in the list (or below it); parent receives the group that holds it.
bool findGroup(const std::vector<ParamHolder>& parameters, const QString& name, const Parameter* group,
               const Parameter*& parent)
{
    for (const ParamHolder& holder : parameters) {
        if (holder->name() == name) {
            // At the top level group is null, so true with a null parent means found but in no
            // group.
            parent = group;
            return true;
        }
        if (const auto* members = holder->members())
            if (findGroup(*members, name, &*holder, parent))
                return true;
    }
    return false;
}

bool removeFrom(std::vector<ParamHolder>& parameters, const QString& name)
{
    for (auto it = parameters.begin(); it != parameters.end(); ++it) {
        if ((*it)->name() == name) {
            // erase() invalidates the iterator, so the function returns at once. Erasing a group
            // takes its members with it.
            parameters.erase(it);
            return true;
        }
        if (auto* members = (*it)->members())
            if (removeFrom(*members, name))
                return true;
    }
    return false;
}

} // namespace

const Parameter* Form::findParameterDefinition(const QString& name) const
{
    return find<const Parameter>(parameters_, name);
}

Parameter* Form::findParameterDefinition(const QString& name)
{
    return find<Parameter>(parameters_, name);
}

QStringList Form::parameterNames(NameFlag flag) const
{
    QStringList names;
    if (flag == NameFlag::TopLevel) {
        for (const ParamHolder& holder : parameters_)
            names.append(holder->name());
        return names;
    }
    walkParameters(parameters_, [&](const Parameter& parameter) {
        if (flag == NameFlag::ValueParameters) {
            if (parameter.isMessage())
                return;
            // A group counts as holding a value when it is checkable, is a radio parameter or has
            // a delimiter. The return ends just this callback, which has no result to stop the
            // walk with.
            if (const auto* group = parameter.settingsAs<GroupSettings>())
                if (group->style() != GroupStyle::Checkable && !group->isRadioParameter() && !group->has_delimiter())
                    return;
        }
        names.append(parameter.name());
    });
    return names;
}

const Parameter* Form::groupContaining(const QString& name) const
{
    const Parameter* parent = nullptr;
    findGroup(parameters_, name, nullptr, parent);
    return parent;
}

bool Form::removeParameter(const QString& name)
{
    return removeFrom(parameters_, name);
}

} // namespace ui::param::def
