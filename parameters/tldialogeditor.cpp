#include "parameters/tldialogeditor.h"

#include "app/tlapp.h"
#include "canvas/tlcanvas.h"
#include "catalogue/transformercfg.h"
#include "catalogue/transformermgr.h"
#include "catalogue/zyvformat.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "editors/updatealltofloating.h"
#include "log/zyvnotbuilt.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "operations/deleteunreferenceduserparametersoperation.h"
#include "operations/tlobjectrenameoperation.h"
#include "operations/transformereditannotationsoperation.h"
#include "operations/transformereditparmsoperation.h"
#include "operations/restoreexposedcontainerfeaturetypesoperation.h"
#include "operations/transformerupgradeoperation.h"
#include "parameters/tllocalizeguistring.h"
#include "operations/userparamaddoperation.h"
#include "parameters/tltransformeruicontext.h"
#include "params/defparameter.h"
#include "prompter/qzyvparametereditor.h"
#include "uicore/displaytext.h"
#include "widgets/qzyvscopedcursor.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"
#include "xformview/editparms.h"

#include <QCoreApplication>
#include <QSet>
#include <QWidget>

namespace {

// The build from which dividing two integers gives a floating-point result.
constexpr int kFloatDivisionBuild = 15179;

// Ends rename tracking on every way out of the dialog and commit.
struct DialogEditorRenameTracking
{
    DialogEditorRenameTracking() { ZYVFormat::beginItemRenameTracking(); }
    ~DialogEditorRenameTracking()
    {
        if (ZYVFormat::isItemRenameTracking())
            ZYVFormat::endItemRenameTracking();
    }
};

// The label of a parameter as its field shows it: the prompt without its colon.
QString dialogEditorParameterLabel(const TLTransformerNode* node, const QString& name)
{
    const ui::param::def::Parameter* definition = node->getParameterDefinition(name);
    if (!definition)
        return QString();
    return ui::core::noPrompt(TLLocalizeGUIString(definition->prompt(), node->localizationContext()));
}

QString tr(const char* text)
{
    return QCoreApplication::translate("TLDialogEditor", text);
}

} // namespace

TLDialogEditor::TLDialogEditor(QWidget* parent) : parent_(parent) { }

TLDialogEditor::~TLDialogEditor() = default;

long TLDialogEditor::parentWindow() const
{
    return parent_ ? long(parent_->winId()) : 0;
}

QString TLDialogEditor::editDescription(int values, int annotations, const QString& valueLabel,
                                        const QString& annotationLabel, const QString& transformer)
{
    const QString lp = values == 1 ? valueLabel : QString();
    const QString la = annotations == 1 ? annotationLabel : QString();
    if (!lp.isEmpty() && !la.isEmpty() && lp == la)
        return tr("Update Value and Annotations on '%1' for '%2'").arg(lp, transformer);
    if (!lp.isEmpty() && !la.isEmpty())
        return tr("Update '%1' and Annotations on '%2' for '%3'").arg(lp, la, transformer);
    if (values >= 2 && annotations >= 2)
        return tr("Update %1 Parameters and %2 Annotations for '%3'").arg(values).arg(annotations).arg(transformer);
    if (values >= 2 && annotations == 1)
        return tr("Update %1 Parameters and Annotations on '%2' for '%3'").arg(values).arg(la, transformer);
    if (values == 0 && annotations == 1)
        return tr("Update Annotations on '%1' for '%2'").arg(la, transformer);
    if (values == 0 && annotations >= 2)
        return tr("Update %1 Annotations for '%2'").arg(annotations).arg(transformer);
    if (values == 1 && annotations >= 2)
        return tr("Update '%1' and %2 Annotations for '%3'").arg(lp).arg(annotations).arg(transformer);
    if (values == 1 && annotations == 0 && !lp.isEmpty()) // a parameter without a label is counted instead
        return tr("Update '%1' for '%2'").arg(lp, transformer);
    return tr("Update %1 Parameters for '%2'").arg(values).arg(transformer);
}

TLEditor::EditTransformerStatus TLDialogEditor::editTransformerParameters(TLTransformerNode* node,
                                                                          const QString& parameterName, bool flag)
{
    Q_UNUSED(flag);
    QZYVScopedCursor cursor(Qt::WaitCursor);
    auto result = editTransformerParametersImpl(node, parameterName, parentWindow(), false, false);
    return std::get<0>(result);
}

TLEditor::EditTransformerStatus TLDialogEditor::upgradeTransformer(TLTransformerNode* node)
{
    auto result = editTransformerParametersImpl(node, QString(), parentWindow(), true, false);
    return std::get<0>(result);
}

std::vector<std::pair<TLTransformerNode*, TLEditor::EditTransformerStatus>>
TLDialogEditor::upgradeTransformers(const std::vector<TLTransformerNode*>& nodes)
{
    std::vector<std::pair<TLTransformerNode*, EditTransformerStatus>> statuses;
    if (nodes.empty() || !nodes.front() || !nodes.front()->document())
        return statuses;
    TLSuperDoc& superDoc = *nodes.front()->document()->parent();
    auto combined = std::make_unique<TLSuperDocCompoundOperation>(superDoc);
    // The containers around the transformers follow their renamed feature types.
    RestoreExposedContainerFeatureTypesOperation::Operations containers =
        RestoreExposedContainerFeatureTypesOperation::getOperations(superDoc, nodes);
    combined->addOperation(containers.beforeUpgrade.release());
    batchMapping_ = containers.mappingCallback;
    QList<TLDoc*> changedDocuments;
    for (TLTransformerNode* node : nodes) {
        TLDoc* doc = node ? node->document() : nullptr;
        auto [status, step, finish, restore] = editTransformerParametersImpl(node, QString(), parentWindow(), true, true);
        if (step) {
            combined->addOperation(step.release());
            if (!changedDocuments.contains(doc))
                changedDocuments.append(doc);
        }
        statuses.emplace_back(node, status);
    }
    batchMapping_ = nullptr;
    for (TLDoc* doc : std::as_const(changedDocuments))
        combined->addOperation(new DeleteUnreferencedUserParametersOperation(doc));
    combined->addOperation(containers.afterUpgrade.release());
    if (!changedDocuments.isEmpty()) {
        combined->setDescription(tr("Upgrade Multiple Transformers"));
        combined.release()->execute(false);
        if (TLApp::instance_ && TLApp::instance_->mainWindow())
            TLApp::instance_->mainWindow()->refreshDockWidgets();
    }
    return statuses;
}

TLDialogEditor::EditTransformerResult TLDialogEditor::editTransformerParametersImpl(TLTransformerNode* node,
                                                                                    const QString& parameterName,
                                                                                    long parentWindow, bool upgrade,
                                                                                    bool batch)
{
    auto discard = [](std::unique_ptr<TransformerCfg>) {};
    if (!node || !node->document() || !node->transformerCfg())
        return {Failed, nullptr, discard, nullptr};

    // 1. End any in-place edit on the current canvas.
    if (TLApp::instance_ && TLApp::instance_->mainWindow())
        if (TLSuperDocView* view = TLApp::instance_->mainWindow()->superView())
            if (TLCanvas* canvas = view->currentCanvas())
                canvas->endEdits();
    // 2. Batch mode is for upgrades only.
    if (batch && !upgrade)
        return {Failed, nullptr, discard, nullptr};

    TLDoc* doc = node->document();
    TLSuperDoc& superDoc = *doc->parent();
    TransformerCfg* cfg = node->transformerCfg();
    // The configuration's instance name follows the node's.
    if (cfg->getIdentifier() != node->name())
        cfg->setIdentifier(node->name());

    // 3. Snapshot.
    const QStringList snapshotNames = cfg->getParameterNames();
    const QString snapshotName = node->name();
    QHash<QString, QString> oldValues;
    for (const QString& name : snapshotNames)
        oldValues.insert(name, node->getParameterValue(name));
    const auto snapshotAnnotations = cfg->getParameterAnnotations();
    std::unique_ptr<TransformerCfg> saved = cfg->clone();

    // 4. Upgrades: the upgrade step is built first, and building it upgrades the node.
    std::unique_ptr<TLSuperDocOperation> upgradeStep;
    if (upgrade) {
        const QString target = cfg->upgradeTransformerName();
        if (!TransformerMgr::instance().getTransformer(target, ITransformerMgr::NEWEST_VERSION)
            && !(TLApp::instance_
                 && TLApp::instance_->loadRemoteTransformer(target, ITransformerMgr::NEWEST_VERSION, true)))
            return {DownloadFailed, nullptr, discard, nullptr};
        if (batch)
            upgradeStep = std::make_unique<TransformerUpgradeOperation>(node, batchMapping_);
        else
            upgradeStep.reset(composeSingleTransformerUpgradeOperation(superDoc, node, nullptr));
        cfg = node->transformerCfg();
        for (const QString& name : cfg->getParameterNames())
            if (!oldValues.contains(name))
                oldValues.insert(name, QString());
    }
    // The dialog edits a copy: the node's configuration changes only through the step built from what
    // was accepted, so that one undo restores values, annotations and name together.
    std::unique_ptr<TransformerCfg> edited = cfg->clone();
    // A value as the node would read it from the edited copy (a name the node has no parameter for reads
    // empty).
    const auto editedValue = [&](const QString& name) {
        return node->hasParameter(name) ? edited->getParameterValue(name, TransformerCfg::Raw) : QString();
    };

    // 5. Division settings and rename tracking.
    const bool promptForFloat = node->lastEditBuild() < kFloatDivisionBuild;
    QZYVParameterEditor::promptForFloatDivision = promptForFloat;
    QZYVParameterEditor::updateAllTransformersToFloat = false;
    DialogEditorRenameTracking tracking;

    // 6.-7. The dialog.
    TLTransformerUIContext context(node);
    QList<QString> parameterNames = edited->getParameterNames();
    ui::xform::view::EditParamsInput input;
    input.parentWindow = parentWindow;
    input.session = TLApp::instance_ ? TLApp::instance_->session() : nullptr;
    input.parameterNames = &parameterNames;
    input.context = &context;
    input.cfg = edited.get();
    input.parameterName = parameterName;
    input.previousCfg = upgrade ? saved.get() : nullptr;
    ui::xform::view::EditParamsOutput output;
    const int answer = ui::xform::view::editParms(input, &output, !batch);
    EditTransformerStatus status = Failed;
    switch (unsigned(answer)) {
    case 0: status = Accepted; break;
    case 1: status = Cancelled; break;
    case 2: status = Skipped; break;
    default: status = Failed; break;
    }

    // 8. The node's parameters count as edited once an accepted edit changes them, inside its step (the
    // value edit below): a dialog only looked at, cancelled or accepted unchanged leaves the workspace as
    // it was.

    // 9. Commit.
    bool committed = false;
    std::unique_ptr<TLSuperDocCompoundOperation> deferred;
    if (status == Accepted) {
        if (TLApp::instance_)
            TLApp::instance_->logRenamedItems();
        auto step = std::make_unique<TLSuperDocCompoundOperation>(superDoc);
        if (!output.picture.isEmpty())
            step->setScreenshotBuffer(output.picture);
        UserParamAddOperation::addCreatedParameters(doc, output.userParameters, *step);

        // What the dialog wrote into the copy, compared with the snapshot.
        QStringList names = snapshotNames;
        for (const QString& name : edited->getParameterNames())
            if (!names.contains(name))
                names.append(name);
        QHash<QString, QString> changedOld;
        QHash<QString, QString> changedNew;
        const QStringList current = edited->getParameterNames();
        for (const QString& name : names) {
            // A parameter of the old version that the new one lacks went with the upgrade: writing it back
            // (empty) would leave a stray value that makes the transformer incomplete. Undo puts the old
            // configuration back whole.
            if (upgrade && !current.contains(name))
                continue;
            const QString now = editedValue(name);
            if (now != oldValues.value(name) || edited->isUpgraded()) {
                // Undoing an upgrade puts the old configuration back whole: a parameter only the new
                // version has is not written into it (an empty value there would be taken over by the
                // next upgrade).
                if (!upgrade || snapshotNames.contains(name))
                    changedOld.insert(name, oldValues.value(name));
                changedNew.insert(name, now);
            }
        }
        const QString newName = edited->getIdentifier();
        const auto currentAnnotations = edited->getParameterAnnotations();
        QSet<QString> changedAnnotations;
        for (auto it = currentAnnotations.cbegin(); it != currentAnnotations.cend(); ++it)
            if (snapshotAnnotations.value(it.key()) != it.value())
                changedAnnotations.insert(it.key());
        for (auto it = snapshotAnnotations.cbegin(); it != snapshotAnnotations.cend(); ++it)
            if (!currentAnnotations.contains(it.key()))
                changedAnnotations.insert(it.key());

        // The rename belongs to the step (it used to happen outside it, so that undo kept the name).
        if (newName != snapshotName && !newName.isEmpty())
            step->addOperation(new TLObjectRenameOperation(doc, node->id(), newName, false, false));
        const QString valueLabel =
            changedNew.size() == 1 ? dialogEditorParameterLabel(node, changedNew.cbegin().key()) : QString();
        const QString annotationLabel =
            changedAnnotations.size() == 1 ? dialogEditorParameterLabel(node, *changedAnnotations.cbegin()) : QString();
        if (!changedNew.isEmpty() || QZYVParameterEditor::promptForFloatDivision != promptForFloat)
            step->addOperation(new TransformerEditParmsOperation(node, changedOld, changedNew, {}, output.inputRenames,
                                                                 output.outputRenames, false));
        if (!changedAnnotations.isEmpty())
            step->addOperation(new TransformerEditAnnotationsOperation(node, snapshotAnnotations, currentAnnotations,
                                                                       changedAnnotations, node->lastEditBuild()));
        if (QZYVParameterEditor::updateAllTransformersToFloat)
            step->addOperation(new UpdateAllToFloating(superDoc));
        // A batch looks for parameters nothing refers to any more once, after all of its upgrades.
        if (!batch)
            step->addOperation(new DeleteUnreferencedUserParametersOperation(doc));
        if (upgradeStep)
            step->addOperation(upgradeStep.release());
        if (upgrade)
            step->setDescription(tr("Upgrade '%1' Transformer from '%2' version %3 to '%4' version %5")
                                     .arg(saved->getIdentifier(), saved->getTypeName())
                                     .arg(saved->getVersion())
                                     .arg(node->transformerCfg()->getTypeName())
                                     .arg(node->transformerCfg()->getVersion()));
        else
            step->setDescription(editDescription(int(changedNew.size()), int(changedAnnotations.size()), valueLabel,
                                                 annotationLabel, newName.isEmpty() ? snapshotName : newName));
        if (batch) {
            deferred = std::move(step); // the caller combines the steps of every transformer
        } else {
            // A step that changes nothing is not kept by the stack: an accepted dialog without changes
            // leaves no entry in the history.
            step.release()->execute(false);
        }
        committed = true;
    }

    // 10. Finishing step.
    upgradeStep.reset(); // built for a dialog that was refused: never executed
    if (status != Accepted && (cfg->isUpgraded() || upgrade)) {
        node->setTransformerCfg(std::move(saved), false, true);
        node->notifyOfChange(TLObjProps::ToolbarModified);
        cfg = node->transformerCfg();
    }
    cfg->setUpgraded(false);
    node->setOldTransformerCfg(nullptr);
    if (committed && !batch)
        node->refreshInputs(true);
    return {status, std::move(deferred), discard, nullptr};
}
