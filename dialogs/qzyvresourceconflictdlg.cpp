/*
 * Lays out two exclusive choices and a name field, and ties the OK button to the state of
 * validatedFields(). The name validator belongs to that set while a new name is wanted and is
 * taken out while overwriting is chosen, so the radio buttons decide whether the name counts. The
 * names in use are copied at construction, so later changes to the caller's set don't reach the
 * dialog.
 */
#include "dialogs/qzyvresourceconflictdlg.h"

#include "dialogs/qzyvresourcenamevalidator.h"
#include "params/validatefields.h"
#include "prompter/qzyvenablewhenvalid.h"
#include "uicore/textutil.h"
#include "widgets/qzyvlabel.h"
#include "widgets/qzyvlineedit.h"
#include "widgets/qzyvradiobutton.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

const QString QZYVResourceConflictDlg::kResourceConflictHelp = QStringLiteral("resource_conflict_help.htm");

QZYVResourceConflictDlg::QZYVResourceConflictDlg(const QString& title, const QString& text,
                                                 const QString& overwriteText, const QString& newNameText,
                                                 const QString& cancelToolTip, const QString& name,
                                                 QSet<QString>& existingNames, QWidget* parent, bool allowOverwrite)
    : QZYVDialog({{kResourceConflictHelp, QString()}}, parent),
      existingNames_(existingNames)
{
    setObjectName(QStringLiteral("ResourceConflictDlg"));
    setWindowTitle(title);

    auto* group = new QGroupBox(this);
    auto* groupLayout = new QVBoxLayout(group);
    auto* message = new QZYVLabel(QString(), text, group);
    message->setWordWrap(true);
    groupLayout->addWidget(message);

    overwriteChoice_ = new QZYVRadioButton(QString(), group);
    overwriteText_ = new QZYVLabel(QString(), overwriteText, group);
    newNameChoice_ = new QZYVRadioButton(QString(), group);
    newNameText_ = new QZYVLabel(QString(), newNameText, group);
    // Checked before the toggled connections below exist, so neither handler runs for it; the
    // validator is registered directly further down. Both radio buttons have the same parent and
    // so exclude each other, which is why listening to this one also catches the choice to
    // overwrite.
    newNameChoice_->setChecked(true);
    nameField_ = new QZYVLineEdit(QString(), group);
    nameField_->setText(ui::core::findNewName(name, existingNames_, 0, '_'));

    auto* overwriteRow = new QHBoxLayout;
    overwriteRow->addWidget(overwriteChoice_);
    overwriteRow->addWidget(overwriteText_, 1);
    groupLayout->addLayout(overwriteRow);
    auto* newNameRow = new QHBoxLayout;
    newNameRow->addWidget(newNameChoice_);
    newNameRow->addWidget(newNameText_);
    newNameRow->addWidget(nameField_, 1);
    groupLayout->addLayout(newNameRow);
    // With the buttons hidden, newNameChoice_ stays checked, so overwrite() returns false and the
    // name remains subject to the check. The label and the name field stay visible.
    if (!allowOverwrite) {
        overwriteChoice_->hide();
        overwriteText_->hide();
        newNameChoice_->hide();
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttons->button(QDialogButtonBox::Cancel)->setToolTip(cancelToolTip);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(newNameChoice_, &QRadioButton::toggled, nameField_, &QWidget::setEnabled);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(addHelpButton());
    bottom->addWidget(buttons);

    auto* validator = new QZYVResourceNameValidator(existingNames_, nameField_, this);
    nameField_->setZYVValidator(validator);
    nameField_->registerValidator(validatedFields());
    new QZYVEnableWhenValid(ok_, validatedFields());
    // Run once now, so that the proposed name is judged before the user types anything.
    validatedFields()->validate();
    // Choosing to overwrite needs no name: the check applies only while a new name is asked for.
    connect(newNameChoice_, &QRadioButton::toggled, this, [this, validator](bool newName) {
        if (newName)
            validatedFields()->add(validator);
        else
            validatedFields()->remove(validator);
        // The set of validators has just changed, so the result must be worked out again. With an
        // empty field, choosing to overwrite lifts the Required verdict, and going back to a new
        // name restores it.
        validatedFields()->validate();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addSpacing(5);
    layout->addLayout(bottom);
    // Taken last, because sizeHint() depends on the filled layout and on which widgets are hidden.
    // The dialog can still be widened, but not made taller than this.
    setMaximumHeight(sizeHint().height());
}

QZYVResourceConflictDlg::~QZYVResourceConflictDlg() = default;

bool QZYVResourceConflictDlg::overwrite() const
{
    return overwriteChoice_->isChecked();
}

// Gives the field's text untrimmed, whichever choice is checked. While overwriting is chosen that
// text is not validated, so overwrite() has to be consulted first.
QString QZYVResourceConflictDlg::name() const
{
    return nameField_->text();
}

#include "moc_qzyvresourceconflictdlg.cpp"
