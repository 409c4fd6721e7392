/*
 * Shows the two version numbers and a field for the change log, and ties the OK button to the
 * field's validator. The constructor forces one check so that OK is right from the start, and the
 * validator's signal keeps it so. Scripted input and recording use the same field.
 */
#include "zqxnewversiondialog.h"

#include <params/singlestringvalidator.h>
#include <widgets/qzyvtextedit.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ZqxNewVersionDialog::ZqxNewVersionDialog(int newNumber, int baseNumber, QWidget* parent)
    : QZYVDialog({}, parent),
      edit_(new QZYVTextEdit),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel))
{
    setObjectName(QStringLiteral("NewVersionDialog"));
    setWindowTitle(tr("New Version"));
    auto* layout = new QVBoxLayout(this);
    // The numbers are put in one after the other; the first holds no percent sign, so it cannot
    // disturb the second. For 4 made from 3 the text ends in "(version 3)".
    auto* intro = new QLabel(tr("Version %0 will be created from the most recent version (version %1)")
                                 .replace(QStringLiteral("%0"), QString::number(newNumber))
                                 .replace(QStringLiteral("%1"), QString::number(baseNumber)),
                             this);
    intro->setObjectName(QStringLiteral("NewVersionText"));
    layout->addWidget(intro);
    auto* group = new QGroupBox(tr("Change Log"), this);
    auto* groupLayout = new QVBoxLayout(group);
    // Made without a parent in the initialiser list; from here on the group box owns the field and
    // deletes it.
    edit_->setParent(group);
    edit_->setObjectName(QStringLiteral("NewVersionChangeLog"));
    edit_->setAcceptRichText(false);
    groupLayout->addWidget(edit_);
    layout->addWidget(group);
    buttons_->setParent(this);
    layout->addWidget(buttons_);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);

    QPushButton* ok = buttons_->button(QDialogButtonBox::Ok);
    ok->setEnabled(false);
    auto* validator = new ui::param::model::SingleStringValidator;
    // Connected before the field gets the validator, so that no change of validity is missed.
    connect(validator, &ui::param::model::Validator::validChanged, ok, &QPushButton::setEnabled);
    edit_->setValidator(validator);
    // The validator checks the empty text once, as a field left by the user would be.
    QFocusEvent focusOut(QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(edit_, &focusOut);
    // Set by hand as well, because validChanged need not come when the first check leaves the
    // validity as it was.
    ok->setEnabled(validator->isValid());
}

ZqxNewVersionDialog::~ZqxNewVersionDialog() = default;

QString ZqxNewVersionDialog::changeLog() const
{
    return edit_->toPlainText().trimmed();
}

bool ZqxNewVersionDialog::isOkEnabled() const
{
    return buttons_->button(QDialogButtonBox::Ok)->isEnabled();
}

void ZqxNewVersionDialog::applyScriptedValues(const QVariantMap& values)
{
    // Without the key the text is left alone, while a key with an empty text clears it.
    if (values.contains(QStringLiteral("changeLog")))
        edit_->setPlainText(values.value(QStringLiteral("changeLog")).toString());
}

QVariantMap ZqxNewVersionDialog::recordedValues() const
{
    // Recorded untrimmed, unlike changeLog, so that replaying it restores the text as typed.
    return {{QStringLiteral("changeLog"), edit_->toPlainText()}};
}

#include "moc_zqxnewversiondialog.cpp"
