/*
 * Shows a form in a query dialog and extends scripted answers and the record to named widgets that
 * stand beside the form's fields. Incoming values are sorted first: those of parameters go on to
 * the base class, while those named after a child line edit, text edit or combo box are written
 * into that widget. For the record, the base class's values are taken and the widgets' texts are
 * added to them. In both directions a parameter of the form wins over a widget of the same name.
 */
#include "prompter/qzyvguibuildertestdlg.h"

#include "params/modelform.h"
#include "prompter/qzyvparameter.h"
#include "prompter/qzyvqueryview.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

// The form must not be null. One that the caller keeps is detached if the view has become its
// parent, as Qt would otherwise delete it with the view.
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
        } else if (auto* combo = findChild<QComboBox*>(it.key())) {
            // A text that a fixed combo box does not list leaves its selection as it was.
            const int index = combo->findText(it.value().toString(), Qt::MatchFixedString);
            if (index >= 0)
                combo->setCurrentIndex(index);
            else if (combo->isEditable())
                combo->setEditText(it.value().toString());
        } else {
            // Neither a parameter nor a known widget: handed on for the base class to deal with.
            formValues.insert(it.key(), it.value());
        }
    }
    QZYVQueryDialog::applyScriptedValues(formValues);
}

QVariantMap QZYVGuiBuilderTestDlg::recordedValues() const
{
    QVariantMap values = QZYVQueryDialog::recordedValues();
    // The named text widgets placed beside the fields (not those inside a field's own widget).
    auto besideTheFields = [this](const QWidget* widget) {
        if (widget->objectName().isEmpty() || view()->form()->parameterByName(widget->objectName()))
            return false;
        for (const QObject* up = widget->parent(); up && up != this; up = up->parent())
            if (qobject_cast<const QZYVParameter*>(up))
                return false;
        return true;
    };
    for (const QComboBox* combo : findChildren<QComboBox*>())
        if (besideTheFields(combo))
            values.insert(combo->objectName(), combo->currentText());
    for (const QPlainTextEdit* text : findChildren<QPlainTextEdit*>())
        if (besideTheFields(text))
            values.insert(text->objectName(), text->toPlainText());
    // An editable combo box has a line edit of its own, whose text is already recorded under the
    // combo box's name.
    for (const QLineEdit* line : findChildren<QLineEdit*>())
        if (besideTheFields(line) && !qobject_cast<const QComboBox*>(line->parent()))
            values.insert(line->objectName(), line->text());
    return values;
}

#include "moc_qzyvguibuildertestdlg.cpp"
