#include "editparameteraction.h"

#include "navigatoritemactionsupport.h"

#include "document/tlparametereditoperation.h"
#include "params/defparameter.h"
#include "params/parametersettings.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlparameterowner.h"

EditParameterAction::EditParameterAction(TLDoc* doc, TLParameterOwner* owner, const QString& name, QObject* parent)
    : QZYVAbstractTriggeredAction(tr("&Edit Parameter Value..."), QStringLiteral("EditParameter"), parent),
      doc_(doc),
      owner_(owner),
      name_(name)
{
}

void EditParameterAction::onTriggered()
{
    if (!doc_ || !owner_ || tlnav::currentCanvasReadOnly())
        return;
    const ui::param::def::Parameter* def = owner_->getParameterDefinition(name_);
    const bool secret = def && def->holds<ui::param::def::PasswordSettings>();
    const QString old = owner_->getParameterValue(name_, TLParameterOwner::kUnpackRaw);
    const QString prompt = def && !def->prompt().isEmpty() ? def->prompt() : name_;
    const std::optional<QString> value = tlnav::promptValue(tr("Edit Parameter Value"), prompt, old, secret);
    if (!value || *value == old)
        return;
    auto* op = new TLParameterEditOperation(doc_, owner_, name_, old, *value, false);
    op->setDescription(tr("Edit Parameter '%0'").arg(prompt));
    op->execute(false);
}

#include "moc_editparameteraction.cpp"
