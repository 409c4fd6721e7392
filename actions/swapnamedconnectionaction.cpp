/*
 * Replaces one named connection by another wherever the given references use it. The constructor
 * splits the references into deployment parameters, which are only reported, and the rest, which
 * can be edited. A trigger warns about the first group, then builds a one-parameter form from the
 * definition of the first editable reference, narrowed for web connections to services that suit
 * the references. Once the user has picked a different name, each reference gets its own edit, and
 * all edits run as one compound.
 */
#include "actions/swapnamedconnectionaction.h"

#include "actions/navigatoritemactionsupport.h"
#include "document/tlparametereditoperation.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "params/defform.h"
#include "params/defparameter.h"
#include "params/modelform.h"
#include "params/parametersettings.h"
#include "prompter/qzyvquerydialog.h"
#include "prompter/qzyvqueryview.h"
#include "uicore/displaytext.h"
#include "widgets/qzyvmessagebox.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsuperdoc.h"

using ui::param::def::ChoiceSettings;

SwapNamedConnectionAction::SwapNamedConnectionAction(TLDoc* document, const QList<TLParameterOwnerEntry>& references,
                                                     bool database, const QString& connectionName, QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral("CreateUserParameter"), parent),
      database_(database),
      connectionName_(connectionName),
      document_(document)
{
    setText(tr("&Replace Connection..."));
    setToolTip(tr("Replace connection \"%1\"").arg(connectionName));
    setStatusTip(tr("Replace all occurrences of \"%1\" with another connection").arg(connectionName));
    const GlobalParameterMgr* globals = document ? document->globalParameterManager() : nullptr;
    // A reference counts as a deployment parameter when its name is a global parameter of that
    // kind; without a parameter manager all references are editable.
    for (const TLParameterOwnerEntry& reference : references) {
        if (globals && globals->hasParameter(reference.name())
            && globals->getParameterKind(reference.name()) == kDeploymentParameter)
            deploymentParameters_.append(reference.name());
        else
            references_.append(reference);
    }
    updateState();
}

void SwapNamedConnectionAction::updateState()
{
    // False only when deployment parameters are all there is: two of them alone disable the entry,
    // two and one ordinary reference leave it enabled.
    const bool replaceable = deploymentParameters_.isEmpty() || !references_.isEmpty();
    setEnabled(replaceable && !tlnav::currentCanvasReadOnly());
}

void SwapNamedConnectionAction::onTriggered()
{
    // The parent document is needed too, since the compound at the end is built on it.
    if (references_.isEmpty() || !document_ || !document_->parent())
        return;
    if (!deploymentParameters_.isEmpty()) {
        const QString message =
            tr("Connection '%1' is referenced by one or more deployment parameters: '%2'. The values of deployment "
               "parameters are defined in ZYV Corvix so can not be replaced by Dravel.")
                .arg(connectionName_, deploymentParameters_.join(QStringLiteral(", ")));
        // Refusing ends the action before anything has changed; agreeing goes on with the editable
        // references only.
        if (!QZYVMessageBox::showWarning(tlnav::mainParent(), message,
                                         {.title = tr("Deployment Parameter Referenced"),
                                          .yesNoButtons = true,
                                          .questionText = tr("Do you wish to continue and replace all other "
                                                             "references to this connection?")}))
            return;
    }
    const TLParameterOwnerEntry& first = references_.first();
    const QString oldName = document_->getNamedConnectionProperties(first).connectionName;
    const ui::param::def::Parameter* definition = first.owner() ? first.owner()->getParameterDefinition(first.name()) : nullptr;
    if (!definition)
        return;
    // Works on a copy, so the changes made for the dialog leave the owner's definition as it is.
    ui::param::def::Parameter replacement = *definition;
    replacement.setSettings(ui::param::def::DropdownSettings());

    // Database connections skip this block, as services are a notion of web connections.
    if (!database_) {
        // The services every reference accepts (an empty list accepts all), less those any excludes.
        QStringList accepted;
        QStringList excluded;
        for (const TLParameterOwnerEntry& reference : std::as_const(references_)) {
            const NamedConnectionProperties properties = document_->getNamedConnectionProperties(reference);
            // A reference without a connection name, a definition or web settings puts no limit on
            // the services.
            if (properties.connectionName.isEmpty() || !properties.definition)
                continue;
            const auto& choices = properties.definition->choiceSettings();
            const auto* web = choices ? std::get_if<ChoiceSettings::WebConnectionSettings>(&choices->choiceSetSettings)
                                      : nullptr;
            if (!web)
                continue;
            const QStringList services = web->services();
            if (accepted.isEmpty()) {
                accepted = services;
            } else if (!services.isEmpty()) {
                // Keeps what both lists share, in the order of the first: Alpha and Beta, then
                // Beta and Gamma, leave Beta.
                QStringList both;
                for (const QString& service : std::as_const(accepted))
                    if (services.contains(service))
                        both.append(service);
                accepted = both;
            }
            // Exclusions are gathered from all references as a union, whereas accepted services
            // are intersected.
            for (const QString& service : web->excludedServices())
                if (!excluded.contains(service))
                    excluded.append(service);
        }
        // Done after the loop because a later reference may exclude a service that an earlier one
        // accepted.
        for (const QString& service : std::as_const(excluded))
            accepted.removeAll(service);
        // The copied definition may have no choice settings; a default set is then created to
        // carry the web settings.
        std::optional<ChoiceSettings> choices = replacement.choiceSettings();
        if (!choices)
            choices = ChoiceSettings();
        ChoiceSettings::WebConnectionSettings narrowed;
        narrowed.set_services(accepted);
        narrowed.set_excludedServices(excluded);
        choices->choiceSetSettings = narrowed;
        replacement.setChoiceSettings(choices);
    }

    // The form is queried by this name further down, so the initial value and the lookup must use
    // the same one.
    replacement.setName(QStringLiteral("CONN"));
    replacement.setRequired(false);
    replacement.setHiddenState(false, true);
    replacement.setPrompt(ui::core::noPrompt(tr("Replace '%0' with")).replace(QLatin1String("%0"), oldName));
    replacement.setLiteralType(ui::param::def::Parameter::LiteralType::String);
    ui::param::def::clearDynamicProperties(replacement);

    ui::param::def::Form definitionForm;
    definitionForm.setTitle(tr("Replace Connection '%1'").arg(oldName));
    definitionForm.parameters().emplace_back(replacement);
    auto* form = new ui::param::model::Form(definitionForm, nullptr, nullptr);
    // The display text for an unset parameter is not a connection name, so the form starts empty
    // in that case.
    const QString initial = oldName == ui::core::parameterNotSetDisplayValue() ? QString() : oldName;
    form->setValues({{QStringLiteral("CONN"), initial}});
    auto* view = new QZYVQueryView(form, tlnav::mainParent(), true, false, true);
    QZYVQueryDialog dialog(view, tlnav::mainParent());
    dialog.setWindowTitle(tr("Replace Connection '%1'").arg(oldName));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Should the form lack the parameter, the initial name is taken, which counts as no change.
    const ui::param::model::Parameter* chosen = view->form()->parameterByName(QStringLiteral("CONN"));
    const QString newName = chosen ? chosen->value() : initial;
    // Accepting the dialog without another choice stops here, before a compound exists, so no undo
    // step is made.
    if (newName == initial)
        return;

    auto* compound = new TLSuperDocCompoundOperation(*document_->parent());
    // The old value is read raw from each owner, and the new one is worked out per reference
    // rather than written as the bare name. A reference that has lost its owner is passed over.
    for (const TLParameterOwnerEntry& reference : std::as_const(references_)) {
        TLParameterOwner* owner = reference.owner();
        if (!owner)
            continue;
        compound->addOperation(new TLParameterEditOperation(
            reference.document(), owner, reference.name(),
            owner->getParameterValue(reference.name(), TLParameterOwner::kUnpackRaw),
            document_->substituteNewConnectionName(newName, reference), std::nullopt, true));
    }
    compound->setDescription(tr("Replace Connection '%0' with '%1'")
                                 .replace(QLatin1String("%0"), oldName)
                                 .replace(QLatin1String("%1"), newName));
    // Runs only after every edit has been added, so the whole replacement goes through as one
    // described step.
    compound->execute(false);
}

#include "moc_swapnamedconnectionaction.cpp"
