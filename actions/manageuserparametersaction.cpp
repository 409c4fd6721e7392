/*
 * Turns the difference between the document's user parameters and the form returned by the manager
 * dialog into one compound operation. The trigger uses the dialog's rename map to sort the old
 * parameters into survivors and deleted ones, then picks out the form's new ones. It queues
 * deletions, deployment parameters, definition edits, additions and moves in that order, and runs
 * the compound last. The view is held through a guarded pointer and the document is looked up from
 * its current canvas when needed, so no document pointer outlives a call.
 */
#include "actions/manageuserparametersaction.h"

#include "actions/navigatoritemactionsupport.h"
#include "app/tlapp.h"
#include "canvas/tlcanvas.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "operations/deletemultipleparameteroperation.h"
#include "operations/deploymentparameteraddoperation.h"
#include "operations/deploymentparameteroverrideoperation.h"
#include "operations/deleteunreferenceduserparametersoperation.h"
#include "operations/userparamaddoperation.h"
#include "operations/userparameditdefinitionoperation.h"
#include "operations/userparametermoveoperation.h"
#include "parameters/qzyvuserparametermgr.h"
#include "params/defform.h"
#include "resources/qzyvresicon.h"
#include "params/modelform.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlparameterdef.h"

ManageUserParametersAction::ManageUserParametersAction(TLSuperDocView* view, QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral("ManageUserParameter"), parent),
      IAddToToolBarAction(false),
      view_(view)
{
    setText(tr("&Manage User Parameters"));
    setToolTip(tr("Manage user parameters"));
    setStatusTip(tr("Manage user parameters including adding, removing, and configuring"));
    setIconKey(QString::fromLatin1(qzyvres::Icon::kParameter));
    setIconText(tr("Parameters"));
    // With a main window as parent the action follows that window's view; with another parent it
    // stays on the view it was given.
    if (auto* window = qobject_cast<TLMainWindow*>(parent))
        connect(window, &TLMainWindow::superDocViewChanged, this, [this](TLSuperDocView* v) { view_ = v; });
    updateState();
}

ManageUserParametersAction::ManageUserParametersAction(TLSuperDocView* view, const QString& name, QObject* parent)
    : ManageUserParametersAction(view, parent)
{
    preselected_ = name;
}

TLDoc* ManageUserParametersAction::currentDoc() const
{
    TLCanvas* canvas = view_ ? view_->currentCanvas() : nullptr;
    return canvas ? canvas->document() : nullptr;
}

void ManageUserParametersAction::updateState()
{
    // The read-only check answers false when there is no window or view, so the document test is
    // what keeps the action disabled then.
    const bool enabled = currentDoc() && !tlnav::currentCanvasReadOnly();
    if (isEnabled() != enabled)
        setEnabled(enabled);
}

namespace {

// `previous` is the parameter placed last, at any depth: the model keeps one list in which a group is
// the run of parameters that name it, so each parameter goes right after the one placed before it.
void manageuserparametersAddMoves(TLSuperDocCompoundOperation* compound, TLDoc* doc, const QString& group,
                                  const std::vector<ui::param::def::ParamHolder>& parameters, QString& previous)
{
    const GlobalParameterMgr* manager = doc->globalParameterManager();
    for (const ui::param::def::ParamHolder& holder : parameters) {
        // A group the manager does not know as a parameter gets no move of its own. It still
        // counts as the group of its members, and `previous` stays on the last parameter really
        // placed.
        const bool placeOnly = holder->isGroup() && !manager->getIsParameter(holder->name());
        if (!placeOnly) {
            compound->addOperation(new UserParameterMoveOperation(doc, group, previous, holder->name()));
            previous = holder->name();
        }
        // `previous` goes down by reference, so after the recursion the next sibling follows the
        // group's last member and not the group's own name.
        if (holder->isGroup() && holder->members())
            manageuserparametersAddMoves(compound, doc, holder->name(), *holder->members(), previous);
    }
}

} // namespace

// For a form A, G(B, C), D, where G is no parameter, the moves are A first, B into G after A, C
// into G after B, and D into `group` after C.
void addMoveOperations(TLSuperDocCompoundOperation* compound, TLDoc* doc, const QString& group,
                       const std::vector<ui::param::def::ParamHolder>& parameters)
{
    QString previous;
    manageuserparametersAddMoves(compound, doc, group, parameters, previous);
}

void ManageUserParametersAction::onTriggered()
{
    // Reset before the early returns, so accepted() does not repeat the answer of an earlier
    // trigger.
    accepted_ = false;
    TLDoc* doc = currentDoc();
    GlobalParameterMgr* manager = doc ? doc->globalParameterManager() : nullptr;
    TLSuperDoc* superDoc = TLApp::instance_ ? TLApp::instance_->activeDocument() : nullptr;
    if (!manager || !superDoc)
        return;

    QZYVUserParameterMgr dialog(*manager, TLApp::instance_->getMainParent());
    {
        const ui::param::model::Form* query = manager->getQuery(kUserParameter);
        ui::param::model::Form copy(query->definition(), nullptr, nullptr);
        dialog.setForm(copy.definition(), preselected_);
    }
    if (dialog.exec() != QDialog::Accepted)
        return;
    accepted_ = true;
    // The form and the rename map (old name to new name) are read together: the form alone cannot
    // tell a renamed parameter from a deleted one plus a new one.
    const ui::param::def::Form form = dialog.getForm();
    const QHash<QString, QString> renames = dialog.renameMap();
    const QStringList oldNames = manager->getParameters(kUserParameter);
    // The user parameters something referred to before the step: only those may go as unreferenced.
    const QStringList unreferencedBefore = manager->getUnreferencedParameters();

    // Which old parameters survive (under which name) and which were deleted.
    QHash<QString, QString> survivors;
    QStringList survivorOrder;
    QStringList deleted;
    QSet<QString> renamedTo;
    // Names that some rename leads to; an old parameter of the same name that was not renamed
    // itself has lost its name to the other one.
    for (auto it = renames.cbegin(); it != renames.cend(); ++it)
        if (!it.value().isEmpty())
            renamedTo.insert(it.value());
    for (const QString& old : oldNames) {
        const QString renamed = renames.value(old);
        const QString current = renamed.isEmpty() ? old : renamed;
        // With old A and B, deleting B and renaming A to B leaves a B in the form. A survives as
        // B, while B counts as deleted because the name now belongs to A. In a swap (A to B, B to
        // A) neither keeps its own name, so both survive.
        if (!form.findParameterDefinition(current) || (current == old && renamedTo.contains(current))) {
            deleted.append(old);
            continue;
        }
        survivors.insert(old, current);
        survivorOrder.append(old);
    }

    // Parameters of the form that continue no old one. A group of the form is a place for parameters
    // (the model keeps groups as the names their members carry), never a parameter of its own.
    QSet<QString> survivorNames;
    for (const QString& current : std::as_const(survivors))
        survivorNames.insert(current);
    QList<ui::param::def::Parameter> added;
    ui::param::def::walkParameters(form.parameters(), [&](const ui::param::def::Parameter& parameter) {
        const QString& name = parameter.name();
        if (oldNames.contains(name)) {
            // An old name can stand for a new parameter in two cases. If A was renamed to C and a
            // fresh A was made, A is added. If B was renamed to X, X is gone from the form and a
            // fresh B exists, old B is deleted and the new B is added. In both cases no survivor
            // may hold the name.
            if (survivors.contains(name) && survivors.value(name) != name && !survivorNames.contains(name))
                added.append(parameter);
            else if (!survivors.contains(name) && !survivorNames.contains(name))
                added.append(parameter); // its old namesake was deleted
        } else if (!survivorNames.contains(name) && !parameter.isGroup()) {
            added.append(parameter);
        }
    });

    auto* compound = new TLSuperDocCompoundOperation(*superDoc);
    // Deletions are queued ahead of edits and additions because a renamed survivor may take over
    // the name of a deleted parameter, and so may a new one.
    if (!deleted.isEmpty())
        compound->addOperation(new DeleteMultipleParameterOperation(doc, deleted));
    if (survivors.size() + deleted.size() + dialog.addedDeploymentParams().size() > 0) {
        // Candidates are survivors that were in use before, listed under their new names. A
        // parameter that was already unreferenced is left out, so it is not removed merely for
        // being unused.
        QStringList candidates;
        for (const QString& old : oldNames)
            if (!unreferencedBefore.contains(old) && survivors.contains(old))
                candidates.append(survivors.value(old));
        compound->addExtraOperation(std::make_unique<DeleteUnreferencedUserParametersOperation>(doc, candidates));
    }
    if (const QSet<QString>& deployment = dialog.addedDeploymentParams(); !deployment.isEmpty()) {
        compound->addOperation(new DeploymentParameterAddOperation(doc, QList<QString>(deployment.cbegin(), deployment.cend())));
        // The local value typed when a parameter was created is the workspace's own for it.
        const QHash<QString, QString>& values = dialog.addedDeploymentValues();
        for (const QString& name : deployment)
            if (const QString value = values.value(name); !value.isEmpty())
                compound->addOperation(new DeploymentParameterOverrideOperation(doc, name, value));
    }

    // The two lists run in parallel: entry i of one is the new definition of entry i of the other.
    QList<TLParameterDef> newDefinitions;
    QList<TLParameterDef> oldDefinitions;
    // Walks the list and not the hash, whose order is arbitrary, so the edits keep the manager's
    // order.
    for (const QString& old : std::as_const(survivorOrder)) {
        const ui::param::def::Parameter* edited = form.findParameterDefinition(survivors.value(old));
        const TLParameterDef* current = manager->parameterDefinition(old);
        if (!edited || !current)
            continue; // the manager no longer has it
        ui::param::def::Parameter copy = *edited;
        // Done before the comparison, so that losing a dependency on a deleted parameter is enough
        // to count as a change.
        for (const QString& gone : std::as_const(deleted))
            copy.removeDependenciesOnParameter(gone);
        // Members of a group are ignored here, since the moves at the end carry regrouping and
        // reordering.
        if (ui::param::def::equalsExcludingGroupChildren(copy, current->parameter()))
            continue;
        // Starts from the current definition, so whatever it holds besides the parameter itself is
        // kept.
        TLParameterDef changed = *current;
        changed.setParameter(copy);
        newDefinitions.append(changed);
        oldDefinitions.append(*current);
    }
    if (!newDefinitions.isEmpty())
        compound->addOperation(new UserParamEditDefinitionOperation(doc, newDefinitions, oldDefinitions, nullptr));
    // Queued after the edits, because a new parameter may use a name that a renamed survivor gives
    // up there.
    if (!added.isEmpty())
        compound->addOperation(new UserParamAddOperation(doc, added, true, nullptr));
    // Moves come last, as they refer to survivors by their new names and to parameters added just
    // above. They are queued without comparing the old order.
    addMoveOperations(compound, doc, QString(), form.parameters());
    // Moves are not counted, so a step that only reorders reads 0 added, 0 changed, 0 deleted.
    compound->setDescription(tr("Manage User Parameters: %1 added, %2 changed, %3 deleted")
                                 .arg(QString::number(added.size()), QString::number(newDefinitions.size()),
                                      QString::number(deleted.size())));
    compound->execute(false);
}

#include "moc_manageuserparametersaction.cpp"
