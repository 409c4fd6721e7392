/*
 * Handles the command that creates a transformer. The window's error and unsaved-changes checks
 * come first; then a modal dialog is built around a properties form, and on acceptance the form's
 * contents are read into two local structures and handed to the window, which does the creating.
 * The dialog comes from a static factory, so it can be built without an action.
 */
#include "zqxeditorfilenewaction.h"

#include "zqxeditorfileactions_common.h"
#include "zqxeditorwindow.h"
#include <memory>
#include "packagenamevalidatefunc.h"
#include "transformernamevalidatefunc.h"
#include "zqxtransformerproperties.h"
#include <params/singlestringvalidator.h>
#include <prompter/qzyvenablewhenvalid.h>
#include <prompter/qzyvquerydialog.h>

ZqxEditorFileNewAction::ZqxEditorFileNewAction(QObject* parent)
    : QZYVAbstractTriggeredAction(tr("&New..."), QStringLiteral("FileNew"), parent)
{
    setShortcut(QKeySequence::New);
    // The tooltip reads shortcut(), so the shortcut has to be set before this line.
    setToolTip(zqxeditor::toolTipWithShortcut(tr("Create new transformer (%0)"), shortcut()));
    setStatusTip(tr("Create new transformer"));
}

void ZqxEditorFileNewAction::onTriggered()
{
    ZqxEditorWindow* window = ZqxEditorWindow::instance();
    // Short-circuiting fixes the order: the unsaved-changes question is asked only after the error
    // check has passed, and an answer of 0 ends the command.
    if (!window || !window->showAllOperationWidgetError()
        || window->showUnsavedChangesDialog(tr("Your changes will be lost when creating a new transformer.")) == 0)
        return;
    // The dialog is held until the method returns, because the form is still read after exec() has
    // closed it.
    std::unique_ptr<QZYVQueryDialog> dialog = createNewTransformerDialog();
    if (dialog->exec() != QDialog::Accepted)
        return;
    // This unchecked cast relies on createNewTransformerDialog() putting a
    // ZqxTransformerProperties in the dialog; a different form there needs a change here too.
    auto* form = static_cast<ZqxTransformerProperties*>(dialog->view());
    ui::xform::def::TransformerInfo info;
    ui::xform::def::TransformerVersion version;
    form->updateProperties(info, version);
    window->createNewTransformer(info, version, form->getBackwardsCompatibility());
}

std::unique_ptr<QZYVQueryDialog> ZqxEditorFileNewAction::createNewTransformerDialog()
{
    auto* form = new ZqxTransformerProperties(true, nullptr);
    auto dialog = std::make_unique<QZYVQueryDialog>(form, nullptr);
    dialog->setObjectName(QStringLiteral("NewTransformerDialog"));
    dialog->setWindowTitle(tr("New Transformer"));
    // OK follows the package-name rule as well as the form's own checks.
    auto* validator = new ui::param::model::SingleStringValidator(dialog.get());
    validator->setOptions(0); // an empty package is refused by the rule itself, with its reasons
    validator->setFunction(std::make_unique<PackageNameValidateFunc>());
    // The name becomes the engine's name of the transformer and its file name: letters, digits, "_", "-".
    auto* name = new ui::param::model::SingleStringValidator(dialog.get());
    name->setOptions(0);
    name->setFunction(std::make_unique<TransformerNameValidateFunc>(false));
    // Each string key pairs a field with its own rule, so the package rule and the name rule are
    // not interchangeable.
    new QZYVEnableWhenValid(dialog.get(), {{QStringLiteral("transformerPackName"), validator},
                                           {QStringLiteral("transformerName"), name}});
    return dialog;
}

// Does nothing, so the command stays as enabled as it was; onTriggered() tests for a window
// itself.
void ZqxEditorFileNewAction::updateState()
{
}

#include "moc_zqxeditorfilenewaction.cpp"
