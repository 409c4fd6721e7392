// The run prompt: the parameters a run needs, shown in one form titled "Translation Parameter Values",
// and what the user entered turned into parameter edits for the run or, when asked, for the workspace.
#include "document/documentcontroller.h"

#include "app/tlapp.h"
#include "document/documentcontroller_app.h"
#include "document/tlparametereditoperation.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "mainwindow/tlmainwindow.h"
#include "parameters/tltranslationparametercontext.h"
#include "params/defaultmanager.h"
#include "params/defform.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "params/parametersettings.h"
#include "document/readervaluemacros.h"
#include "parameters/qzyvdvendpointeditor.h"
#include "prompter/qzyvguibuildertestdlg.h"
#include "prompter/qzyvqueryview.h"
#include "uicore/parsabletext.h"
#include "widgets/qzyvscopedcursor.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlparameterownerentry.h"
#include "wsmodel/tlsuperdoc.h"

#include <QUuid>

#include <functional>
#include <memory>

namespace {

using ui::param::def::GroupSettings;
using ui::param::def::ParamHolder;
using ui::param::def::Parameter;

constexpr auto kSaveGroup = "ZYV_SAVE_GRP";
// The endpoint panel is injected into the form by this name, so the group added to the form and
// the later injectWidget call must use the same constant.
constexpr auto kEndpointGroup = "endpoint_testing_group";

// A new UUID as name keeps a made-up group from colliding with a real parameter or with another
// such group in the same form.
QString freshGroupName()
{
    return QUuid::createUuid().toString();
}

// Collects the names of all members at any depth, but not the name of the parameter itself; a
// parameter that is no group adds nothing.
void promptMemberNames(const Parameter& parameter, QSet<QString>& into)
{
    if (const auto* group = parameter.settingsAs<GroupSettings>())
        for (const ParamHolder& member : group->members) {
            into.insert(member->name());
            promptMemberNames(*member, into);
        }
}

// Removes the named parameters at any depth; then, pass after pass, the groups left without shown
// members (unless kept), until a pass removes nothing.
void promptRemoveHidden(std::vector<ParamHolder>& parameters, const QSet<QString>& hidden, const QSet<QString>& keep)
{
    // Works from the inside out: members are pruned before their group is judged, so a group
    // emptied by this pass can go in the same pass.
    std::function<bool(std::vector<ParamHolder>&, bool)> prune = [&](std::vector<ParamHolder>& list, bool emptyGroups) {
        bool removed = false;
        for (auto it = list.begin(); it != list.end();) {
            Parameter& parameter = **it;
            auto* group = parameter.settingsAs<GroupSettings>();
            // The recursive call stands left of the "or" on purpose; on the right it would be
            // skipped as soon as something had been removed, and later groups would stay unpruned.
            if (group)
                removed = prune(group->members, emptyGroups) || removed;
            // A hidden name goes in every pass, even if it is also in keep; keep protects a group
            // just from being dropped for having no members.
            const bool gone = hidden.contains(parameter.name())
                || (emptyGroups && group && group->members.empty() && !keep.contains(parameter.name()));
            if (gone) {
                // Erasing ends the life of the holder, so parameter and group must not be touched
                // after this point.
                it = list.erase(it);
                removed = true;
            } else {
                ++it;
            }
        }
        return removed;
    };
    // Take group A holding group B holding a hidden x. This pass removes x, the first pass of the
    // loop below removes B and then A, and the next one finds nothing and ends it.
    prune(parameters, false);
    while (prune(parameters, true)) { }
}

// A checkable group counts as a value because its tick is an answer in itself. Other groups count
// through their members, so a form of empty groups has nothing to ask.
bool promptHasShownValue(const std::vector<ParamHolder>& parameters)
{
    for (const ParamHolder& holder : parameters) {
        const auto* group = holder->settingsAs<GroupSettings>();
        if (!group || group->style() == ui::param::def::GroupStyle::Checkable)
            return true;
        if (promptHasShownValue(group->members))
            return true;
    }
    return false;
}

Parameter promptGroup(const QString& name, const QString& prompt)
{
    return Parameter(name, GroupSettings(), prompt);
}

} // namespace

bool DocumentController::promptRequired(const QString& name, const GlobalParameterMgr& manager,
                                        IncludeUserParameters include, const QSet<TLParameterOwner*>& owners)
{
    if (include == All)
        return true;
    const QList<TLParameterOwnerEntry> entries = manager.getOwners(name);
    // A parameter without owners counts as enabled. With owners, at least one must be non-null and
    // enabled.
    auto anyOwnerEnabled = [&entries] {
        if (entries.isEmpty())
            return true;
        for (const TLParameterOwnerEntry& entry : entries)
            if (entry.owner() && entry.owner()->isOwnerEnabled())
                return true;
        return false;
    };
    // A group parameter that nobody owns skips the reference test and is judged below by whether
    // it is required.
    if (!(manager.getIsGroupParameter(name) && entries.isEmpty())) {
        // A parameter without owners is treated as referenced, so it is asked for unless just the
        // required ones are wanted.
        bool referenced = entries.isEmpty();
        for (const TLParameterOwnerEntry& entry : entries)
            referenced = referenced || owners.contains(entry.owner());
        // This answer is final: a referenced parameter whose owners are all disabled is refused
        // here, without a look at whether it is required.
        if (include != RequiredOnly && referenced)
            return anyOwnerEnabled();
    }
    const Parameter* definition = manager.getParameterDefinition(name);
    if (!definition || !definition->isRequired())
        return false;
    // A required parameter that already has a value is not asked for again.
    return manager.getParameterValue(name, 2).isEmpty() && anyOwnerEnabled();
}

// True means that the run may go ahead, false that it must not: a transformer check failed or the
// dialog was not accepted. A non-null edits holds changes meant for this run alone, not yet
// executed and owned by the caller.
bool DocumentController::editParameterGroups(const QList<TLParameterOwner*>& owners, IncludeUserParameters include,
                                             TLSuperDocCompoundOperation*& edits, bool endpointTesting)
{
    // Cleared first, so that every early return leaves the caller with a null pointer.
    edits = nullptr;
    TLSuperDoc* superDoc = document();
    TLDoc* primary = superDoc ? superDoc->primaryDocument() : nullptr;
    GlobalParameterMgr* manager = primary ? primary->globalParameterManager() : nullptr;
    if (!manager)
        return true;
    QZYVSetCursorToWait();
    if (!checkInvalidTransformers(owners)) {
        QZYVRestoreCursor();
        return false;
    }
    TLTranslationParameterContext context(manager);
    QSet<TLParameterOwner*> ownerSet(owners.cbegin(), owners.cend());
    // The primary document is added so that parameters referenced by the document itself also
    // count as referenced.
    ownerSet.insert(primary);

    // User parameters: which are asked for, which are hidden.
    const ui::param::model::Form* userQuery = manager->getQuery(kUserParameter);
    ui::param::def::Form form;
    if (userQuery)
        form = userQuery->definition();
    // Names to take out of the form. The walk adds a hidden group's members too, which keeps them
    // out wherever they turn up later.
    QSet<QString> hidden;
    // Members of a checkable group that is asked for; they are shown without a check of their own.
    QSet<QString> forced;
    // Checkable groups that are asked for stay in the form even when no member is left, since
    // their tick is still a value.
    QSet<QString> valueGroups;
    // Registers the parameter with the context; the answers are later taken back by going through
    // the context's entries.
    auto prompt = [&](const Parameter& parameter) {
        TLTranslationParameterContext::EditTranslationParameter entry;
        entry.owner = manager;
        entry.name = parameter.name();
        // The columns of a table are not parameters of their own here; their names travel with the
        // entry of the table.
        if (const auto* table = parameter.settingsAs<ui::param::def::TableSettings>())
            ui::param::def::walkParameters(table->columns, [&entry](const Parameter& column) {
                entry.furtherNames.insert(column.name());
            });
        context.addParm(entry);
    };
    // Goes from the outside in, because the verdict on a group fills the hidden and forced sets
    // that its members are then checked against.
    std::function<void(const std::vector<ParamHolder>&)> walk = [&](const std::vector<ParamHolder>& list) {
        for (const ParamHolder& holder : list) {
            const Parameter& parameter = *holder;
            const QString name = parameter.name();
            if (hidden.contains(name))
                continue;
            const auto* group = parameter.settingsAs<GroupSettings>();
            if (parameter.isHidden()) {
                promptMemberNames(parameter, hidden);
                hidden.insert(name);
                continue;
            }
            // Hidden parameters were dealt with above, so a hidden member of a forced group still
            // stays out.
            if (forced.contains(name)) {
                prompt(parameter);
            } else if (group) {
                if (group->style() == ui::param::def::GroupStyle::Checkable
                    && promptRequired(name, *manager, include, ownerSet)) {
                    valueGroups.insert(name);
                    promptMemberNames(parameter, forced);
                }
                // Each group that gets here is registered, even one that pruning removes later;
                // its entry then finds no field after the dialog and is passed over.
                prompt(parameter);
            } else if (promptRequired(name, *manager, include, ownerSet)) {
                prompt(parameter);
            } else {
                hidden.insert(name);
            }
            if (group)
                walk(group->members);
        }
    };
    walk(form.parameters());
    promptRemoveHidden(form.parameters(), hidden, valueGroups);

    QHash<QString, QString> startValues;
    // Read after pruning, so values are fetched just for what is still in the form.
    for (const QString& name : form.parameterNames())
        startValues.insert(name, manager->getParameterValue(name, 1));

    // Loose user parameters go into one "User Parameters" group.
    bool loose = false;
    for (const ParamHolder& holder : form.parameters())
        loose = loose || !holder->isGroup();
    // Counts the top-level entries that belong to the user parameters; the message about readers
    // and writers is later inserted right behind them.
    int rootCount = int(form.parameters().size());
    if (loose) {
        Parameter wrapper = promptGroup(freshGroupName(), tr("User Parameters"));
        // As soon as one parameter is loose, the whole list moves into the wrapper, groups
        // included: a, group G, c become one group with three members, and the count drops to 1.
        // The members must be copied before the list is cleared.
        wrapper.settingsAs<GroupSettings>()->members = form.parameters();
        form.parameters().clear();
        form.append(wrapper);
        rootCount = 1;
    }

    // Reader and writer parameters without a valid value, under keys of their own.
    bool ownerGroups = false;
    for (TLParameterOwner* owner : owners) {
        auto* dataset = dynamic_cast<DatasetMgr*>(owner);
        if (!dataset || !dataset->isOwnerEnabled())
            continue;
        Parameter ownerGroup = promptGroup(freshGroupName(), dataset->ownerLabel());
        for (const QString& name : dataset->parameterNames()) {
            // A value that refers to another parameter is not asked for here.
            if (manager->getIsParameterReference(dataset->getParameterValue(name, 0)))
                continue;
            const Parameter* definition = dataset->getParameterDefinition(name);
            // Valid: a value, or none needed.
            if (!definition || !definition->isRequired() || !dataset->getParameterValue(name, 2).isEmpty())
                continue;
            TLTranslationParameterContext::EditTranslationParameter entry;
            entry.owner = dataset;
            entry.name = name;
            // Two readers can have parameters of the same name, so the form uses the key given out
            // by the context. An empty key means there is nothing to tie a field to.
            const QString key = context.addParm(entry);
            if (key.isEmpty())
                continue;
            Parameter copy = *definition;
            // The copy takes the key as its name; that is how the entered value finds its way back
            // to the right owner and parameter.
            copy.setName(key);
            ownerGroup.settingsAs<GroupSettings>()->members.emplace_back(copy);
            startValues.insert(key, dataset->getParameterValue(name, 1));
        }
        if (!ownerGroup.settingsAs<GroupSettings>()->members.empty()) {
            form.append(ownerGroup);
            ownerGroups = true;
        }
    }

    // Server parameters still without test values.
    if (include != RequiredOnly) {
        Parameter serverGroup = promptGroup(freshGroupName(), tr("Referenced ZYV Corvix Parameters Missing Test Values"));
        if (const ui::param::model::Form* serverQuery = manager->getQuery(kServerParameter)) {
            for (ui::param::model::Parameter* server : serverQuery->parameters()) {
                bool referenced = false;
                for (const TLParameterOwnerEntry& entry : manager->getOwners(server->name()))
                    referenced = referenced || ownerSet.contains(entry.owner());
                // Asked for are parameters that one of the given owners or the primary document
                // refers to, that have no value yet and that are not groups.
                if (!referenced || !server->value().isEmpty() || server->isGroup())
                    continue;
                Parameter copy = server->definition();
                // The copy is made visible, because a parameter hidden by its definition could
                // otherwise not be filled in.
                copy.setHiddenState(false, true);
                copy.setSupportedValueTypes(2);
                serverGroup.settingsAs<GroupSettings>()->members.emplace_back(copy);
                TLTranslationParameterContext::EditTranslationParameter entry;
                entry.owner = manager;
                entry.name = server->name();
                context.addParm(entry);
            }
        }
        // The group is added even when empty, which is why the test below looks for shown values
        // and not for an empty form.
        form.append(serverGroup);
    }
    QZYVRestoreCursor();

    // Endpoint testing needs the dialog for its own panel, so it carries on even when no parameter
    // is to be asked for.
    if (!promptHasShownValue(form.parameters()) && !endpointTesting)
        return true; // nothing to ask
    if (ownerGroups) {
        Parameter message(freshGroupName(), ui::param::def::MessageSettings::makeDefault(),
                          tr("The following reader/writers have invalid parameters. Please input a valid value for "
                             "the parameters."));
        // With one wrapper group the message lands at index 1, between the user parameters and the
        // reader and writer groups; with no user parameters it comes first.
        form.parameters().insert(form.parameters().begin() + qMin(rootCount, int(form.parameters().size())),
                                 ParamHolder(message));
    }
    if (form.parameters().empty())
        return true;

    // The choice to keep the values in the workspace.
    ui::param::def::CheckboxSettings saveBox;
    saveBox.set_checkedValue(QStringLiteral("Yes"));
    saveBox.set_uncheckedValue(QStringLiteral("No"));
    saveBox.set_textAlignRight(true);
    Parameter saveGroup = promptGroup(QLatin1String(kSaveGroup), tr("Save As Parameter Default Values"));
    saveGroup.settingsAs<GroupSettings>()->members.emplace_back(
        Parameter(kZYV_SAVE_TO_WORKSPACE, saveBox, tr("Save As Parameter Default Values")));
    form.append(saveGroup);
    // The box shows what the answer does: unticked, as the workspace says nothing else, keeps the values
    // for this run only.
    const bool saveAsDefaults =
        primary->getParameterValue(QStringLiteral("SAVE_ON_PROMPT_AND_RUN"), 2) == QLatin1String("Yes");
    startValues.insert(kZYV_SAVE_TO_WORKSPACE, saveAsDefaults ? QStringLiteral("Yes") : QStringLiteral("No"));
    // Inserted at the front only now, since doing so earlier would shift the position computed
    // from rootCount. The group is empty and serves as the place for the panel.
    if (endpointTesting)
        form.parameters().insert(form.parameters().begin(),
                                 ParamHolder(promptGroup(QLatin1String(kEndpointGroup), tr("Endpoint Testing"))));

    auto* model = new ui::param::model::Form(form, &context, nullptr);
    model->setValues(startValues);
    // Reader-value choices name the form's keys and carry the values of their owners' macros.
    QHash<QString, QString> nameToKey;
    for (const TLTranslationParameterContext::EditTranslationParameter& entry : context.parameters())
        nameToKey.insert(entry.name, entry.macroName);
    // Entries whose field was pruned from the form, or which have no owner, are left out.
    for (const TLTranslationParameterContext::EditTranslationParameter& entry : context.parameters())
        if (ui::param::model::Parameter* field = model->parameterByName(entry.macroName); field && entry.owner)
            updateReaderValuesParameter(*manager, *model, *field, nameToKey, ownerMacroValues(*entry.owner, entry.name, 0),
                                        ownerMacroValues(*entry.owner, entry.name, 2));
    // Values remembered from the last prompt of this workspace; passwords are never remembered.
    ui::param::model::DefaultManager remembered(superDoc->pathName().isEmpty() ? kZYV_SAVE_TO_WORKSPACE
                                                                                : superDoc->pathName());
    QHash<QString, QString> kept = remembered.getValuesForDefaultSet(ui::param::model::DefaultManager::kZyvObjDefaultSetId);
    const QSet<QString> secrets = model->secretParameterNames();
    // Secrets are also dropped on reading, so one that is in the stored set for whatever reason is
    // not filled in.
    for (const QString& secret : secrets)
        kept.remove(secret);
    // Set after the start values and therefore stronger: a remembered answer replaces the
    // workspace's value, the save box included.
    if (!kept.isEmpty())
        model->setValues(kept);

    QZYVGuiBuilderTestDlg dialog(model, true, superDoc->pathName(), doccontroller::mainParent());
    dialog.setObjectName(QStringLiteral("TranslationParameterValues"));
    // The endpoint test panel: the data-virtualization reader's endpoint and request sample.
    TLMainDoc* main = superDoc->mainDocument();
    DatasetMgr* endpointReader =
        endpointTesting && main ? main->datasetMgr(main->getDataVirtualizationReaderKeyword()) : nullptr;
    QZYVDVEndpointEditor* endpoint = nullptr;
    if (endpointTesting) {
        // The dialog is the parent and deletes the panel when it goes out of scope, so the pointer
        // stays good until the end of this method.
        endpoint = new QZYVDVEndpointEditor(main, &dialog);
        if (endpointReader) {
            // The parameter holds the text in its encoded form; it is decoded for the panel and
            // encoded again when the edits are built.
            endpoint->setEndPoint(ui::core::zyvParsableTextDecode(
                endpointReader->getParameterValue(endpointReader->getFeatureTypesToReadParameterName(), 0)));
            for (const QString& name : endpointReader->parameterNames())
                if (name.contains(QLatin1String("REQUEST_INPUT_STRING"))) {
                    // Just the first matching parameter supplies the sample, and the literal
                    // "<Unused>" counts as no sample.
                    const QString sample = endpointReader->getParameterValue(name, 0);
                    if (!sample.isEmpty() && sample != QLatin1String("<Unused>"))
                        endpoint->setJsonSample(ui::core::zyvParsableTextDecode(sample));
                    break;
                }
        }
        dialog.view()->injectWidget(endpoint, QLatin1String(kEndpointGroup));
    }
    dialog.setWindowTitle(tr("Translation Parameter Values"));
    // Cancelling leaves everything as it was: no values are remembered and no edits are made.
    if (dialog.exec() != QDialog::Accepted)
        return false;

    QHash<QString, QString> entered = model->toDict(false);
    // Anything but an explicit "No" counts as saving, a missing entry included.
    const bool save = entered.value(kZYV_SAVE_TO_WORKSPACE) != QLatin1String("No");
    if (save) {
        // Once the values are in the workspace, the remembered ones are thrown away except for the
        // tick; otherwise they would override the workspace at the next prompt.
        kept = {{kZYV_SAVE_TO_WORKSPACE, QStringLiteral("Yes")}};
    } else {
        // The new answers are laid over the old set, so values remembered for parameters that this
        // form did not show are kept.
        for (auto it = entered.cbegin(); it != entered.cend(); ++it)
            if (!secrets.contains(it.key()))
                kept.insert(it.key(), it.value());
    }
    remembered.updateDefaultSetValues(ui::param::model::DefaultManager::kZyvObjDefaultSetId, kept);
    // The tick is a choice about the prompt and must not be treated as a parameter to edit.
    entered.remove(kZYV_SAVE_TO_WORKSPACE);

    auto step = std::make_unique<TLSuperDocCompoundOperation>(*superDoc);
    for (const TLTranslationParameterContext::EditTranslationParameter& entry : context.parameters()) {
        const ui::param::model::Parameter* field = model->parameterByName(entry.macroName);
        // A field that is inactive or invisible did not take part in the prompt, so its parameter
        // keeps its present value.
        if (!entry.owner || !field || !entered.contains(entry.macroName) || field->isInactive() || !field->isVisible())
            continue;
        const QString before = entry.owner->getParameterValue(entry.name, 0);
        const QString value = entered.value(entry.macroName);
        if (value != before)
            step->addOperation(new TLParameterEditOperation(primary, entry.owner, entry.name, before, value, false));
    }
    if (endpoint && endpointReader) {
        // Adds an edit just for a real difference, so an untouched panel leaves the step empty.
        auto editIfChanged = [&](const QString& name, const QString& value) {
            const QString before = endpointReader->getParameterValue(name, 0);
            if (before != value)
                step->addOperation(new TLParameterEditOperation(primary, endpointReader, name, before, value, false));
        };
        editIfChanged(endpointReader->getFeatureTypesToReadParameterName(),
                      ui::core::zyvParsableTextEncode(endpoint->endPoint()));
        const QString sample = ui::core::zyvParsableTextEncode(endpoint->jsonSample());
        // Unlike the reading above, every matching parameter is written. The type parameters are
        // set to "text" along with the sample.
        for (const QString& name : endpointReader->parameterNames()) {
            if (name.contains(QLatin1String("REQUEST_INPUT_STRING")))
                editIfChanged(name, sample);
            else if (name.contains(QLatin1String("REQUEST_INPUT_TYPE")))
                editIfChanged(name, QStringLiteral("text"));
        }
    }
    // With nothing changed the empty step is freed by its smart pointer and the run goes ahead
    // without edits.
    if (step->operationCount() == 0)
        return true;
    if (save) {
        step->setDescription(tr("Edit Translation Parameters"));
        // Released before executing because the operation stack takes over ownership. The edits
        // are already applied, so the caller's pointer stays null.
        step.release()->execute(false);
        if (TLApp::instance_ && TLApp::instance_->mainWindow())
            TLApp::instance_->mainWindow()->refreshDockWidgets();
        return true;
    }
    edits = step.release();
    return true;
}
