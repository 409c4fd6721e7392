// The dialog editor's entry points for global parameters: routing one parameter to the dialog that
// fits it, and defining a user parameter before it is created.
#include "parameters/tldialogeditor.h"

#include "actions/edituserparameterdefaultaction.h"
#include "actions/manageuserparametersaction.h"
#include "app/tlapp.h"
#include "document/globalparameteruicontext.h"
#include "document/tlsuperdocscopedoperation.h"
#include "mainwindow/tlmainwindow.h"
#include "operations/userparameditdefinitionoperation.h"
#include "params/defparameter.h"
#include "prompter/qzyvuserparamdefinitiondlg.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlparameterdef.h"
#include "wsmodel/tlsuperdoc.h"

#include <QDialog>
#include <QObject>

// Chooses a dialog for a global parameter from its definition, either to edit an existing one or
// to settle the definition of one about to be created. A parameter that supports the
// feature-types-to-read dialog goes there first, in both cases. When editing, the remaining user
// parameters go to the parameter manager action and all others to the default-value action. Those
// two branches return true once the action has run, so callers must read lastDialogAccepted_ to
// learn whether the user accepted. Creation changes nothing in the document here and hands the
// result back through its reference argument.
bool TLDialogEditor::editGlobalParameter(GlobalParameterMgr* manager, const QString& name)
{
    // Cleared first, so an early return cannot leave the answer of a previous dialog behind.
    lastDialogAccepted_ = false;
    const ui::param::def::Parameter* definition = manager ? manager->getParameterDefinition(name) : nullptr;
    const TLParameterDef* record = manager ? manager->parameterDefinition(name) : nullptr;
    if (!definition || !record)
        return false;
    TLDoc* doc = manager->ownerDocument();

    if (DatasetMgr* dataset = supportsFeatureTypeTypesToReadDlg(manager, nullptr, *definition)) {
        // The dialog works on a copy whose default is the parameter's current expanded value, so
        // it opens on what is in effect while the stored definition stays as it is until the
        // operation runs.
        ui::param::def::Parameter edited = *definition;
        edited.setDefaultValue(QVariant(manager->getParameterValue(name, TLParameterOwner::kUnpackExpanded)));
        // A copy rather than the pointer, because the operation needs the old state after the
        // dialog has run.
        const TLParameterDef before = *record;
        const QString description = QObject::tr("Edit User Parameter: '%0'").arg(name);
        // The dialog also sets the dataset's list mode and list: in one step with the new definition.
        bool accepted = false;
        {
            // The inner braces matter: the definition operation must execute while this scope is
            // open to share its step, and the scope closes before the result is stored.
            TLSuperDocScopedOperation scope(description, doc, doc ? doc->parent() : nullptr);
            accepted = doFeatureTypesToReadEditDialog(manager, dataset, edited);
            if (accepted) {
                TLParameterDef after = before;
                after.setParameter(edited);
                auto* op = new UserParamEditDefinitionOperation(doc, {after}, {before}, nullptr);
                op->setDescription(description);
                op->execute(false);
            }
        }
        lastDialogAccepted_ = accepted;
        return accepted;
    }

    if (manager->getParameters(kUserParameter).contains(name)) {
        TLMainWindow* window = TLApp::instance_ ? TLApp::instance_->mainWindow() : nullptr;
        ManageUserParametersAction action(window ? window->superView() : nullptr, name, nullptr);
        action.onTriggered();
        lastDialogAccepted_ = action.accepted();
        return true;
    }
    EditUserParameterDefaultAction action(doc, name, QString(), nullptr);
    action.onTriggered();
    lastDialogAccepted_ = action.accepted();
    return true;
}

// False means a null manager or a cancelled dialog.
bool TLDialogEditor::promptParameterCreation(GlobalParameterMgr* manager, const QString& name,
                                             const QList<zqw::AttributeDef>& attributes, DatasetMgr* datasetManager,
                                             ui::param::def::Parameter& definition, const QHash<QString, QString>&)
{
    if (!manager)
        return false;
    // Without a dataset manager the general definition dialog is used, even for a parameter of
    // this kind.
    if (datasetManager && supportsFeatureTypeTypesToReadDlg(manager, datasetManager, definition))
        return doFeatureTypesToReadEditDialog(manager, datasetManager, definition);
    GlobalParameterUIContext context(attributes, manager, name);
    // The definition's own name is taken out of the forbidden set, or the dialog would be given
    // its starting name as invalid. With A and B forbidden and a definition named B, only A stays
    // forbidden.
    QSet<QString> invalid = manager->getInvalidNames({});
    invalid.remove(definition.name());
    QZYVUserParamDefinitionDlg dialog(parent_, definition, invalid, context);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    definition = dialog.getDefinition();
    return true;
}
