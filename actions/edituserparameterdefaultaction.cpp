#include "edituserparameterdefaultaction.h"

#include "navigatoritemactionsupport.h"

#include "document/tlparametereditoperation.h"
#include "params/defparameter.h"
#include "params/parametersettings.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"

EditUserParameterDefaultAction::EditUserParameterDefaultAction(TLDoc* doc, const QString& userParameterName,
                                                               const QString& parameterName, QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Edit &Value..."), QStringLiteral("EditUserParameterDefault"), parent),
      doc_(doc),
      userParameter_(userParameterName),
      parameter_(parameterName)
{
    setEnabled(!tlnav::currentCanvasReadOnly());
}

void EditUserParameterDefaultAction::onTriggered()
{
    GlobalParameterMgr* mgr = doc_ ? doc_->globalParameterManager() : nullptr;
    if (!mgr || !mgr->getIsParameter(userParameter_) || tlnav::currentCanvasReadOnly())
        return;
    const ui::param::def::Parameter* def = mgr->getParameterDefinition(userParameter_);
    const bool secret = def && def->holds<ui::param::def::PasswordSettings>();
    const QString old = mgr->getParameterValue(userParameter_, TLParameterOwner::kUnpackRaw);
    const QString prompt = def && !def->prompt().isEmpty() ? def->prompt() : userParameter_;
    const std::optional<QString> value = tlnav::promptValue(tr("Edit User Parameter"), prompt, old, secret);
    if (!value || *value == old)
        return;
    auto* op = new TLParameterEditOperation(doc_, mgr, userParameter_, old, *value, false);
    op->setDescription(tr("Edit User Parameter '%0' Default Value").arg(userParameter_));
    op->execute(false);
}

#include "moc_edituserparameterdefaultaction.cpp"
