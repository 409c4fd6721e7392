// Whether parameters of a form may move or go without breaking the conditions of others, how one
// parameter moves a step up or down, and the prompts that tell the user what would break. A
// condition (visibility, value set) refers to other parameters by name; the user parameter lists, the
// user parameter manager and the navigator's commands ask here before they move or delete.
#pragma once

#include <QHash>
#include <QList>
#include <QString>

class QAction;
class QWidget;

namespace ui::param::def {
class Form;
class Parameter;
} // namespace ui::param::def
namespace ui::param::model {
class Form;
}

// The names a parameter's conditions refer to (each once, in order of first mention).
QList<QString> conditionReferences(const ui::param::def::Parameter& parameter);

// Whether `name` can move one step up or down among its siblings; when it can, the group it stays in
// and the parameter it then follows (empty: first), as the manager's moveParameter takes them.
bool getMoveLocation(const ui::param::model::Form& form, const QString& name, bool up, QString& group,
                     QString& position);

// The parameters whose conditions moving `names` into `group` would break, each with the parameters
// it depends on: a group cannot depend on a parameter inside it, so moving a parameter into a group
// whose conditions (or those of a group around it) refer to the parameter, or moving a parameter
// whose conditions refer to the target group, conflicts. Empty when nothing is in the way.
QHash<QString, QList<QString>> dependentParametersForMoving(const ui::param::def::Form& form,
                                                            const QList<QString>& names, const QString& group);
// The parameters that stay and whose conditions refer to one of `names` (or to a member of a named
// group), each with those it refers to. Empty when nothing is in the way.
QHash<QString, QList<QString>> dependentParametersForDeleting(const ui::param::def::Form& form,
                                                              const QList<QString>& names);

// Tell the user which conditions would break and ask whether to go on; `manageAction` is offered as a
// way to sort the conditions out first (choosing it opens it and answers false). True without asking
// when `dependents` is empty.
bool promptForMoveDependentParameters(const QHash<QString, QList<QString>>& dependents, QWidget* parent,
                                      QAction* manageAction);
bool promptForDeleteDependentParameters(const QHash<QString, QList<QString>>& dependents, QWidget* parent,
                                        QAction* manageAction);
