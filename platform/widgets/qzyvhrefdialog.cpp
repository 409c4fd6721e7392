/*
 * Builds a form with two line edits and Ok and Cancel buttons. Callers fill the fields through the
 * setters, run the dialog and read them back through the getters; the dialog owns the fields as
 * their parent.
 */
#include "widgets/qzyvhrefdialog.h"

#include "widgets/qzyvobjectname.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

QZYVHRefDialog::QZYVHRefDialog(QWidget* parent) : QZYVDialog({}, parent)
{
    QZYVSetObjectName(this, QStringLiteral("HRefDialog"));
    setWindowTitle(tr("Insert Link"));
    href_ = new QLineEdit(this);
    display_ = new QLineEdit(this);
    QZYVSetObjectName(href_, QStringLiteral("href"));
    QZYVSetObjectName(display_, QStringLiteral("displayString"));
    auto* form = new QFormLayout;
    form->addRow(tr("Text:"), display_);
    form->addRow(tr("Address:"), href_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Neither connection looks at the fields, so the caller has to handle an empty address after
    // Ok.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

QString QZYVHRefDialog::href() const
{
    // Blanks around a pasted address are dropped, so an address of blanks alone reads as empty;
    // displayString() keeps its blanks.
    return href_->text().trimmed();
}

void QZYVHRefDialog::sethref(const QString& href)
{
    href_->setText(href);
}

QString QZYVHRefDialog::displayString() const
{
    return display_->text();
}

void QZYVHRefDialog::setDisplayString(const QString& text)
{
    display_->setText(text);
}

#include "moc_qzyvhrefdialog.cpp"
