/*
 * Works out which parameter conditions a move or a deletion would upset, and asks the user before
 * going on. Conditions mention parameters by name, so each check gathers the names that travel
 * with the affected parameters, group members included, and compares them with the names
 * conditions mention. The result maps a dependent parameter to what it depends on, which is the
 * form the two prompts take. Single-step moves are worked out apart from this, from the order of
 * the siblings alone.
 */
#include "prompter/qzyvparameterdependencies.h"

#include "params/condition.h"
#include "params/defform.h"
#include "params/defparameter.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "widgets/qzyvmessagebox.h"

#include <QAction>
#include <QPushButton>
#include <QSet>

#include <algorithm>

namespace {

using ui::param::def::Parameter;

// The parameter and, for a group, every member at any depth.
QSet<QString> dependencyNamesWithin(const Parameter& parameter)
{
    QSet<QString> names{parameter.name()};
    if (const auto* members = parameter.members())
        ui::param::def::walkParameters(*members, [&names](const Parameter& p) { names.insert(p.name()); });
    return names;
}

QString dependencyList(const QHash<QString, QList<QString>>& dependents)
{
    QStringList keys = dependents.keys();
    // QHash gives its keys in no defined order; sorting keeps the message the same from one run to
    // the next.
    std::sort(keys.begin(), keys.end());
    QStringList lines;
    for (const QString& key : std::as_const(keys))
        lines.append(QObject::tr("%1 (depends on %2)").arg(key, dependents.value(key).join(QStringLiteral(", "))));
    return lines.join(QLatin1Char('\n'));
}

bool dependencyPrompt(const QString& text, const QHash<QString, QList<QString>>& dependents, QWidget* parent,
                      QAction* manageAction)
{
    if (dependents.isEmpty())
        return true;
    QZYVMessageBox box(QMessageBox::Warning, QObject::tr("Parameter Conditions"), text,
                       QMessageBox::Yes | QMessageBox::No, 0, parent);
    box.setInformativeText(dependencyList(dependents));
    // Pressing Enter must not confirm the risky choice.
    box.setDefaultButton(QMessageBox::No);
    QPushButton* manage = nullptr;
    // Without an action, manage stays null and the box has just Yes and No. The ampersands removed
    // are menu mnemonics; text() returns a copy, so the action keeps its own.
    if (manageAction)
        manage = box.addButton(manageAction->text().remove(QLatin1Char('&')), QMessageBox::ActionRole);
    const int answer = box.exec();
    // A custom button has no standard button value to compare with the result of exec(), so it is
    // recognised by its pointer. Answering false stops the pending operation while the user works
    // on the conditions.
    if (manage && box.clickedButton() == manage) {
        manageAction->trigger();
        return false;
    }
    return answer == QMessageBox::Yes;
}

} // namespace

QList<QString> conditionReferences(const Parameter& parameter)
{
    QList<QString> names;
    auto add = [&names](const QList<ui::param::def::Dependency>& dependencies) {
        for (const ui::param::def::Dependency& d : dependencies) {
            // Converted before the duplicate check, so two mentions that convert to the same name
            // count once, and so that callers can compare the result with Parameter::name().
            const QString name = ui::param::def::fromConditionText(d.name);
            if (!names.contains(name))
                names.append(name);
        }
    };
    if (parameter.visibility())
        add(parameter.visibility()->dependencies());
    if (parameter.setValueProperty())
        add(parameter.setValueProperty()->dependencies());
    return names;
}

bool getMoveLocation(const ui::param::model::Form& form, const QString& name, bool up, QString& group,
                     QString& position)
{
    if (!form.parameterByName(name))
        return false;
    // An empty holder means the parameter sits at the top level. If a holder is named but not
    // found, siblings stays empty, indexOf gives -1 and the move is refused below.
    const QString holder = form.groupContainingParameter(name);
    QStringList siblings;
    if (holder.isEmpty())
        siblings = form.rootParameterNames();
    else if (const ui::param::model::Parameter* g = form.parameterByName(holder))
        siblings = g->memberNames();
    const int at = int(siblings.indexOf(name));
    const int to = up ? at - 1 : at + 1;
    if (at < 0 || to < 0 || to >= siblings.size())
        return false;
    // Moving first makes the entry before `to` the right predecessor in both directions. With A,
    // B, C: C up gives A, C, B and position A; A down gives B, A, C and position B; B up gives B,
    // A, C and an empty position.
    siblings.move(at, to);
    group = holder;
    position = to > 0 ? siblings.at(to - 1) : QString();
    return true;
}

QHash<QString, QList<QString>> dependentParametersForMoving(const ui::param::def::Form& form,
                                                            const QList<QString>& names, const QString& group)
{
    QHash<QString, QList<QString>> result;
    if (group.isEmpty())
        return result; // the top level holds no conditions of its own
    // The target group and the groups around it, innermost first.
    QList<const Parameter*> around;
    // Climbs from the target to the outermost group. An unknown target leaves the list empty, and
    // with it the result.
    for (const Parameter* g = form.findParameterDefinition(group); g; g = form.groupContaining(g->name()))
        around.append(g);
    for (const QString& name : names) {
        const Parameter* moved = form.findParameterDefinition(name);
        // Unknown names are skipped, and so is a group that would be moved into itself.
        if (!moved || moved->name() == group)
            continue;
        const QSet<QString> within = dependencyNamesWithin(*moved);
        // First direction: a surrounding group refers to something being moved. If G's visibility
        // mentions X, moving X into G gives G: [X]. The within test must come first, because
        // result[] inserts a missing key and an empty entry would be enough to raise the prompt.
        for (const Parameter* g : std::as_const(around))
            for (const QString& reference : conditionReferences(*g))
                if (within.contains(reference) && !result[g->name()].contains(reference))
                    result[g->name()].append(reference);
        // Second direction: the moved parameter refers to a surrounding group. If X's condition
        // mentions G, moving X into G gives X: [G].
        for (const QString& reference : conditionReferences(*moved))
            for (const Parameter* g : std::as_const(around))
                if (g->name() == reference && !result[name].contains(reference))
                    result[name].append(reference);
    }
    return result;
}

QHash<QString, QList<QString>> dependentParametersForDeleting(const ui::param::def::Form& form,
                                                              const QList<QString>& names)
{
    // Collected in full before the walk, so that a parameter deleted together with what it depends
    // on is not reported. If B depends on A, deleting A gives B: [A], while deleting both gives
    // nothing.
    QSet<QString> going;
    for (const QString& name : names)
        if (const Parameter* p = form.findParameterDefinition(name))
            going.unite(dependencyNamesWithin(*p));
    QHash<QString, QList<QString>> result;
    ui::param::def::walkParameters(form.parameters(), [&](const Parameter& p) {
        if (going.contains(p.name()))
            return;
        // conditionReferences already gives each name once, so no duplicate check is needed here.
        for (const QString& reference : conditionReferences(p))
            if (going.contains(reference))
                result[p.name()].append(reference);
    });
    return result;
}

bool promptForMoveDependentParameters(const QHash<QString, QList<QString>>& dependents, QWidget* parent,
                                      QAction* manageAction)
{
    return dependencyPrompt(QObject::tr("Moving the parameters breaks the conditions of other parameters. "
                                        "Move them anyway?"),
                            dependents, parent, manageAction);
}

bool promptForDeleteDependentParameters(const QHash<QString, QList<QString>>& dependents, QWidget* parent,
                                        QAction* manageAction)
{
    return dependencyPrompt(QObject::tr("Other parameters have conditions on the parameters to delete. "
                                        "Delete them anyway?"),
                            dependents, parent, manageAction);
}
