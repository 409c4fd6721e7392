/*
 * Shows a small dialog with a hidden entry field and hands the text back to the caller. password()
 * is the usual way in: in test mode it asks the script and builds no dialog, otherwise it runs one
 * on the stack and copies the text out before the destructor clears the field.
 */
#include "widgets/qzyvpasswordpromptdialog.h"

#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvobjectname.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

QZYVPasswordPromptDialog::QZYVPasswordPromptDialog(const QString& prompt, QWidget* parent) : QZYVDialog({}, parent)
{
    QZYVSetObjectName(this, QStringLiteral("PasswordPrompt"));
    setWindowTitle(QGuiApplication::applicationDisplayName());
    auto* label = new QLabel(prompt, this);
    label->setWordWrap(true);
    field_ = new QLineEdit(this);
    QZYVSetObjectName(field_, QStringLiteral("PasswordField"));
    field_->setEchoMode(QLineEdit::Password);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(field_);
    layout->addWidget(buttons);
    setResizable(false);
}

QZYVPasswordPromptDialog::~QZYVPasswordPromptDialog()
{
    // field_ is a child widget, deleted only by the base class destructors, so it can still be
    // used here.
    field_->clear();
}

QString QZYVPasswordPromptDialog::enteredPassword() const
{
    return field_->text();
}

QString QZYVPasswordPromptDialog::password(const QString& prompt, QWidget* parent)
{
    if (QZYVInteraction::isTestMode()) {
        QZYVInteractionRecord request;
        request.kind = QStringLiteral("password");
        request.title = QGuiApplication::applicationDisplayName();
        request.text = prompt;
        request.buttons = QStringList{QStringLiteral("Ok"), QStringLiteral("Cancel")};
        // The script's answer is returned as it comes, without the null-to-empty step used for the
        // dialog.
        return QZYVInteraction::ask(request, true);
    }
    QZYVPasswordPromptDialog dialog(prompt, parent);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    const QString entered = dialog.enteredPassword();
    // Null is kept for "cancelled", so an accepted empty field must come back as an empty but
    // non-null text; callers tell the two apart with isNull(), not isEmpty().
    return entered.isNull() ? QStringLiteral("") : entered;
}

#include "moc_qzyvpasswordpromptdialog.cpp"
