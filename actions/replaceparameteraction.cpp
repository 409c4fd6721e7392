#include "actions/replaceparameteraction.h"

#include "actions/navigatoritemactionsupport.h"
#include "actions/selectfromparameterlistdialog.h"
#include "document/tlparametereditoperation.h"
#include "operations/deleteunreferenceduserparametersoperation.h"
#include "operations/deploymentparameteraddoperation.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "uicore/displaytext.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsuperdoc.h"

ReplaceParameterAction::ReplaceParameterAction(TLDoc* doc, GlobalParameterKind kind, const QString& name,
                                               QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral("replaceParameter"), parent),
      doc_(doc),
      manager_(doc ? doc->globalParameterManager() : nullptr),
      kind_(kind),
      name_(name)
{
    if (manager_)
        usages_ = manager_->getOwners(name);
    if (kind == kDeploymentParameter) {
        setText(tr("Re&place..."));
        setToolTip(tr("Replace parameter \"%1\"").arg(name));
    } else {
        setText(tr("Re&place with Deployment Parameter..."));
        setToolTip(tr("Replace parameter \"%1\" with a deployment parameter").arg(name));
    }
    setStatusTip(tr("Replace all occurrences of \"%1\" with another parameter").arg(name));
    updateState();
}

void ReplaceParameterAction::updateState()
{
    setEnabled(!usages_.isEmpty() && !tlnav::currentCanvasReadOnly());
}

QString ReplaceParameterAction::replaceReferences(const QString& value, const QString& from, const QString& to)
{
    static const QStringList kForms{
        QStringLiteral("$(%0)"),
        QStringLiteral("ZYV_MacroValues<openbracket><apos>%0<apos><closebracket>"),
        QStringLiteral("zyv.macroValues<openbracket><apos>%0<apos><closebracket>"),
        QStringLiteral("ZYV_MacroValues<openparen>%0<closeparen>"),
    };
    QString result = value;
    for (const QString& form : kForms)
        result.replace(QString(form).replace(QStringLiteral("%0"), from), QString(form).replace(QStringLiteral("%0"), to),
                       Qt::CaseSensitive);
    return result;
}

void ReplaceParameterAction::onTriggered()
{
    if (usages_.isEmpty() || !manager_ || !doc_ || !doc_->parent())
        return;
    QString replacement = presetReplacement;
    if (replacement.isEmpty()) {
        const QList<GlobalParameterKind> kinds = kind_ == kDeploymentParameter
            ? QList<GlobalParameterKind>{kDeploymentParameter, kServerParameter, kUserParameter}
            : QList<GlobalParameterKind>{kDeploymentParameter};
        SelectFromParameterListDialog dialog(kinds, tr("Replace Parameter '%1'").arg(name_),
                                             ui::core::noPrompt(tr("Replace '%0' with")).arg(name_), QString(),
                                             *manager_, replacement, tlnav::mainParent());
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    if (replacement == name_)
        return;
    auto* compound = new TLSuperDocCompoundOperation(*doc_->parent());
    if (addPresetAsDeploymentParameter && replacement == presetReplacement && !manager_->hasParameter(replacement))
        compound->addOperation(new DeploymentParameterAddOperation(doc_, {replacement}));
    QList<TLDoc*> documents;
    for (const TLParameterOwnerEntry& usage : std::as_const(usages_)) {
        TLParameterOwner* owner = usage.owner();
        const QString oldValue = owner->getParameterValue(usage.name(), TLParameterOwner::kUnpackRaw);
        compound->addOperation(new TLParameterEditOperation(usage.document(), owner, usage.name(), oldValue,
                                                            replaceReferences(oldValue, name_, replacement),
                                                            std::nullopt, false));
        if (!documents.contains(usage.document()))
            documents.append(usage.document());
    }
    // The user parameters the edits leave without references go in the same step: one clean-up per
    // document after all its edits, rather than a look over the whole workspace after each of them.
    for (TLDoc* document : std::as_const(documents))
        compound->addOperation(new DeleteUnreferencedUserParametersOperation(document));
    compound->setDescription(tr("Replace Parameter '%0' with '%1'").arg(name_, replacement));
    compound->execute(false);
}

#include "moc_replaceparameteraction.cpp"
