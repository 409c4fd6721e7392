/*
 * Edits the parameter definitions of a form by way of a list and a live preview, both rebuilt from
 * form_ after a change. An edit first takes state(), then alters form_, then calls pushChange,
 * which refreshes both widgets and gives the before and after states to the callback's operation
 * stack; restore puts such a state back. Parameters are addressed by name throughout, so names
 * have to be unique across the whole form, group members included. Beside the form the controller
 * tracks how loaded parameters were renamed and which deployment parameters were added.
 */
#include "qzyvguibuildercontroller.h"

#include "server/qzyvservermanager.h"

#include "qzyvguibuildercallback.h"
#include "qzyvguibuilderformchange.h"
#include "qzyvguibuildervalidator.h"
#include "qzyvquerydialog.h"
#include "qzyvqueryview.h"
#include "qzyvuserparamdefinitiondlg.h"

#include <params/defjson.h>
#include <params/formbuilder.h>
#include <params/guitype.h>
#include <params/modelform.h>
#include <params/userparametermime.h>
#include <uicore/qzyvapplicationoperationstack.h>
#include <widgets/qzyvinteraction.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

using ui::param::def::ParamHolder;
using ui::param::def::Parameter;
using Holders = std::vector<ParamHolder>;

// The list holding the named parameter (the form's or a group's) and its place there.
std::pair<Holders*, int> builderFind(Holders& list, const QString& name)
{
    // Searches depth first, and the first match wins. The pointer and index returned hold just
    // until that list is changed, so callers look the parameter up again after an insertion or
    // removal.
    for (int i = 0; i < int(list.size()); ++i) {
        if (list[i]->name() == name)
            return {&list, i};
        if (Holders* members = list[i]->members())
            if (auto found = builderFind(*members, name); found.first)
                return found;
    }
    return {nullptr, -1};
}

// Visits the parameters depth first with their depth (0: top level).
void builderWalk(const Holders& list, int depth, const std::function<void(const Parameter&, int)>& visit)
{
    // A group is visited before its members, an order that refreshList relies on for its
    // indentation and folding.
    for (const ParamHolder& holder : list) {
        visit(*holder, depth);
        if (const Holders* members = holder->members())
            builderWalk(*members, depth + 1, visit);
    }
}

// The first character is required and cannot be a digit: "A_1" passes, "1A" and an empty name do
// not.
bool builderValidName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern.match(name).hasMatch();
}

} // namespace

// The callback is an abstract class held by reference, so it must outlive the controller.
// Controller, preview and list are all children of the given parent widget.
QZYVGuiBuilderController::QZYVGuiBuilderController(const ui::param::def::IUIContext& context,
                                                   QZYVGuiBuilderCallback& callback, QWidget& parent)
    : QObject(&parent),
      context_(context),
      callback_(callback)
{
    preview_ = new QWidget(&parent);
    preview_->setObjectName(QStringLiteral("ParameterPreview"));
    previewLayout_ = new QVBoxLayout(preview_);
    previewLayout_->setContentsMargins(0, 0, 0, 0);
    configuration_ = new QListWidget(&parent);
    configuration_->setObjectName(QStringLiteral("ParameterConfiguration"));
    configuration_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // refreshList clears and refills the list, which would fire this for half-built selections;
    // refreshing_ holds the signals back until it emits them once itself.
    connect(configuration_, &QListWidget::itemSelectionChanged, this, [this] {
        if (refreshing_)
            return;
        emit selectionChanged();
        emit primarySelectionChanged(primarySelection(), Selection());
    });
    // The name comes from the item's data because its text is indented by depth.
    connect(configuration_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        editParameterDefinition(item->data(Qt::UserRole).toString());
    });
    validator_ = new QZYVGuiBuilderValidator(*this);
    // Starting with an empty form gives the preview and the list valid contents; it has to come
    // after both widgets and the layout exist, since the refreshes use them.
    setForm(ui::param::def::Form(), QString());
}

QZYVGuiBuilderController::~QZYVGuiBuilderController() = default;

// Starts afresh with another form: renames, added deployment parameters and folding of the
// previous one are dropped. Nothing goes on the operation stack from here.
void QZYVGuiBuilderController::setForm(const ui::param::def::Form& form, const QString& text)
{
    form_ = form;
    note_ = text;
    renameMap_.clear();
    origins_.clear();
    addedDeploymentParams_.clear();
    addedDeploymentValues_.clear();
    collapsed_.clear();
    // origins_ maps the current name of a parameter to the name it had when the form was loaded.
    // At this point both are the same; parameters added later get no entry.
    for (const QString& name : form_.parameterNames())
        origins_.insert(name, name);
    refreshPreview();
    refreshList({});
    emit parametersChanged();
}

void QZYVGuiBuilderController::refreshPreview()
{
    // takeAt hands over the layout item but not the widget it shows, so both are deleted, the
    // widget first because the item is needed to reach it.
    while (QLayoutItem* item = previewLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (!note_.isEmpty())
        previewLayout_->addWidget(new QLabel(note_, preview_));
    // The view gets a new model form made from the definitions, so values typed into the former
    // preview are not carried over.
    view_ = new QZYVQueryView(new ui::param::model::Form(form_, &context_, nullptr), preview_);
    previewLayout_->addWidget(view_, 1);
}

void QZYVGuiBuilderController::refreshList(const QStringList& selection)
{
    refreshing_ = true;
    configuration_->clear();
    QStringList hiddenUnder; // collapsed groups whose members are being listed
    builderWalk(form_.parameters(), 0, [&](const Parameter& parameter, int depth) {
        // An item at depth d lies inside d groups, so longer entries belong to groups already
        // left. With group G holding M and then a top-level N, the list is [G] at M and is cut to
        // empty at N.
        while (hiddenUnder.size() > depth)
            hiddenUnder.removeLast();
        // Filled before it joins the list: each change of an item in the list is announced to its view.
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + parameter.name());
        item->setData(Qt::UserRole, parameter.name());
        configuration_->addItem(item);
        bool hidden = false;
        // One collapsed ancestor at any level is enough to hide the row. Hidden rows stay in the
        // list and can still be selected.
        for (const QString& group : std::as_const(hiddenUnder))
            hidden = hidden || collapsed_.contains(group);
        item->setHidden(hidden);
        if (parameter.isGroup())
            hiddenUnder.append(parameter.name());
        if (selection.contains(parameter.name())) {
            item->setSelected(true);
            // The first name of the selection becomes the current item and thereby the primary
            // selection. The Current flag moves only the current index, so the other selected rows
            // stay selected.
            if (parameter.name() == selection.first())
                configuration_->setCurrentItem(item, QItemSelectionModel::Current);
        }
    });
    refreshing_ = false;
    emit selectionChanged();
    emit primarySelectionChanged(primarySelection(), Selection());
}

void QZYVGuiBuilderController::setTransformerName(const QString& name)
{
    transformerName_ = name;
}

void QZYVGuiBuilderController::deselectAll()
{
    configuration_->clearSelection();
}

QString QZYVGuiBuilderController::selectedParameter() const
{
    // Takes the order of the selection model, which need not be the order of the rows;
    // selectedParameters and primarySelection are the ones that go by row or current item.
    const QList<QListWidgetItem*> items = configuration_->selectedItems();
    return items.isEmpty() ? QString() : items.first()->data(Qt::UserRole).toString();
}

void QZYVGuiBuilderController::selectParameter(const QString& name)
{
    // Clearing first means that an unknown name leaves nothing selected. A match also becomes the
    // current item, hence the primary selection.
    configuration_->clearSelection();
    for (int row = 0; row < configuration_->count(); ++row) {
        QListWidgetItem* item = configuration_->item(row);
        if (item->data(Qt::UserRole).toString() == name) {
            configuration_->setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
            return;
        }
    }
}

QStringList QZYVGuiBuilderController::selectedParameters() const
{
    QStringList names;
    // Going through the rows gives form order whatever order the user clicked in, and a group
    // comes before its own members. Moving, copying and deleting build on that.
    for (int row = 0; row < configuration_->count(); ++row)
        if (configuration_->item(row)->isSelected())
            names.append(configuration_->item(row)->data(Qt::UserRole).toString());
    return names;
}

QString QZYVGuiBuilderController::primarySelection() const
{
    const QStringList selected = selectedParameters();
    if (selected.isEmpty())
        return QString();
    QListWidgetItem* current = configuration_->currentItem();
    // The current item can be unselected, for instance after it was toggled off with the keyboard
    // or mouse; then the topmost selected row stands in.
    if (current && current->isSelected())
        return current->data(Qt::UserRole).toString();
    return selected.first();
}

QSet<QString> QZYVGuiBuilderController::formNames() const
{
    const QStringList names = form_.parameterNames();
    return QSet<QString>(names.cbegin(), names.cend());
}

QString QZYVGuiBuilderController::uniqueName(const QString& base, const QSet<QString>& taken) const
{
    QString stem = base.isEmpty() ? QStringLiteral("NEW_PARAMETER") : base;
    if (!taken.contains(stem))
        return stem;
    // Counting starts at 2: with NEW_PARAMETER and NEW_PARAMETER_2 taken the result is
    // NEW_PARAMETER_3. The caller must add the result to its set before it asks for another name.
    for (int n = 2;; ++n) {
        const QString candidate = QStringLiteral("%1_%2").arg(stem).arg(n);
        if (!taken.contains(candidate))
            return candidate;
    }
}

// The selection is read from the list widget, so the list must already match form_ when this is
// called. Folding is left out and is therefore not undone.
QZYVGuiBuilderController::State QZYVGuiBuilderController::state() const
{
    return State{form_, renameMap_, origins_, addedDeploymentParams_, addedDeploymentValues_, selectedParameters()};
}

// Rebuilds the widgets without pushChange, so that putting a state back adds no step of its own to
// the operation stack.
void QZYVGuiBuilderController::restore(const State& state)
{
    form_ = state.form;
    renameMap_ = state.renameMap;
    origins_ = state.origins;
    addedDeploymentParams_ = state.addedDeploymentParams;
    addedDeploymentValues_ = state.addedDeploymentValues;
    refreshPreview();
    refreshList(state.selection);
    emit parametersChanged();
}

// Expects form_ to be changed already and before to be taken ahead of that change. The list is
// refreshed first because state() reads the new selection from it. Without a stack the change
// still applies, but no step is recorded.
void QZYVGuiBuilderController::pushChange(const State& before, const QStringList& selection)
{
    refreshPreview();
    refreshList(selection);
    State after = state();
    if (QZYVApplicationOperationStack* stack = callback_.operationStack())
        stack->doOperation(std::make_unique<QZYVGuiBuilderFormChange>(*this, before, std::move(after)));
    emit parametersChanged();
}

int QZYVGuiBuilderController::allowedSelectionMoves() const
{
    const QStringList selected = selectedParameters();
    if (selected.isEmpty())
        return 0;
    // builderFind works on a mutable list; the cast serves the lookup alone, nothing is altered
    // here.
    auto& form = const_cast<ui::param::def::Form&>(form_);
    const auto [list, first] = builderFind(form.parameters(), selected.first());
    if (!list)
        return 0;
    // A selection spread over different lists, such as a top-level parameter and a group member,
    // cannot be moved as one.
    for (const QString& name : selected)
        if (builderFind(form.parameters(), name).first != list)
            return 0;
    const QSet<QString> chosen(selected.cbegin(), selected.cend());
    int moves = 0;
    bool unselectedSeen = false;
    // A move up is possible once an unselected parameter stands before a selected one; the second
    // loop asks the same from the end. In A, B, C with A and B selected, this loop finds nothing
    // and the second allows down and bottom.
    for (const ParamHolder& holder : *list) {
        if (!chosen.contains(holder->name()))
            unselectedSeen = true;
        else if (unselectedSeen)
            moves |= QZYVApplicationOperation::MoveUp | QZYVApplicationOperation::MoveTop;
    }
    unselectedSeen = false;
    for (auto it = list->crbegin(); it != list->crend(); ++it) {
        if (!chosen.contains((*it)->name()))
            unselectedSeen = true;
        else if (unselectedSeen)
            moves |= QZYVApplicationOperation::MoveDown | QZYVApplicationOperation::MoveBottom;
    }
    return moves;
}

void QZYVGuiBuilderController::onMoveSelectedParameters(int moveType)
{
    // A non-zero answer also proves that the selection is not empty and shares one list, which the
    // dereference of builderFind below depends on.
    if (!(allowedSelectionMoves() & moveType))
        return;
    const State before = state();
    const QStringList selected = selectedParameters();
    const QSet<QString> chosen(selected.cbegin(), selected.cend());
    Holders& list = *builderFind(form_.parameters(), selected.first()).first;
    auto isChosen = [&](const ParamHolder& h) { return chosen.contains(h->name()); };
    switch (moveType) {
    case QZYVApplicationOperation::MoveUp:
        // Going upwards through the indices moves a block by one place and keeps its order: A, B,
        // C with B and C selected becomes B, A, C and then B, C, A. A selected parameter already
        // at the top stays put.
        for (int i = 1; i < int(list.size()); ++i)
            if (isChosen(list[i]) && !isChosen(list[i - 1]))
                std::swap(list[i], list[i - 1]);
        break;
    case QZYVApplicationOperation::MoveDown:
        // The mirror image has to run from the end; in ascending order the same parameter would be
        // carried along with each step to the bottom.
        for (int i = int(list.size()) - 2; i >= 0; --i)
            if (isChosen(list[i]) && !isChosen(list[i + 1]))
                std::swap(list[i], list[i + 1]);
        break;
    case QZYVApplicationOperation::MoveTop:
        // The stable partition keeps the relative order among the selected parameters and among
        // the others.
        std::stable_partition(list.begin(), list.end(), isChosen);
        break;
    case QZYVApplicationOperation::MoveBottom:
        std::stable_partition(list.begin(), list.end(), [&](const ParamHolder& h) { return !isChosen(h); });
        break;
    default:
        return;
    }
    pushChange(before, selected);
}

// Adds a copy to form_ and returns the name it really got. It records nothing: the caller takes
// the state before and calls pushChange after, so several placements can form one step.
QString QZYVGuiBuilderController::placeParameter(const Parameter& parameter, const QString& after)
{
    Parameter added = parameter;
    QSet<QString> taken = formNames();
    added.setName(uniqueName(parameter.name(), taken));
    // The new name counts as taken before the members are named, so they cannot clash with their
    // own group or each other. Adding group G with member A to a form that has both gives G_2
    // holding A_2.
    taken.insert(added.name());
    if (Holders* members = added.members()) {
        ui::param::def::walkParameters(*members, [&](Parameter& member) {
            member.setName(uniqueName(member.name(), taken));
            taken.insert(member.name());
        });
    }
    Holders* list = &form_.parameters();
    int at = int(list->size());
    if (!after.isEmpty()) {
        const auto [found, index] = builderFind(form_.parameters(), after);
        // A plain parameter placed after a group goes to the end of that group's members;
        // otherwise it goes right behind the named one, in the same list. An empty or unknown name
        // means the end of the top level.
        if (found && (*found)[index]->isGroup() && !added.isGroup()) {
            list = (*found)[index]->members();
            at = int(list->size());
        } else if (found) {
            list = found;
            at = index + 1;
        }
    }
    list->insert(list->begin() + at, ParamHolder(added));
    return added.name();
}

QString QZYVGuiBuilderController::insertParameter(const Parameter& parameter)
{
    const State before = state();
    const QString name = placeParameter(parameter, primarySelection());
    pushChange(before, {name});
    return name;
}

// Replaces one definition in place. Returns false for an unknown parameter or for a new name that
// is malformed or taken; an unchanged definition returns true without recording a step.
bool QZYVGuiBuilderController::editParameter(const QString& name, const Parameter& definition)
{
    const auto [list, index] = builderFind(form_.parameters(), name);
    if (!list)
        return false;
    const QString newName = definition.name();
    // The checks apply just to a changed name, so a parameter can keep its present name even if
    // that does not fit the pattern.
    if (newName != name && (!builderValidName(newName) || formNames().contains(newName)))
        return false;
    Parameter replacement = definition;
    if (const Holders* members = (*list)[index]->members(); members && replacement.members())
        *replacement.members() = *members; // a group keeps its members
    // Compared after the members are copied over, so that a group whose own settings are the same
    // counts as unchanged.
    if (replacement == *(*list)[index])
        return true;
    const State before = state();
    (*list)[index] = ParamHolder(replacement);
    if (newName != name) {
        if (collapsed_.remove(name))
            collapsed_.insert(newName);
        // A loaded A renamed to B gives origins_ {B: A} and renameMap_ {A: B}; renamed again to C,
        // {C: A} and {A: C}. Back at A the rename entry goes away. Parameters added since loading
        // have no origin and leave no rename.
        if (origins_.contains(name)) {
            const QString origin = origins_.take(name);
            origins_.insert(newName, origin);
            if (origin == newName)
                renameMap_.remove(origin);
            else
                renameMap_.insert(origin, newName);
        }
    }
    pushChange(before, {newName});
    return true;
}

bool QZYVGuiBuilderController::editParameterDefinition(const QString& name)
{
    const Parameter* current = form_.findParameterDefinition(name);
    if (!current || current->isGroup())
        return false;
    // A copy, because the dialog runs its own event loop and a pointer into form_ would not
    // survive a change made meanwhile.
    const Parameter original = *current;
    QSet<QString> invalid = formNames();
    // The parameter's own name stays allowed, or accepting the dialog without a rename would be
    // refused.
    invalid.remove(name);
    QZYVUserParamDefinitionDlg dialog(qobject_cast<QWidget*>(parent()), original, invalid, context_,
                                      QZYVUserParamDefinitionDlg::Purpose::Edit);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    Parameter result = dialog.getDefinition();
    bool offered = false;
    for (const auto& choice : QZYVUserParamDefinitionDlg::typeChoices())
        offered = offered || choice.second == original.typeKey();
    if (!offered) {
        // A type the dialog does not offer (a choice list, ...): its settings stay, only the words the
        // dialog edits are taken.
        Parameter kept = original;
        kept.setName(result.name());
        kept.setPrompt(result.prompt());
        kept.setDefaultValue(result.defaultValue());
        kept.setRequired(result.required());
        result = kept;
    }
    return editParameter(name, result);
}

// Can be called again for the same menu, since it is emptied first; the entry for deployment
// parameters is decided anew each time.
void QZYVGuiBuilderController::populateAddMenu(QMenu* menu)
{
    menu->clear();
    for (const auto& [text, word] : QZYVUserParamDefinitionDlg::typeChoices()) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QStringLiteral("insert_") + word);
        const QString type = word;
        // The name is chosen when the action is triggered, not when the menu is filled, so using
        // the same menu twice gives NEW_PARAMETER and then NEW_PARAMETER_2.
        connect(action, &QAction::triggered, this, [this, type] {
            const QString config = type == QLatin1String("CHECKBOX") ? QStringLiteral("Yes%No") : QString();
            const ui::param::def::guitype::Type guiType(type, {QStringLiteral("OPTIONAL")},
                                                        uniqueName(QStringLiteral("NEW_PARAMETER"), formNames()),
                                                        config, QString(), true);
            Parameter parameter = ui::param::def::guitype::FormBuilder::parameterFromType(guiType);
            parameter.setPrompt(parameter.name());
            insertParameter(parameter);
        });
    }
    menu->addSeparator();
    QAction* group = menu->addAction(tr("Group"));
    group->setObjectName(QStringLiteral("insert_GROUP"));
    connect(group, &QAction::triggered, this, [this] {
        const QString name = uniqueName(QStringLiteral("NEW_GROUP"), formNames());
        insertParameter(Parameter(name, ui::param::def::GroupSettings(), name));
    });
    if (QZYVServerManager::instance()->canCreateDeploymentParams()) {
        menu->addSeparator();
        QAction* deployment = menu->addAction(tr("Deployment Parameter..."));
        deployment->setObjectName(QStringLiteral("insert_DEPLOYMENT"));
        connect(deployment, &QAction::triggered, this, [this] { createDeploymentParameter(); });
    }
}

QString QZYVGuiBuilderController::createDeploymentParameter()
{
    // Deployment parameters added earlier are not part of form_, so their names are joined to the
    // form's to keep the proposal unique.
    Parameter parameter(uniqueName(QStringLiteral("NEW_DEPLOYMENT_PARAMETER"), formNames() + addedDeploymentParams_),
                        ui::param::def::TextSettings());
    if (!context_.createDeploymentParameter(preview_->window(), parameter) || parameter.name().isEmpty())
        return QString();
    // form_ itself stays the same here; the step is recorded for the sake of the two added
    // collections, which are part of the state.
    const State before = state();
    addedDeploymentParams_.insert(parameter.name());
    if (parameter.defaultValue() && !parameter.defaultValue()->toString().isEmpty())
        addedDeploymentValues_.insert(parameter.name(), parameter.defaultValue()->toString());
    pushChange(before, selectedParameters());
    return parameter.name();
}

void QZYVGuiBuilderController::onCopySelectedParameters()
{
    const QStringList selected = selectedParameters();
    if (selected.isEmpty())
        return;
    QList<ui::param::model::userparametermime::ParameterMimeData> records;
    for (const QString& name : selected) {
        const Parameter* definition = form_.findParameterDefinition(name);
        if (!definition)
            continue;
        const Parameter* group = form_.groupContaining(name);
        // A member whose group is copied too travels inside the group.
        if (group && selected.contains(group->name()))
            continue;
        ui::param::model::userparametermime::ParameterMimeData record;
        record.name = name;
        record.definition = *definition;
        record.value = definition->defaultValue() ? definition->defaultValue()->toString() : QString();
        record.group = group ? group->name() : QString();
        records.append(record);
    }
    auto* mime = new QMimeData;
    ui::param::model::userparametermime::toMimeData(records, mime);
    // The clipboard takes ownership of the mime data, so it is not deleted here.
    QApplication::clipboard()->setMimeData(mime);
}

void QZYVGuiBuilderController::onCutSelectedParameters()
{
    if (selectedParameters().isEmpty())
        return;
    // Copying has to come first, since deleting leaves nothing selected. Copying records no step,
    // so a cut is undone as one deletion.
    onCopySelectedParameters();
    onDeleteSelectedParameters();
}

void QZYVGuiBuilderController::onPasteParameters()
{
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    if (!ui::param::model::userparametermime::mimeDataContainsParameters(mime))
        return;
    const QList<ui::param::model::userparametermime::ParameterMimeData> records =
        ui::param::model::userparametermime::fromMimeData(mime);
    if (records.isEmpty())
        return;
    // Taken once for all records, so that a paste is a single step however many parameters it
    // brings.
    const State before = state();
    QStringList pasted;
    QString after = primarySelection();
    for (const auto& record : records) {
        Parameter definition = record.definition;
        if (definition.name().isEmpty())
            definition.setName(record.name);
        // The name returned is used, as it may differ from the one copied. It also anchors the
        // next record: plain parameters A and B pasted after a plain X come out as X, A, B.
        after = placeParameter(definition, after);
        pasted.append(after);
    }
    pushChange(before, pasted);
}

void QZYVGuiBuilderController::onDeleteSelectedParameters()
{
    const QStringList selected = selectedParameters();
    if (selected.isEmpty())
        return;
    const State before = state();
    for (const QString& name : selected) {
        // The member names are gathered before the removal, because the pointer to the definition
        // is no longer valid after it.
        QStringList gone{name};
        if (const Parameter* p = form_.findParameterDefinition(name); p && p->members())
            ui::param::def::walkParameters(*p->members(), [&](const Parameter& m) { gone.append(m.name()); });
        // A selected member of a group deleted earlier in this loop is already gone, and its names
        // were dealt with along with the group.
        if (!form_.removeParameter(name))
            continue;
        for (const QString& g : std::as_const(gone)) {
            collapsed_.remove(g);
            // renameMap_ is keyed by the loaded name, which take returns while it drops the
            // origin. A deleted parameter thus leaves no rename behind.
            if (origins_.contains(g))
                renameMap_.remove(origins_.take(g));
        }
    }
    pushChange(before, {});
}

QString QZYVGuiBuilderController::formProblem() const
{
    QSet<QString> seen;
    QString problem;
    builderWalk(form_.parameters(), 0, [&](const Parameter& parameter, int) {
        // The walk cannot be stopped from inside, so later visits return at once and the first
        // problem in form order is the one reported.
        if (!problem.isEmpty())
            return;
        if (parameter.name().isEmpty())
            problem = tr("A parameter has no name.");
        else if (!builderValidName(parameter.name()))
            problem = tr("'%1' is not a valid parameter name.").arg(parameter.name());
        else if (seen.contains(parameter.name()))
            problem = tr("'%1' names more than one parameter.").arg(parameter.name());
        seen.insert(parameter.name());
    });
    return problem;
}

// The return value rests on formProblem; showErrors decides only whether the problem is also
// passed on as an error record.
bool QZYVGuiBuilderController::commitChanges(bool showErrors)
{
    validator_->validate();
    const QString problem = formProblem();
    if (problem.isEmpty())
        return true;
    if (showErrors) {
        QZYVInteractionRecord request;
        request.kind = QStringLiteral("error");
        request.title = QCoreApplication::applicationName();
        request.text = problem;
        QZYVInteraction::record(request);
    }
    return false;
}

ui::param::model::Validator* QZYVGuiBuilderController::validator() const
{
    return validator_;
}

// Answers 0 for an open group, 1 for a collapsed one and 2 when the primary selection is not a
// group or there is none.
int QZYVGuiBuilderController::getGroupToggleState() const
{
    const Parameter* primary = form_.findParameterDefinition(primarySelection());
    if (!primary || !primary->isGroup())
        return 2;
    return collapsed_.contains(primary->name()) ? 1 : 0;
}

void QZYVGuiBuilderController::toggleGroupOpenState()
{
    const int toggle = getGroupToggleState();
    if (toggle == 2)
        return;
    const QString group = primarySelection();
    if (toggle == 0)
        collapsed_.insert(group);
    else
        collapsed_.remove(group);
    // Folding affects just the list, so the preview is left alone and no step is recorded.
    refreshList(selectedParameters());
}

void QZYVGuiBuilderController::showJsonPreview()
{
    QDialog dialog(qobject_cast<QWidget*>(parent()));
    dialog.setObjectName(QStringLiteral("JsonPreview"));
    dialog.setWindowTitle(tr("Parameters as JSON"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* text = new QPlainTextEdit(QString::fromUtf8(ui::param::def::json::toJsonByteArray(form_)), &dialog);
    text->setReadOnly(true);
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    QZYVInteraction::exec(&dialog);
}

void QZYVGuiBuilderController::showPreview(const ui::param::def::IUIContext& context, const QString& workspacePath)
{
    // The dialog works on its own model form, so values entered there reach form_ only through the
    // steps after it is accepted.
    auto* previewForm = new ui::param::model::Form(form_, &context, nullptr);
    previewForm->setName(workspacePath);
    QZYVQueryDialog dialog(new QZYVQueryView(previewForm, nullptr), qobject_cast<QWidget*>(parent()));
    dialog.setObjectName(QStringLiteral("ParameterPreviewDialog"));
    dialog.setWindowTitle(tr("Preview"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const ui::param::model::Form reference(form_, &context, nullptr);
    defaultsForm_ = std::make_unique<ui::param::model::Form>(form_, &context, nullptr);
    // A copy to compare with, since the callback may change form_ through setParameterDefault
    // while it runs.
    const ui::param::def::Form unchanged = form_;
    callback_.applyDefaultsFromPreview(defaultsForm_, reference, *dialog.view()->form());
    // A callback that records the change as its own step sets the defaults here itself
    // (setParameterDefault): nothing more is recorded, so that one preview is one step. One that only
    // fills the form it was handed leaves the recording to the builder.
    if (form_ != unchanged || !defaultsForm_ || defaultsForm_->definition() == form_)
        return;
    // form_ still holds the old defaults here; taking the state after the next line would record a
    // step without a difference.
    State before = state();
    form_ = defaultsForm_->definition();
    pushChange(before, selectedParameters());
}

// Changes the default and refreshes the widgets but records no step, which is left to the caller.
// Returns true only when the default really changed, so false covers both an unknown name and an
// equal value.
bool QZYVGuiBuilderController::setParameterDefault(const QString& name, const QString& value)
{
    Parameter* parameter = form_.findParameterDefinition(name);
    if (!parameter)
        return false;
    // An empty text means no default at all, not a default that is an empty string.
    const std::optional<QVariant> wanted =
        value.isEmpty() ? std::nullopt : std::optional<QVariant>(QVariant(value));
    if (parameter->defaultValue() == wanted)
        return false;
    parameter->setDefaultValue(wanted);
    refreshPreview();
    refreshList(selectedParameters());
    emit parametersChanged();
    return true;
}

#include "moc_qzyvguibuildercontroller.cpp"
