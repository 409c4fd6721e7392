/*
 * Wraps a code editor in a dialog with OK, Cancel and help buttons and puts an optional check
 * between OK and closing. prompt() drives the whole exchange: it loads the old text, runs the
 * dialog and hands back the result only on acceptance. Scripted answers and records use the same
 * text() and setText() as prompt(), so they see the editor's content as the user would.
 */
#include "prompter/qzyvcodedialog.h"

#include "prompter/qzyvcodeeditor.h"
#include "widgets/qzyvmessagebox.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

QZYVCodeDialog::QZYVCodeDialog(int options, QWidget* parent, const QStringList& extra)
    : QZYVCodeDialog(QZYVCodeEditor::Plain, options, parent)
{
    if (!extra.isEmpty())
        editor_->setToolTip(extra.join(QLatin1Char('\n')));
}

QZYVCodeDialog::QZYVCodeDialog(int contentType, int, QWidget* parent) : QZYVDialog({}, parent)
{
    setObjectName(QStringLiteral("CodeDialog"));
    auto* layout = new QVBoxLayout(this);
    editor_ = new QZYVCodeEditor(contentType, this);
    layout->addWidget(editor_);
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // OK is routed to this class's accept(), where the check runs; Cancel goes straight to
    // reject(), so a text the check refuses can still be abandoned.
    connect(buttons_, &QDialogButtonBox::accepted, this, &QZYVCodeDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons_);
    buttons_->addButton(addHelpButton(), QDialogButtonBox::HelpRole);
    resize(640, 420);
}

QZYVCodeDialog::~QZYVCodeDialog() = default;

void QZYVCodeDialog::setAccordionVisible(bool visible)
{
    editor_->setAccordionVisible(visible);
}

QString QZYVCodeDialog::text() const
{
    return editor_->toPlainText();
}

void QZYVCodeDialog::setText(const QString& text)
{
    editor_->setPlainText(text);
}

bool QZYVCodeDialog::prompt(QZYVCodeDialog& dialog, const QString& oldText, const QString& title, QString& newText,
                            bool trimTrailing)
{
    dialog.setWindowTitle(title);
    dialog.setText(oldText);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    QString text = dialog.text();
    // MultilineOption lets "$" match at the end of every line, so "a", two blanks, a line feed,
    // "b" and a tab become "a", a line feed and "b". This happens after the dialog has closed, so
    // a checker sees the text before trimming.
    if (trimTrailing) {
        static const QRegularExpression trailing(QStringLiteral("[ \\t]+$"), QRegularExpression::MultilineOption);
        text.remove(trailing);
    }
    newText = text;
    return true;
}

void QZYVCodeDialog::accept()
{
    if (checker_) {
        const Problem problem = checker_(text());
        if (!problem.reason.isEmpty()) {
            if (problem.line > 0)
                editor_->goToLine(problem.line);
            qzyvmessagebox_optargs::ShowError options;
            options.title = windowTitle();
            options.informativeText = problem.reason;
            QZYVMessageBox::showError(this,
                                      problem.line > 0 ? tr("The text cannot be used: line %1").arg(problem.line)
                                                       : tr("The text cannot be used"),
                                      options);
            // Returning before the base class's accept() is what keeps the dialog open with the
            // refused text.
            return;
        }
    }
    QZYVDialog::accept();
}

void QZYVCodeDialog::applyScriptedValues(const QVariantMap& values)
{
    // A missing key leaves the text as it is, while a key holding an empty string clears it.
    if (values.contains(QStringLiteral("text")))
        setText(values.value(QStringLiteral("text")).toString());
}

QVariantMap QZYVCodeDialog::recordedValues() const
{
    return {{QStringLiteral("text"), text()}};
}

#include "moc_qzyvcodedialog.cpp"
