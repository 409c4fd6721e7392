/*
 * Edits a list of names in a table that grows by itself: when a cell changes, the last row is
 * checked and a new empty one is added once it is filled. The constructor and scripted answers
 * fill the table through the same routine. Recorded values are read through names(), so they leave
 * out blank rows just as the dialog's result does.
 */
#include "zqxattributenamesdialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

ZqxAttributeNamesDialog::ZqxAttributeNamesDialog(const QStringList& names, QWidget* parent)
    : QZYVDialog({}, parent),
      table_(new QTableWidget(0, 1, this))
{
    setObjectName(QStringLiteral("AttributeNamesDialog"));
    setWindowTitle(tr("Attribute Names"));
    table_->setObjectName(QStringLiteral("COL0"));
    table_->setHorizontalHeaderLabels({QStringLiteral("Names")});
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    setNames(names);
    connect(table_, &QTableWidget::cellChanged, this, &ZqxAttributeNamesDialog::keepEmptyRow);
}

ZqxAttributeNamesDialog::~ZqxAttributeNamesDialog() = default;

void ZqxAttributeNamesDialog::setNames(const QStringList& names)
{
    // Once the dialog is connected, each setItem() would otherwise trigger keepEmptyRow(), which
    // would add an empty row after every name and leave gaps in the list.
    const QSignalBlocker blocker(table_);
    table_->setRowCount(0);
    for (const QString& name : names) {
        const int row = table_->rowCount();
        table_->insertRow(row);
        table_->setItem(row, 0, new QTableWidgetItem(name));
    }
    keepEmptyRow();
}

void ZqxAttributeNamesDialog::keepEmptyRow()
{
    const QSignalBlocker blocker(table_);
    const int last = table_->rowCount() - 1;
    // In a table without rows last is -1 and the new row goes in at 0. A freshly inserted row has
    // no item until something is entered, hence the null test. Rows emptied further up stay where
    // they are.
    if (last < 0 || (table_->item(last, 0) && !table_->item(last, 0)->text().isEmpty()))
        table_->insertRow(last + 1);
}

QStringList ZqxAttributeNamesDialog::names() const
{
    QStringList result;
    for (int row = 0; row < table_->rowCount(); ++row) {
        // Trimmed before the test, so a row holding only spaces is dropped too. Duplicate names
        // are kept.
        const QString name = table_->item(row, 0) ? table_->item(row, 0)->text().trimmed() : QString();
        if (!name.isEmpty())
            result.append(name);
    }
    return result;
}

void ZqxAttributeNamesDialog::applyScriptedValues(const QVariantMap& values)
{
    // Without the key the table stays as it is; with it, all rows are replaced.
    if (values.contains(QStringLiteral("names")))
        setNames(values.value(QStringLiteral("names")).toStringList());
}

QVariantMap ZqxAttributeNamesDialog::recordedValues() const
{
    return {{QStringLiteral("names"), names()}};
}

#include "moc_zqxattributenamesdialog.cpp"
