/*
 * Runs two modal steps in a loop, the name dialog and then the save question, until the user
 * confirms both or cancels one. In this code the dialog is accepted only by onNextClicked, which
 * trims the text and puts it through validateName, so renameTransformer reads a checked name from
 * getNewName. Answering Back to the question drops the dialog and starts over with a new one. The
 * result carries the name, the extended alias list and the overwrite choice.
 */
#include "zqxrenametransformerdialog.h"

#include "transformernamevalidatefunc.h"

#include <widgets/qzyvlabel.h>
#include <widgets/qzyvlineedit.h>
#include <widgets/qzyvmessagebox.h>
#include <widgets/textwidthforwidget.h>

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

QString renameTransformerTitle()
{
    // Translated on the first call and then kept, so a translator installed later does not change
    // it.
    static const QString title = QObject::tr("Rename Transformer");
    return title;
}

namespace detail {

ZqxRenameTransformerDialog::ZqxRenameTransformerDialog(const QString& currentName,
                                                       const QList<QString>& historicalNames, QWidget* parent)
    : QZYVDialog({}, parent), currentName_(currentName), historicalNames_(historicalNames)
{
    setObjectName(QStringLiteral("RenameTransformerDialog"));
    setWindowTitle(renameTransformerTitle());
    setupUI();
}

ZqxRenameTransformerDialog::~ZqxRenameTransformerDialog() = default;

void ZqxRenameTransformerDialog::setupUI()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 8, 16, 8);
    auto* title = new QZYVLabel(QStringLiteral("titleLabel"), this);
    title->setText(tr("Rename %1").arg(currentName_));
    QFont bold = title->font();
    bold.setWeight(QFont::Bold);
    title->setFont(bold);
    layout->addWidget(title);
    layout->addSpacing(5);
    if (!historicalNames_.isEmpty()) {
        auto* history = new QZYVLabel(QStringLiteral("historicalNamesLabel"), this);
        history->setWordWrap(true);
        history->setText(tr("Historical Names: %1").arg(historicalNames_.join(QStringLiteral(", "))));
        layout->addWidget(history);
    }
    auto* label = new QZYVLabel(QStringLiteral("newNameLabel"), this);
    label->setText(tr("New Name"));
    layout->addWidget(label);
    newName_ = new QZYVLineEdit(QStringLiteral("newName"), this);
    layout->addWidget(newName_);
    layout->addStretch();
    layout->addSpacing(20);

    auto* buttons = new QDialogButtonBox(Qt::Horizontal, this);
    QPushButton* next = buttons->addButton(tr("Next"), QDialogButtonBox::AcceptRole);
    // Enter in the dialog clicks the default button, so the key goes through the same checks as
    // the mouse.
    next->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel);
    // Next accepts only a name that passes the checks; the box's own accept path is not used.
    disconnect(buttons, &QDialogButtonBox::accepted, nullptr, nullptr);
    connect(next, &QPushButton::clicked, this, &ZqxRenameTransformerDialog::onNextClicked);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addSpacing(15);
    row->addStretch();
    row->addWidget(buttons);
    layout->addLayout(row);

    newName_->setFocus(Qt::OtherFocusReason);
    // The sentence is only measured, never shown; its translation may therefore give a different
    // width.
    setMinimumWidth(getTextWidthForWidget(
        tr("This is probably a reasonable minimum width for this rename transformer dialog."), *this));
}

QString ZqxRenameTransformerDialog::getNewName() const
{
    return newName_->text().trimmed();
}

bool ZqxRenameTransformerDialog::validateName(const QString& name)
{
    auto refuse = [this](const QString& text, const QString& detail) {
        QZYVMessageBox::showError(this, text, {.informativeText = detail, .title = renameTransformerTitle()});
        return false;
    };
    // The order decides which message a name gets: an empty name stops here even when the current
    // name is empty too, and the current name is reported as no change even when it is also in the
    // history. Comparisons are exact, so "scale" does not match a historical "Scale".
    if (name.isEmpty())
        return refuse(tr("Invalid Name"), tr("Transformer name cannot be empty."));
    if (name == currentName_)
        return refuse(tr("No Change"), tr("The new name is the same as the current name."));
    if (historicalNames_.contains(name))
        return refuse(tr("Name Already Used"), tr("This name has been used previously. Please use a different name."));
    // The name becomes the file name the definition is saved as: no path separators or other signs.
    if (!TransformerNameValidateFunc::isValidName(name, true))
        return refuse(tr("Invalid Name"), TransformerNameValidateFunc::problemText());
    return true;
}

void ZqxRenameTransformerDialog::onNextClicked()
{
    const QString name = getNewName();
    // The trimmed text is put back so that the field shows what is checked: " A " becomes "A", and
    // blanks alone become empty and are refused. A refused name leaves the dialog open for another
    // try.
    newName_->setText(name);
    if (validateName(name))
        accept();
}

void ZqxRenameTransformerDialog::applyScriptedValues(const QVariantMap& values)
{
    // Without the key the text stays as it is; the checks still wait for Next.
    if (values.contains(QStringLiteral("newName")))
        newName_->setText(values.value(QStringLiteral("newName")).toString());
}

QVariantMap ZqxRenameTransformerDialog::recordedValues() const
{
    // This is the raw text, so blanks around the name appear here until Next trims them.
    return {{QStringLiteral("newName"), newName_->text()}};
}

} // namespace detail

std::optional<ZqxRenameResult> renameTransformer(const QString& currentName, const QList<QString>& historicalNames,
                                                 QWidget* parent)
{
    for (;;) {
        // Each pass makes a new dialog, so Back leads to an empty name field and not to the name
        // typed before.
        detail::ZqxRenameTransformerDialog dialog(currentName, historicalNames, parent);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        const QString name = dialog.getNewName();
        // Starts as false on each pass, so a choice made before going Back does not carry over.
        bool overwrite = false;
        const QMessageBox::StandardButton answer = QZYVMessageBox::showMessageBox(
            parent, QMessageBox::NoIcon, renameTransformerTitle(), QObject::tr("Save As with New File Name"),
            QObject::tr("We recommend saving this transformer as %1.zqxj to match its new name.").arg(name)
                + QStringLiteral("<br/><br/>") + QObject::tr("Do you want to continue?<br/>"),
            QString(), QObject::tr("Overwrite the current file with the new one"), QString(), QString(),
            QMessageBox::Reset | QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, 8, overwrite,
            {.buttonTexts = {{QMessageBox::Reset, QObject::tr("Back")},
                             {QMessageBox::Ok, QObject::tr("OK")},
                             {QMessageBox::Cancel, QObject::tr("Cancel")}}});
        if (answer == QMessageBox::Reset)
            continue;
        // Any answer other than OK or Back gives up the new name too, not just the save choice.
        if (answer != QMessageBox::Ok)
            return std::nullopt;
        // The current name joins the history once, at the end: renaming C with the history A, B
        // gives A, B, C. An empty current name is not added.
        QList<QString> aliases = historicalNames;
        if (!currentName.isEmpty() && !aliases.contains(currentName))
            aliases.append(currentName);
        return ZqxRenameResult{name, aliases, overwrite};
    }
}

#include "moc_zqxrenametransformerdialog.cpp"
