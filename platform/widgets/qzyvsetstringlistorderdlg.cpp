/*
 * Shows one or more string lists as tables, each in a titled group, and gives back their contents
 * by index. Both constructors end in addOrderedLists(), which builds a model and a table per list
 * and stores them at matching positions. Each model works on its own copy, so the caller's lists
 * stay as they were and the result is read through orderedList().
 */
#include "widgets/qzyvsetstringlistorderdlg.h"

#include "widgets/qzyvtablewidget.h"
#include "widgets/qzyvsortabletableview.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>

// Wraps the single title and list into one-element lists, so its result is at index 0.
QZYVSetStringListOrderDlg::QZYVSetStringListOrderDlg(const QString& title, const QList<QString>& items,
                                                     const QString& helpTopic, QWidget* parent)
    : QZYVSetStringListOrderDlg(QList<QString>{title}, QList<QList<QString>>{items}, helpTopic, parent)
{ }

QZYVSetStringListOrderDlg::QZYVSetStringListOrderDlg(const QList<QString>& titles, const QList<QList<QString>>& lists,
                                                     const QString& helpTopic, QWidget* parent)
    : QZYVDialog(HelpEntries{{helpTopic, QString()}}, parent)
{
    setObjectName(QStringLiteral("SetStringListOrderDialog"));
    addOrderedLists(titles, lists);
}

QZYVSetStringListOrderDlg::~QZYVSetStringListOrderDlg() = default;

void QZYVSetStringListOrderDlg::addOrderedLists(const QList<QString>& titles, const QList<QList<QString>>& lists)
{
    auto* groups = new QVBoxLayout;
    // Titles and lists are paired up to the shorter one: 3 titles with 2 lists give 2 groups.
    const int n = int(std::min(titles.size(), lists.size()));
    for (int i = 0; i < n; ++i) {
        auto* group = new QGroupBox(titles.at(i), this);
        auto* table = new QZYVTableWidget(QStringLiteral("OrderTable%1").arg(i), group);
        table->setRowsRemovable(false);
        // The dialog owns the model, so it lives as long as the table that shows it.
        auto* model = new QStringListModel(lists.at(i), this);
        table->setModel(model, nullptr);
        QZYVSortableTableView* view = table->view();
        view->verticalHeader()->setVisible(true);
        view->horizontalHeader()->setVisible(false);
        // The user cannot edit the texts in place.
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        models_.append(model);
        tables_.append(table);
        auto* inside = new QVBoxLayout(group);
        inside->addWidget(table);
        groups->addWidget(group);
        // An empty list is hidden but still stored, so later indexes keep matching the caller's
        // lists.
        if (lists.at(i).isEmpty())
            group->hide();
    }
    auto* main = new QVBoxLayout(this);
    main->addLayout(groups);
    auto* row = new QHBoxLayout;
    row->addWidget(addHelpButton());
    row->addSpacing(15);
    row->addStretch();
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    row->addWidget(box);
    main->addLayout(row);
}

// Reads the model as it stands, accepted or not, so callers check the dialog's result first. An
// index out of range gives an empty list.
QList<QString> QZYVSetStringListOrderDlg::orderedList(int index) const
{
    return index >= 0 && index < models_.size() ? models_.at(index)->stringList() : QList<QString>();
}

// Null for an index out of range.
QZYVTableWidget* QZYVSetStringListOrderDlg::table(int index) const
{
    return index >= 0 && index < tables_.size() ? tables_.at(index) : nullptr;
}

// The window title names the stored size and is not set by the constructors, so it must be set
// before this call and be the same in saveSettings().
void QZYVSetStringListOrderDlg::loadSettings()
{
    loadSizeSettings(windowTitle());
}

void QZYVSetStringListOrderDlg::saveSettings()
{
    saveSizeSettings(windowTitle());
}
