/*
 * Copies a parameter's definition, fits the copy with a localized prompt, a valid name and the
 * current value as default, and lets the user confirm it in a dialog. Once accepted, one compound
 * operation adds the new user parameter and points the owner's parameter at it. Nothing in the
 * document is changed before the dialog is accepted.
 */
#include "actions/createuserparameteraction.h"

#include "actions/navigatoritemactionsupport.h"
#include "app/tlapp.h"
#include "catalogue/transformercfg.h"
#include "document/tlparametereditoperation.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "operations/userparamaddoperation.h"
#include "parameters/tldialogeditor.h"
#include "parameters/tllocalizeguistring.h"
#include "params/defparameter.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/zqwattributedef.h"

// The owner and document are kept as plain pointers and are not looked up again, so both must
// outlive the action.
CreateUserParameterAction::CreateUserParameterAction(TLDoc* doc, TLParameterOwner* owner, const QString& name,
                                                     QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral("CreateUserParameter"), parent),
      owner_(owner),
      name_(name),
      doc_(doc)
{
    setText(tr("&Create User Parameter..."));
    setToolTip(tr("Create a new user parameter"));
    setStatusTip(tr("Create a new user parameter"));
    updateState();
}

void CreateUserParameterAction::updateState()
{
    // Without an application, main window or view there is no start page to test, and the
    // read-only rule decides.
    TLMainWindow* window = TLApp::instance_ ? TLApp::instance_->mainWindow() : nullptr;
    TLSuperDocView* view = window ? window->superView() : nullptr;
    if (view && view->isStartPageActive())
        setEnabled(false);
    else
        tlnav::applyReadOnlyRule(*this);
}

void CreateUserParameterAction::onTriggered()
{
    // The document's parent is needed too, because the compound operation is built on it.
    if (!owner_ || !doc_ || !doc_->parent())
        return;
    const ui::param::def::Parameter* definition = owner_->getParameterDefinition(name_);
    GlobalParameterMgr* manager = owner_->parameterManager();
    if (!definition || !manager)
        return;
    // Copied by value, so the changes below leave the owner's own definition as it is.
    ui::param::def::Parameter copy = *definition;
    QString context;
    // For a transformer the context is name, colon and version: "Sample" in version 3 gives
    // "Sample:3". Other owners leave it empty.
    if (auto* node = dynamic_cast<TLTransformerNode*>(owner_); node && node->transformerCfg())
        context = node->transformerCfg()->getName() + QLatin1Char(':')
            + QString::number(node->transformerCfg()->getVersion());
    copy.setPrompt(TLLocalizeGUIString(copy.prompt(), context));
    copy.setName(owner_->suggestedUserParameterName(name_));
    copy.setDefaultValue(QVariant(owner_->getParameterValue(name_, TLParameterOwner::kUnpackExpanded)));
    // A dataset manager is handed to the dialog only when the parameter is FEATURE_TYPES and the
    // owner is one; otherwise this is null.
    DatasetMgr* dataset = name_ == QLatin1String("FEATURE_TYPES") ? dynamic_cast<DatasetMgr*>(owner_) : nullptr;
    // A name the manager cannot take (invalid, or held by another parameter) is made fit before it shows.
    copy.setName(manager->makeValidName(copy.name()));
    const QHash<QString, QString> values = owner_->getMacroValues(name_, TLParameterOwner::kUnpackDecoded);
    const QList<zqw::AttributeDef> attributes = owner_->getAttributeDefs(name_);

    TLDialogEditor editor(tlnav::mainParent());
    if (!editor.promptParameterCreation(manager, name_, attributes, dataset, copy, values))
        return;

    auto* compound = new TLSuperDocCompoundOperation(*doc_->parent());
    // Added ahead of the edit, so that the parameter exists by the time the owner's value refers
    // to it.
    compound->addOperation(new UserParamAddOperation(doc_, {copy}, false, nullptr));
    compound->addOperation(new TLParameterEditOperation(doc_, owner_, name_,
                                                        owner_->getParameterValue(name_, TLParameterOwner::kUnpackRaw),
                                                        GlobalParameterMgr::getParameterReference(copy.name()),
                                                        std::nullopt, false));
    compound->setDescription(tr("Create User Parameter '%0'").arg(copy.name()));
    compound->execute(false);
}

#include "moc_createuserparameteraction.cpp"
