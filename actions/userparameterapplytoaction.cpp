/*
 * onTriggered collects the candidates, shows them with the current references ticked and compares
 * the selection before and after the dialog. Each ticked label becomes an edit to a reference, and
 * each label that lost its tick an edit to a plain value. All edits go into one compound
 * operation, which runs at the end; a cancelled dialog leaves the document as it was.
 */
#include "actions/userparameterapplytoaction.h"

#include "actions/navigatoritemactionsupport.h"
#include "document/rundialog.h"
#include "document/tlparametereditoperation.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "params/defparameter.h"
#include "uicore/displaytext.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsuperdoc.h"

#include <QHash>
#include <QObject>

UserParameterApplyToAction::UserParameterApplyToAction(TLDoc* doc, const QString& name, QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral("UserParameterApplyTo"), parent),
      name_(name),
      doc_(doc)
{
    setText(tr("&Apply to..."));
    updateState();
}

void UserParameterApplyToAction::updateState()
{
    tlnav::applyReadOnlyRule(*this);
}

QList<UserParameterApplyToAction::Candidate> UserParameterApplyToAction::candidates() const
{
    QList<Candidate> result;
    const GlobalParameterMgr* manager = doc_ ? doc_->globalParameterManager() : nullptr;
    if (!manager)
        return result;
    for (TLParameterOwner* owner : doc_->parameterOwners()) {
        GlobalParameterMgr* ownerManager = owner->parameterManager();
        if (!ownerManager)
            continue;
        const QString ownerLabel = owner->ownerLabel();
        // A return inside the lambda skips just this value; the walk goes on with the next one.
        owner->forEachStoredValue([&](const QString& parameter, const QString& value) {
            if (owner == manager && parameter == name_)
                return; // a parameter is not applied to itself
            if (!owner->isApplyToCandidate(parameter) || !owner->editsParameterItself(parameter))
                return;
            const ui::param::def::Parameter* definition = owner->getParameterDefinition(parameter);
            if (!definition || !owner->canLinkToUserParameter(parameter))
                return;
            Candidate candidate;
            candidate.label = ownerLabel + QStringLiteral(" - ") + ui::core::noPrompt(definition->prompt());
            candidate.owner = owner;
            candidate.parameter = parameter;
            QString referenced;
            // Ticked only when the stored value is a reference and names this very user parameter;
            // a reference to another one stays unticked.
            candidate.selected = ownerManager->getIsParameterReference(value, &referenced) && referenced == name_;
            result.append(candidate);
        });
    }
    return result;
}

void UserParameterApplyToAction::onTriggered()
{
    GlobalParameterMgr* manager = doc_ ? doc_->globalParameterManager() : nullptr;
    if (!manager || !doc_->parent() || manager->getParameterGuiType(name_).getType().isEmpty())
        return;
    const QList<Candidate> found = candidates();
    if (found.isEmpty())
        return;
    QList<QString> labels;
    QHash<QString, int> byLabel; // a repeated label stands for the last parameter of that label
    QList<QString> selection;
    // Runs parallel to the initial selection: entry i is the index in `found` of the label at i,
    // so the untick loop below needs no lookup by label.
    QList<int> initiallySelected;
    for (int i = 0; i < found.size(); ++i) {
        labels.append(found[i].label);
        byLabel.insert(found[i].label, i);
        if (found[i].selected) {
            selection.append(found[i].label);
            initiallySelected.append(i);
        }
    }
    // Copied because the dialog changes `selection` in place, and the old state is needed to find
    // what was unticked.
    const QList<QString> before = selection;
    if (!RunMultiSelectDialog(QObject::tr("Apply Parameter"), labels, selection, QStringLiteral("tl_pp_apply_to")))
        return;

    auto* compound = new TLSuperDocCompoundOperation(*doc_->parent());
    const QString reference = GlobalParameterMgr::getParameterReference(name_);
    // Labels that were ticked before are not left out. With A and B ticked before and B and C
    // after, this loop adds edits for B and C, and the next one an edit for A.
    for (const QString& label : std::as_const(selection)) {
        const Candidate& c = found[byLabel.value(label)];
        compound->addOperation(new TLParameterEditOperation(doc_, c.owner, c.parameter,
                                                            c.owner->getParameterValue(c.parameter, TLParameterOwner::kUnpackRaw),
                                                            reference, std::nullopt, false));
    }
    for (int i = 0; i < before.size(); ++i) {
        if (selection.contains(before[i]))
            continue;
        // An unticked parameter takes the value of the user parameter it referred to.
        const Candidate& c = found[initiallySelected[i]];
        // The raw text serves twice: as the old value of the edit and as the reference from which
        // the user parameter's name is taken. The new value is read decoded, unlike the old one.
        const QString oldValue = c.owner->getParameterValue(c.parameter, TLParameterOwner::kUnpackRaw);
        const QString referenced = manager->getParameterName(oldValue);
        const QString newValue = manager->getParameterValue(referenced, TLParameterOwner::kUnpackDecoded);
        compound->addOperation(new TLParameterEditOperation(doc_, c.owner, c.parameter, oldValue, newValue,
                                                            std::nullopt, false));
    }
    compound->setDescription(QObject::tr("Apply Parameter"));
    compound->execute(false);
}

#include "moc_userparameterapplytoaction.cpp"
