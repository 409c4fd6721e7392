/*
 * Builds a transformer's form as a query view, lets the user edit it in a modal dialog and copies
 * the accepted values into the configuration it was given. A missing configuration, an unavailable
 * transformer or a form that cannot be made ends the call before a dialog opens. Without
 * interaction the same view is only checked for validity, and no value is written to the
 * configuration.
 */
#include "xformview/editparms.h"

#include <QDataStream>
#include <QPixmap>

#include "catalogue/transformercfg.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "prompter/qzyvparameter.h"
#include "prompter/qzyvparametereditor.h"
#include "prompter/qzyvquerydialog.h"
#include "prompter/qzyvqueryview.h"
#include "widgets/qzyvmessagebox.h"
#include "xformview/transformer.h"
#include "xformview/uicontext.h"

#include <QCoreApplication>
#include <QWidget>

#include <memory>

namespace ui::xform::view {

QString editParmsTitle(const QString& transformerName)
{
    return QCoreApplication::translate("editParms", "Edit '%1' Parameters").arg(transformerName);
}

int editParms(const EditParamsInput& input, EditParamsOutput* output, bool interactive)
{
    TransformerCfg* cfg = input.cfg;
    if (!cfg)
        return EditFailed;
    QWidget* parent = input.parentWindow ? QWidget::find(WId(input.parentWindow)) : nullptr;
    if (!cfg->isAvailable()) {
        QZYVMessageBox::showError(
            parent, QCoreApplication::translate("editParms",
                                                "The transformer '%1' is not in the transformer catalogue: its "
                                                "parameters cannot be edited.")
                        .arg(cfg->getTypeName()));
        return EditFailed;
    }
    // The view is made without a parent, so this pointer owns it until the dialog takes it over;
    // on the non-interactive path it is deleted when the function returns.
    std::unique_ptr<QZYVQueryView> owned(Transformer::createFormView(cfg, input.context, nullptr));
    if (!owned)
        return EditFailed;
    QZYVQueryView* view = owned.get();
    ui::param::model::Form* form = view->form();

    int result = EditAccepted;
    if (interactive) {
        QZYVQueryDialog dialog(owned.release(), parent);
        dialog.setWindowTitle(editParmsTitle(cfg->getIdentifier()));
        dialog.setObjectName(QStringLiteral("TransformerParametersDialog"));
        if (QZYVParameter* start = view->parameterNamed(input.parameterName))
            start->setFocus();
        // Leaving here keeps the configuration and `output` as they were, and
        // `input.parameterNames` is not filled either.
        if (dialog.exec() != QDialog::Accepted)
            return EditCancelled;
        if (QZYVParameterEditor::promptForFloatDivision) {
            bool divides = false;
            // The loop folds the values into one flag, so several dividing values still lead to a
            // single question.
            for (const QString& value : form->toDict(true))
                divides = divides || QZYVParameterEditor::valueDivides(value);
            if (divides)
                QZYVParameterEditor::askFloatDivision(parent, cfg->getIdentifier());
        }
        result = EditAccepted;
        if (output) {
            // The dialog as accepted, for the edit history.
            QDataStream picture(&output->picture, QIODevice::WriteOnly);
            picture << dialog.grab();
        }
        // Values go into the configuration while the dialog (which owns the view) still lives.
        const QHash<QString, QString> values = form->toDict(true);
        // Only differing values are set: with A=1, B=2 in the configuration and A=1, B=3 in the
        // form, setParameterValue is called for B alone.
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            if (cfg->getParameterValue(it.key()) != it.value())
                cfg->setParameterValue(it.key(), it.value(), false);
        if (output) {
            output->userParameters = form->createdUserParameters();
            output->inputRenames = view->renamedInputs();
            output->outputRenames = view->renamedOutputs();
        }
    } else {
        if (!view->isValid())
            return EditSkipped;
        if (output)
            output->userParameters = form->createdUserParameters();
    }
    // Read after the writes above, so the list shows the configuration as the edit left it.
    if (input.parameterNames)
        *input.parameterNames = cfg->getParameterNames();
    return result;
}

} // namespace ui::xform::view
