#include "prompter/qzyvguibuildertestdlg.h"

#include "params/modelform.h"
#include "prompter/qzyvqueryview.h"

#include <QLineEdit>
#include <QPlainTextEdit>

QZYVGuiBuilderTestDlg::QZYVGuiBuilderTestDlg(ui::param::model::Form* form, bool takeForm,
                                             const QString& workspacePath, QWidget* parent)
    : QZYVQueryDialog(new QZYVQueryView(form), parent)
{
    setObjectName(QStringLiteral("GuiBuilderTestDlg"));
    setWindowFilePath(workspacePath);
    // Owned: the form goes with the dialog (after the view that shows it); not owned: the caller keeps it.
    if (takeForm)
        form->setParent(this);
    else if (form->parent() == view())
        form->setParent(nullptr);
}

QZYVGuiBuilderTestDlg::~QZYVGuiBuilderTestDlg() = default;

void QZYVGuiBuilderTestDlg::applyScriptedValues(const QVariantMap& values)
{
    QVariantMap formValues;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (view()->form()->parameterByName(it.key())) {
            formValues.insert(it.key(), it.value());
        } else if (auto* line = findChild<QLineEdit*>(it.key())) {
            line->setText(it.value().toString());
        } else if (auto* text = findChild<QPlainTextEdit*>(it.key())) {
            text->setPlainText(it.value().toString());
        } else {
            formValues.insert(it.key(), it.value());
        }
    }
    QZYVQueryDialog::applyScriptedValues(formValues);
}

#include "moc_qzyvguibuildertestdlg.cpp"
