/*
 * Collects a repository, an item name and a description, proposing values for the first two. The
 * accessors return trimmed text, and updateButtons() uses them to enable Publish only while
 * repository and name are both filled. Scripted values are written into the same fields and
 * recorded ones are read through the same accessors.
 */
#include "qzyvcorvixpublishdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QZYVCorvixPublishDialog::QZYVCorvixPublishDialog(const QString& title, const QStringList& repositories,
                                                 const QString& repository, const QString& name, QWidget* parent)
    : QZYVDialog({}, parent)
{
    setObjectName(QStringLiteral("CorvixPublishDialog"));
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    repository_ = new QComboBox(this);
    repository_->setObjectName(QStringLiteral("Repository"));
    // Editable, so that a repository not in the list can be typed.
    repository_->setEditable(true);
    repository_->addItems(repositories);
    // A given proposal wins even when it is not in the list. With the list "a", "b", an empty
    // proposal shows "a" and the proposal "c" shows "c"; with neither, the field is empty and
    // Publish starts disabled.
    repository_->setCurrentText(repository.isEmpty() && !repositories.isEmpty() ? repositories.first() : repository);
    name_ = new QLineEdit(name, this);
    name_->setObjectName(QStringLiteral("ItemName"));
    description_ = new QLineEdit(this);
    description_->setObjectName(QStringLiteral("ItemDescription"));
    form->addRow(tr("&Repository:"), repository_);
    form->addRow(tr("&Name:"), name_);
    form->addRow(tr("&Description:"), description_);
    layout->addLayout(form);

    auto* buttons = new QDialogButtonBox(this);
    publish_ = buttons->addButton(tr("Publish"), QDialogButtonBox::AcceptRole);
    publish_->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The description is not watched, because it may stay empty.
    connect(repository_, &QComboBox::currentTextChanged, this, &QZYVCorvixPublishDialog::updateButtons);
    connect(name_, &QLineEdit::textChanged, this, &QZYVCorvixPublishDialog::updateButtons);
    // The fields were filled before the signals were connected, so the button's first state is set
    // here.
    updateButtons();
}

QZYVCorvixPublishDialog::~QZYVCorvixPublishDialog() = default;

QString QZYVCorvixPublishDialog::repository() const
{
    return repository_->currentText().trimmed();
}

QString QZYVCorvixPublishDialog::itemName() const
{
    return name_->text().trimmed();
}

QString QZYVCorvixPublishDialog::description() const
{
    return description_->text().trimmed();
}

void QZYVCorvixPublishDialog::updateButtons()
{
    // A name made only of spaces is trimmed to nothing and keeps Publish disabled.
    publish_->setEnabled(!repository().isEmpty() && !itemName().isEmpty());
}

void QZYVCorvixPublishDialog::applyScriptedValues(const QVariantMap& values)
{
    // Absent keys keep the proposed values; a changed repository or name updates the button
    // through its signal.
    if (values.contains(QStringLiteral("repository")))
        repository_->setCurrentText(values.value(QStringLiteral("repository")).toString());
    if (values.contains(QStringLiteral("name")))
        name_->setText(values.value(QStringLiteral("name")).toString());
    if (values.contains(QStringLiteral("description")))
        description_->setText(values.value(QStringLiteral("description")).toString());
}

QVariantMap QZYVCorvixPublishDialog::recordedValues() const
{
    // These are the trimmed values a caller reads, not the raw text: " Q1 " is recorded as "Q1".
    return QVariantMap{{QStringLiteral("repository"), repository()},
                       {QStringLiteral("name"), itemName()},
                       {QStringLiteral("description"), description()}};
}
