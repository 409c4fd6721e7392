/*
 * Wraps a repository browser in a dialog and lets scripts drive and record it through string-keyed
 * maps. The browser holds the whole choice; the dialog keeps no copy, so a record shows the
 * browser's state at the moment of the call.
 */
#include "commands/testenv_tldeleterepositoryitemdialog.h"

#include "serverclient/qzyvbasicrepobrowserwidget.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

TESTENV_TLDeleteRepositoryItemDialog::TESTENV_TLDeleteRepositoryItemDialog(QWidget* parent) : QDialog(parent)
{
    // Developer texts, not translated.
    setObjectName(QStringLiteral("DeleteRepositoryItemDialog"));
    setWindowTitle(QStringLiteral("Delete Repository Item"));
    auto* layout = new QVBoxLayout(this);
    browser_ = new QZYVBasicRepoBrowserWidget(this);
    layout->addWidget(browser_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void TESTENV_TLDeleteRepositoryItemDialog::applyScriptedValues(const QVariantMap& values)
{
    // A key that is absent leaves the browser's present choice alone. The repository is set ahead
    // of the item because the item is one of that repository's.
    if (values.contains(QStringLiteral("repository")))
        browser_->setCurrentRepository(values.value(QStringLiteral("repository")).toString());
    if (values.contains(QStringLiteral("item")))
        browser_->setCurrentItem(values.value(QStringLiteral("item")).toString());
}

QVariantMap TESTENV_TLDeleteRepositoryItemDialog::recordedValues() const
{
    // The first two keys are those applyScriptedValues reads; "items" is a count for the record
    // only and is ignored when applied.
    return {{QStringLiteral("repository"), browser_->currentRepository()},
            {QStringLiteral("item"), browser_->currentItem()},
            {QStringLiteral("items"), browser_->items().size()}};
}

#include "moc_testenv_tldeleterepositoryitemdialog.cpp"
