/*
 * Shows a list of texts with tick boxes and hands back the ticked ones. The constructor fills the
 * list and wires the buttons; select() wraps construction, the modal run and the reading of the
 * result. The ticks live in the list items alone, so the user, the scripted values and the two
 * readers all work on the same state.
 */
#include "widgets/qzyvselectiondialog.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

// An empty help context leads to an empty entry list here and to no help button below.
QZYVSelectionDialog::QZYVSelectionDialog(const QStringList& items, const QStringList& selected, const QString& title,
                                         const QString& helpContext, QWidget* parent)
    : QZYVDialog(helpContext.isEmpty() ? HelpEntries{} : HelpEntries{{helpContext, QString()}}, parent)
{
    setObjectName(QStringLiteral("SelectionDialog"));
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("items"));
    // Each item is ticked before it joins the list: ticking an item of a list looks for its row, which
    // made a list of tens of thousands of items take seconds to fill.
    const QSet<QString> ticked(selected.cbegin(), selected.cend());
    for (const QString& text : items) {
        auto* item = new QListWidgetItem(text);
        // Without the selectable flag a row can be ticked but not highlighted, so the ticks are
        // the only choice shown.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(ticked.contains(text) ? Qt::Checked : Qt::Unchecked);
        list_->addItem(item);
    }
    layout->addWidget(list_);
    auto* all = new QPushButton(tr("Select All"), this);
    auto* none = new QPushButton(tr("Select None"), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The action role keeps these two from accepting or rejecting, so the dialog stays open after
    // a click.
    buttons->addButton(all, QDialogButtonBox::ActionRole);
    buttons->addButton(none, QDialogButtonBox::ActionRole);
    if (!helpContext.isEmpty())
        buttons->addButton(addHelpButton(), QDialogButtonBox::HelpRole);
    // Captures only this, because the connections below keep copies that run long after the
    // constructor's locals are gone.
    auto tickAll = [this](Qt::CheckState state) {
        for (int i = 0; i < list_->count(); ++i)
            list_->item(i)->setCheckState(state);
    };
    connect(all, &QPushButton::clicked, this, [tickAll] { tickAll(Qt::Checked); });
    connect(none, &QPushButton::clicked, this, [tickAll] { tickAll(Qt::Unchecked); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// Walks the rows from the top, so the result follows item order and not the order of ticking.
QStringList QZYVSelectionDialog::selectedItems() const
{
    QStringList result;
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->checkState() == Qt::Checked)
            result.append(list_->item(i)->text());
    return result;
}

// On cancel it returns before the assignment, so the caller's answer keeps its old content.
bool QZYVSelectionDialog::select(const QStringList& items, const QStringList& selected, const QString& title,
                                 QStringList& answer, QWidget* parent, const QString& helpContext)
{
    QZYVSelectionDialog dialog(items, selected, title, helpContext, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    answer = dialog.selectedItems();
    return true;
}

// Items the map does not name keep their tick. For a named item "yes" in any case ticks, and every
// other value clears.
void QZYVSelectionDialog::applyScriptedValues(const QVariantMap& values)
{
    for (int i = 0; i < list_->count(); ++i) {
        QListWidgetItem* item = list_->item(i);
        if (values.contains(item->text()))
            item->setCheckState(values.value(item->text()).toString().compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0
                                    ? Qt::Checked
                                    : Qt::Unchecked);
    }
}

// The item text is the key, so rows with equal texts share one entry and the last of them decides
// it.
QVariantMap QZYVSelectionDialog::recordedValues() const
{
    QVariantMap values;
    for (int i = 0; i < list_->count(); ++i)
        values.insert(list_->item(i)->text(),
                      list_->item(i)->checkState() == Qt::Checked ? QStringLiteral("Yes") : QStringLiteral("No"));
    return values;
}

#include "moc_qzyvselectiondialog.cpp"
