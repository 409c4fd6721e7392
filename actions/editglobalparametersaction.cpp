/*
 * Shows a relaxed copy of the user parameters' form, filled with the raw stored values, and
 * compares what the user accepts with those values. Only entries that differ reach the operation,
 * which gets the old value, the new value and a flag for each name. Cancelling, or accepting
 * without a change, makes no operation.
 */
#include "editglobalparametersaction.h"

#include "navigatoritemactionsupport.h"

#include "document/globalparameteruicontext.h"
#include "document/tlmultiparametereditoperation.h"
#include "params/defform.h"
#include "params/defparameter.h"
#include "params/modelform.h"
#include "prompter/qzyvguibuildertestdlg.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"

#include <QDialog>

EditGlobalParametersAction::EditGlobalParametersAction(GlobalParameterMgr* manager, const QString& focusName,
                                                       QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral("EditGlobalParametersAction"), parent),
      manager_(manager),
      focusName_(focusName)
{
    setText(tr("&Edit User Parameter Default Values..."));
    setToolTip(tr("Edits the default values for user parameters"));
    setStatusTip(tr("Edits the default values for user parameters"));
    updateState();
}

void EditGlobalParametersAction::updateState()
{
    const bool any = manager_ && !manager_->getParameters(kUserParameter).isEmpty();
    setEnabled(any && !tlnav::currentCanvasReadOnly());
}

void EditGlobalParametersAction::onTriggered()
{
    // The enabled state is only as fresh as the last updateState() call, so the read-only rule is
    // tested again.
    if (tlnav::currentCanvasReadOnly() || !manager_)
        return;
    const ui::param::model::Form* query = manager_->getQuery(kUserParameter);
    if (!query)
        return;
    GlobalParameterUIContext context({}, manager_, QString());
    // Every parameter shows and none has to be filled in.
    ui::param::def::Form definition = query->definition();
    // The definition has to be relaxed before the model form is built from it below.
    ui::param::def::walkParameters(definition.parameters(), [](ui::param::def::Parameter& p) {
        p.setRequired(false);
        ui::param::def::clearDynamicProperties(p);
    });
    ui::param::model::Form form(definition, &context, nullptr);
    QHash<QString, QString> oldValues;
    ui::param::def::walkParameters(definition.parameters(), [&](const ui::param::def::Parameter& p) {
        // A name that the manager does not know as a parameter gets no old value, and the
        // comparison after the dialog therefore drops it.
        if (manager_->getIsParameter(p.name()))
            oldValues.insert(p.name(), manager_->getParameterValue(p.name(), TLParameterOwner::kUnpackRaw));
    });
    form.setValues(oldValues);
    QString path;
    TLDoc* doc = manager_->ownerDocument();
    if (dynamic_cast<TLMainDoc*>(doc) && doc->parent()) {
        // The presets of the form's defaults buttons are kept under the workspace's file.
        path = doc->parent()->pathName();
        form.setDefaultsContext(path);
    }

    QZYVGuiBuilderTestDlg dialog(&form, false, path, tlnav::mainParent());
    dialog.setObjectName(QStringLiteral("EditUserParameterDefaults"));
    dialog.setWindowTitle(QObject::tr("Edit User Parameter Defaults"));
    dialog.openedFor = focusName_;
    if (dialog.exec() != QDialog::Accepted)
        return;

    QHash<QString, QString> newValues = form.toDict(false);
    QHash<QString, int> flags;
    // With old values A=1, B=2 and form values A=1, B=5, C=7, A is dropped as unchanged and C for
    // having no old value; B stays with 5 and the flag 1. An entry equal to kInactiveValue is
    // dropped too, so that this mark is not stored as a value.
    for (auto it = newValues.begin(); it != newValues.end();) {
        const auto old = oldValues.constFind(it.key());
        if (old == oldValues.cend() || it.value() == old.value() || it.value() == ui::param::model::Form::kInactiveValue) {
            // The key is read through the iterator, so this removal must come before the erase
            // that invalidates it.
            oldValues.remove(it.key());
            it = newValues.erase(it);
            continue;
        }
        flags.insert(it.key(), 1);
        ++it;
    }
    // Names the form did not report stay as they were.
    for (auto it = oldValues.begin(); it != oldValues.end();)
        it = newValues.contains(it.key()) ? std::next(it) : oldValues.erase(it);
    // Both maps now hold the same names, so an empty one means that nothing changed.
    if (oldValues.isEmpty())
        return;
    auto* op = new TLMultiParameterEditOperation(doc, manager_, oldValues, newValues, flags, false);
    op->setDescription(text().remove(QStringLiteral("...")).remove(QLatin1Char('&')));
    op->execute(false);
}

#include "moc_editglobalparametersaction.cpp"
