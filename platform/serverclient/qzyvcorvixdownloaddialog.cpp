/*
 * Lets the user pick a repository and then one item in it, and answers through repository() and
 * itemName() once accepted. A change of repository runs listItems(), which calls the lister
 * synchronously and fills either the list or the problem label. A change of row runs
 * updateButtons(), so Download is enabled only while a named item is current.
 */
#include "qzyvcorvixdownloaddialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

QZYVCorvixDownloadDialog::QZYVCorvixDownloadDialog(const QString& title, const QStringList& repositories,
                                                   ItemLister lister, QWidget* parent)
    : QZYVDialog({}, parent), lister_(std::move(lister))
{
    setObjectName(QStringLiteral("CorvixDownloadDialog"));
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    repository_ = new QComboBox(this);
    repository_->setObjectName(QStringLiteral("Repository"));
    repository_->addItems(repositories);
    form->addRow(tr("&Repository:"), repository_);
    layout->addLayout(form);
    items_ = new QListWidget(this);
    items_->setObjectName(QStringLiteral("RepositoryItems"));
    items_->setUniformItemSizes(true);
    layout->addWidget(items_);
    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("ListProblem"));
    problem_->setWordWrap(true);
    // The text comes from the lister, so it is shown literally and not read as markup.
    problem_->setTextFormat(Qt::PlainText);
    problem_->hide();
    layout->addWidget(problem_);

    auto* buttons = new QDialogButtonBox(this);
    download_ = buttons->addButton(tr("Download"), QDialogButtonBox::AcceptRole);
    download_->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Connected after the combo box is filled: its first entry became current without a call, and
    // listItems() below asks for it once.
    connect(repository_, &QComboBox::currentTextChanged, this, &QZYVCorvixDownloadDialog::listItems);
    connect(items_, &QListWidget::currentRowChanged, this, &QZYVCorvixDownloadDialog::updateButtons);
    connect(items_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    listItems();
}

QZYVCorvixDownloadDialog::~QZYVCorvixDownloadDialog() = default;

QString QZYVCorvixDownloadDialog::repository() const
{
    return repository_->currentText();
}

QString QZYVCorvixDownloadDialog::itemName() const
{
    const QListWidgetItem* item = items_->currentItem();
    return item ? item->text() : QString();
}

void QZYVCorvixDownloadDialog::listItems()
{
    items_->clear();
    problem_->hide();
    const QString repository = this->repository();
    // With no repository or no lister the list stays empty and no problem is shown.
    if (!repository.isEmpty() && lister_) {
        QString error;
        if (const std::optional<QStringList> names = lister_(repository, error)) {
            items_->addItems(*names);
            // The first item is chosen so that Download works at once. A repository without items
            // is no failure: no message, but Download stays disabled.
            if (!names->isEmpty())
                items_->setCurrentRow(0);
        } else {
            problem_->setText(error);
            problem_->show();
        }
    }
    // Called even when no row changed, as for a list that was empty and stays so, because then no
    // signal sets the button.
    updateButtons();
}

void QZYVCorvixDownloadDialog::updateButtons()
{
    download_->setEnabled(!itemName().isEmpty());
}

void QZYVCorvixDownloadDialog::applyScriptedValues(const QVariantMap& values)
{
    // The repository goes first, since changing it replaces the list in which "item" is then
    // looked up.
    if (values.contains(QStringLiteral("repository")))
        repository_->setCurrentText(values.value(QStringLiteral("repository")).toString());
    if (values.contains(QStringLiteral("item"))) {
        const QList<QListWidgetItem*> found =
            items_->findItems(values.value(QStringLiteral("item")).toString(), Qt::MatchExactly);
        // An unknown name clears the choice instead of keeping the first row, so itemName() is
        // empty and Download is disabled.
        items_->setCurrentItem(found.isEmpty() ? nullptr : found.first());
    }
}

QVariantMap QZYVCorvixDownloadDialog::recordedValues() const
{
    return QVariantMap{{QStringLiteral("repository"), repository()}, {QStringLiteral("item"), itemName()}};
}
