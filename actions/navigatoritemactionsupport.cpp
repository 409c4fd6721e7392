/*
 * Supplies what several actions share: the read-only and translating state of the main window, the
 * questions asked before parameters are moved or deleted, running an edit as one undo step, and
 * asking for a value. The state is read through the application object on each call, and a missing
 * application, window or view counts as neither read-only nor translating.
 */
#include "navigatoritemactionsupport.h"

#include "actions/manageuserparametersaction.h"
#include "app/tlapp.h"
#include "params/modelform.h"
#include "prompter/qzyvparameterdependencies.h"
#include "wsmodel/globalparametermgr.h"
#include "document/tlsuperdocscopedoperation.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "toolkit/throwable.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "widgets/qzyvaction.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlsuperdocdelegate.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace tlnav {

bool currentCanvasReadOnly()
{
    TLApp* app = TLApp::instance_;
    TLMainWindow* window = app ? app->mainWindow() : nullptr;
    TLSuperDocView* view = window ? window->superView() : nullptr;
    return view && view->currentCanvasReadOnly();
}

void applyReadOnlyRule(QZYVAction& action)
{
    action.setEnabled(!currentCanvasReadOnly());
}

bool isTranslating()
{
    TLApp* app = TLApp::instance_;
    TLMainWindow* window = app ? app->mainWindow() : nullptr;
    return window && window->isTranslating();
}

QWidget* mainParent()
{
    return TLApp::instance_ ? TLApp::instance_->getMainParent() : nullptr;
}

namespace {

// Asks `prompt` about `dependents`, offering the user parameter manager opened on the first of them.
bool navDependencyPrompt(const QHash<QString, QList<QString>>& dependents,
                         bool (*prompt)(const QHash<QString, QList<QString>>&, QWidget*, QAction*))
{
    TLMainWindow* window = TLApp::instance_ ? TLApp::instance_->mainWindow() : nullptr;
    // The keys of a hash have no fixed order, so with several dependents the one preselected is
    // arbitrary. With none the name is empty.
    const QString first = dependents.isEmpty() ? QString() : dependents.keys().first();
    auto* manage = new ManageUserParametersAction(window ? window->superView() : nullptr, first, window);
    const bool answer = prompt(dependents, window, manage);
    // The action serves this one prompt. It is a child of the window, so without the delete one
    // more would stay there after each question.
    delete manage;
    return answer;
}

// The result points into the manager's own form, so it must not be deleted or kept beyond the
// manager.
const ui::param::def::Form* navUserParameterForm(const TLDoc* doc)
{
    const GlobalParameterMgr* manager = doc ? doc->globalParameterManager() : nullptr;
    const ui::param::model::Form* form = manager ? manager->getQuery(kUserParameter) : nullptr;
    return form ? &form->definition() : nullptr;
}

} // namespace

// Without a user parameter form the answer is no and nothing is asked. Otherwise the prompt is
// called even when no dependents were found, and its answer is the result.
bool canMoveParameters(const TLDoc* doc, const QList<QString>& names, const QString& group)
{
    const ui::param::def::Form* form = navUserParameterForm(doc);
    if (!form)
        return false;
    return navDependencyPrompt(dependentParametersForMoving(*form, names, group), &promptForMoveDependentParameters);
}

bool canDeleteParameters(const TLDoc* doc, const QList<QString>& names)
{
    const ui::param::def::Form* form = navUserParameterForm(doc);
    if (!form)
        return false;
    return navDependencyPrompt(dependentParametersForDeleting(*form, names), &promptForDeleteDependentParameters);
}

bool runAsStep(TLDoc* doc, const QString& description, const std::function<void()>& edit)
{
    // False here means that `edit` was not run.
    if (!doc || !doc->parent())
        return false;
    try {
        // The scope lives inside the try block, so when `edit` throws it is closed before the
        // handler logs the message. Exceptions of other types pass on to the caller.
        TLSuperDocScopedOperation scope(description, doc, doc->parent());
        edit();
    } catch (const vxk::Throwable& error) {
        if (TLSuperDocDelegate* delegate = doc->parent()->delegate())
            delegate->logError(error.message());
        return false;
    }
    return true;
}

// Cancelling gives no value, while accepting an empty field gives an empty string; callers must
// tell the two apart.
std::optional<QString> promptValue(const QString& title, const QString& prompt, const QString& current, bool secret)
{
    QWidget* parent = mainParent();
    QDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setObjectName(QStringLiteral("ParameterValueDialog"));
    auto* layout = new QFormLayout(&dialog);
    auto* field = new QLineEdit(&dialog);
    field->setObjectName(QStringLiteral("parameterValue"));
    // A secret's current value is not put into the field, so accepting without typing returns an
    // empty string and not the old secret.
    if (secret)
        field->setEchoMode(QLineEdit::Password);
    else
        field->setText(current);
    layout->addRow(new QLabel(prompt, &dialog), field);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addRow(buttons);
    QZYVInteractionRecord request;
    request.text = prompt;
    if (QZYVInteraction::exec(&dialog, request) != QDialog::Accepted)
        return std::nullopt;
    return field->text();
}

} // namespace tlnav
