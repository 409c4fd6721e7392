/*
 * Edits a parameter in one of two dialogs and, for the general form, turns the accepted result
 * into a single operation. The form is filled from the manager, the user's result is compared with
 * the values it started with, and the differences go into three hashes with the same keys: old
 * values, new values and flags. The dataset dialog takes its own path and returns before any of
 * this.
 */
#include "edituserparameterdefaultaction.h"

#include "navigatoritemactionsupport.h"

#include "document/globalparameteruicontext.h"
#include "document/rundialog.h"
#include "document/tlbuildglobalparamform.h"
#include "document/tlmultiparametereditoperation.h"
#include "parameters/tldialogeditor.h"
#include "params/defform.h"
#include "params/defparameter.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"

namespace {

// A case-sensitive prefix test: "SourceDataset_A" matches, "sourcedataset_A" does not. The last
// prefix has no trailing underscore, so the bare name matches too.
bool editDefaultIsDatasetName(const QString& name)
{
    return name.startsWith(QLatin1String("SourceDataset_")) || name.startsWith(QLatin1String("DestDataset_"))
        || name.startsWith(QLatin1String("FANOUT_EXPRESSION"));
}

} // namespace

// Without a document the manager is null, and a trigger then ends before any dialog.
EditUserParameterDefaultAction::EditUserParameterDefaultAction(TLDoc* doc, const QString& name,
                                                               const QString& referringName, QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral("EditUserParameterDefault"), parent),
      manager_(doc ? doc->globalParameterManager() : nullptr),
      name_(name),
      referringName_(referringName),
      doc_(doc)
{
    setText(tr("Edit &Value..."));
    updateState();
}

void EditUserParameterDefaultAction::updateState()
{
    tlnav::applyReadOnlyRule(*this);
}

void EditUserParameterDefaultAction::onTriggered()
{
    // Reset first, so that an early return or a cancelled dialog does not report the acceptance of
    // an earlier trigger.
    accepted_ = false;
    if (tlnav::currentCanvasReadOnly() || !manager_)
        return;
    // Either name can lead to the dataset dialog. When the manager finds no dataset for the pair,
    // control falls through to the general form below.
    if (editDefaultIsDatasetName(name_) || editDefaultIsDatasetName(referringName_)) {
        if (DatasetMgr* dataset = manager_->getDatasetManagerForParameter(name_, referringName_)) {
            TLDialogEditor editor(tlnav::mainParent());
            accepted_ = editor.editDatasetParameters(dataset, referringName_);
            return;
        }
    }
    const ui::param::def::Parameter* definition = manager_->getParameterDefinition(name_);
    if (!definition)
        return;
    ui::param::def::Form form;
    QHash<QString, QString> values;
    // Fills both the form and its starting values. These values stay untouched while the dialog
    // writes to a separate hash, because the comparisons below need both sides.
    TLBuildGlobalParamForm(*manager_, name_, form, values, *definition);
    GlobalParameterUIContext context(manager_->getAttributeDefs(name_), manager_, name_);
    QHash<QString, QString> result;
    const bool readOnly = manager_->getParameterKind(name_) == kDeploymentParameter;
    if (!RunDialog(form, values, result, QStringLiteral("tl_pp_edit_value"), &context, nullptr, readOnly))
        return;
    accepted_ = true;

    QHash<QString, QString> oldValues;
    QHash<QString, QString> newValues;
    QHash<QString, int> flags;
    const QString stored = manager_->getParameterValue(name_, TLParameterOwner::kUnpackRaw);
    // Read in raw form, as the old value to return to. If the stored text shows expanded as
    // "/data/a.txt" and is accepted unchanged, old and new both hold the stored text; edited to
    // "/data/b.txt", the new value is that literal text.
    oldValues.insert(name_, stored);
    // The form shows the value with its references expanded: one the user left as it was keeps the
    // stored text, references included.
    newValues.insert(name_, result.value(name_) == values.value(name_) ? stored : result.value(name_));
    flags.insert(name_, 1);
    // The further global parameters the form carries (a browser's) take what the user changed; the
    // hidden macro carriers are no parameters of the manager and are left alone.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QString& further = it.key();
        // A key missing from the result falls back to its starting value and so counts as
        // unchanged. The edited parameter is skipped because its entries are already made, with
        // the stored text taken into account.
        if (further == name_ || !manager_->getIsParameter(further) || result.value(further, it.value()) == it.value())
            continue;
        oldValues.insert(further, manager_->getParameterValue(further, TLParameterOwner::kUnpackRaw));
        newValues.insert(further, result.value(further));
        flags.insert(further, 1);
    }
    // One operation carries the main parameter and the further ones together, so a single undo
    // takes them all back.
    auto* op = new TLMultiParameterEditOperation(doc_, manager_, oldValues, newValues, flags, true);
    op->setDescription(tr("Edit User Parameter '%0' Default Value").arg(name_));
    op->execute(false);
}

#include "moc_edituserparameterdefaultaction.cpp"
