/*
 * Records two defaults for each visible parameter that the preview and the held form share: the
 * one in force and the value entered. Do and undo then run the same routine with one map or the
 * other. That routine writes each default to the form and, when there is an editor window with a
 * GUI builder, to the builder as well.
 */
#include "qzyvprevieweditdefaultsoperation.h"

#include "zqxeditorwindow.h"

#include <params/defparameter.h>
#include <params/modelform.h>
#include <params/modelparameter.h>
#include <prompter/qzyvguibuildercontroller.h>

QZYVPreviewEditDefaultsOperation::QZYVPreviewEditDefaultsOperation(std::unique_ptr<ui::param::model::Form>& formHolder,
                                                                   const ui::param::model::Form& stateForm,
                                                                   const ui::param::model::Form& valueForm)
    : formHolder_(&formHolder)
{
    if (!formHolder)
        return;
    for (const ui::param::model::Parameter* shown : valueForm.parameters()) {
        const QString& name = shown->name();
        const ui::param::model::Parameter* state = stateForm.parameterByName(name, false);
        if (!state || state->definition().isHidden())
            continue;
        const ui::param::model::Parameter* held = formHolder->parameterByName(name, false);
        if (!held)
            continue;
        const auto& previous = held->definition().defaultValue();
        oldDefaults_.insert(name, previous ? previous->toString() : QString());
        // Both maps get the same keys, so do and undo touch the same parameters. A value equal to
        // the old default is recorded too.
        newDefaults_.insert(name, shown->value());
    }
}

QZYVPreviewEditDefaultsOperation::~QZYVPreviewEditDefaultsOperation() = default;

void QZYVPreviewEditDefaultsOperation::setDefaultValues(const QMap<QString, QString>& defaults)
{
    // The operation keeps the address of the holder, not of the form, so a form put into the
    // holder between do and undo is the one changed. An emptied holder makes the call do nothing,
    // but the holder itself must outlive the operation.
    ui::param::model::Form* form = formHolder_ ? formHolder_->get() : nullptr;
    ZqxEditorWindow* window = ZqxEditorWindow::instance();
    QZYVGuiBuilderController* builder = window ? window->guiBuilder() : nullptr;
    const QList<ui::param::model::Parameter*> parameters =
        form ? form->parameters() : QList<ui::param::model::Parameter*>();
    for (const ui::param::model::Parameter* parameter : parameters) {
        // Names are looked up from the form's side, so a recorded parameter that has since left
        // the form is skipped.
        const auto found = defaults.constFind(parameter->name());
        if (found == defaults.cend())
            continue;
        form->setDefaultValue(found.key(), *found);
        // The definition pane and the parameter list follow at once.
        if (builder)
            builder->setParameterDefault(found.key(), *found);
    }
}

void QZYVPreviewEditDefaultsOperation::doOperation()
{
    setDefaultValues(newDefaults_);
}

void QZYVPreviewEditDefaultsOperation::undoOperation()
{
    setDefaultValues(oldDefaults_);
}
