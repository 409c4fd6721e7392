/*
 * Passes the builder's questions on to the dialog, its parameter manager and the owner document,
 * and copies values from a preview into a form's defaults. It holds just a pointer to the dialog,
 * which owns it and must outlive it.
 */
#include "parameters/qzyvuserparametertrellancallback.h"

#include "parameters/qzyvuserparametermgr.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "params/parametersettings.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"

QZYVUserParameterTrellanCallback::QZYVUserParameterTrellanCallback(QZYVUserParameterMgr& dialog) : dialog_(&dialog) { }

bool QZYVUserParameterTrellanCallback::isReferenced(const QString& name) const
{
    const GlobalParameterMgr& manager = dialog_->manager();
    // A parameter so far created only in the dialog is unknown to the manager and counts as not
    // referenced, without its owners being asked for.
    return manager.getIsParameter(name) && !manager.getOwners(name).isEmpty();
}

QString QZYVUserParameterTrellanCallback::docName() const
{
    const TLDoc* doc = dialog_->manager().ownerDocument();
    return doc ? doc->title() : QString();
}

void QZYVUserParameterTrellanCallback::applyDefaultsFromPreview(std::unique_ptr<ui::param::model::Form>& target,
                                                                const ui::param::model::Form& reference,
                                                                const ui::param::model::Form& preview) const
{
    if (!target)
        return;
    for (const ui::param::model::Parameter* shown : preview.parameters()) {
        // The tests below use the reference form's parameter, matched by name, while the value
        // comes from the preview. A parameter the reference lacks is skipped.
        const ui::param::model::Parameter* defined = reference.parameterByName(shown->name());
        // Without a value of its own to keep: groups, messages, hidden or inactive parameters. A password
        // typed in the preview never becomes a stored default.
        if (!defined || defined->isGroup() || defined->isMessage() || defined->definition().isHidden()
            || !defined->isVisible() || defined->isInactive()
            || defined->definition().holds<ui::param::def::PasswordSettings>())
            continue;
        target->setDefaultValue(shown->name(), shown->value());
    }
}

QZYVApplicationOperationStack* QZYVUserParameterTrellanCallback::operationStack()
{
    // The dialog's own stack, the same one the toolbar's Undo and Redo act on.
    return dialog_->operationStack();
}
