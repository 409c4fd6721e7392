#include "zyvtest.h"

#include "widgets/qzyvselectionwidget.h"

#include <QCheckBox>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QToolButton>

namespace {

// What the list shows, top to bottom.
QStringList shownNames(const QZYVSelectionWidget& widget)
{
    QStringList names;
    QAbstractItemModel* model = widget.view()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, 0).data(QZYVSelectionWidget::kNameRole).toString();
    return names;
}

// Clicks an item's check box as the user does.
void toggle(QZYVSelectionWidget& widget, const QString& name)
{
    QAbstractItemModel* model = widget.view()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (index.data(QZYVSelectionWidget::kNameRole).toString() == name) {
            const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
            model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no item ") + name));
}

} // namespace

// The shared check list: ticks through the select-all box, order and sorting, hidden and unavailable
// names, single choice, and one signal per change of the ticked set.
class TestSelectionWidget : public QObject
{
    Q_OBJECT

private slots:
    // With select-all the items start ticked and the box follows them; without it they start unticked.
    void selectAll()
    {
        QZYVSelectionWidget widget(QStringLiteral("list"), {}, nullptr);
        widget.setSelectAll(true);
        QSignalSpy changed(&widget, &QZYVSelectionWidget::selectionChanged);
        widget.setItems(QList<QString>{"b", "a", "b", "c"});
        QCOMPARE(widget.items(), (QList<QString>{"b", "a", "c"}));
        QCOMPARE(widget.selection(true), (QList<QString>{"b", "a", "c"}));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(widget.selectAllBox()->checkState(), Qt::Checked);

        toggle(widget, "a");
        QCOMPARE(widget.selection(false), QList<QString>{"a"});
        QCOMPARE(widget.selectAllBox()->checkState(), Qt::PartiallyChecked);
        QCOMPARE(changed.size(), 2);
        // Some ticked: the box ticks all; all ticked: it clears all.
        widget.selectAllBox()->click();
        QCOMPARE(widget.numSelected(), 3);
        widget.selectAllBox()->click();
        QCOMPARE(widget.numSelected(), 0);
        QCOMPARE(widget.selectAllBox()->checkState(), Qt::Unchecked);
        QCOMPARE(changed.size(), 4);

        QZYVSelectionWidget plain(QStringLiteral("plain"), {}, nullptr);
        plain.setItems(QList<QString>{"x"});
        QCOMPARE(plain.numSelected(), 0);
        QVERIFY(!plain.hasSelectAll());
    }

    // Unsorted, the order values decide (ties keep the order given); sorted, names go in natural order.
    void orderAndSorting()
    {
        QZYVSelectionWidget::Options options;
        options.showSort = true;
        QZYVSelectionWidget widget(QStringLiteral("list"), options, nullptr);
        QMap<QString, IQZYVSelectionWidget::ItemProperties> items;
        items["Road10"].order = 0;
        items["Road2"].order = 1;
        items["alpha"].order = 1;
        items["Zulu"].order = 2;
        widget.setItems(items);
        QCOMPARE(shownNames(widget), (QStringList{"Road10", "Road2", "alpha", "Zulu"}));
        widget.sortButton()->click();
        QVERIFY(widget.isSorted());
        QCOMPARE(shownNames(widget), (QStringList{"alpha", "Road2", "Road10", "Zulu"}));
        QCOMPARE(widget.items(), (QList<QString>{"alpha", "Road2", "Road10", "Zulu"}));
    }

    // Hidden items keep their ticks and stay in the answer; the select-all box acts on what is shown;
    // unavailable names are shown last, cannot be ticked and are never answered.
    void hiddenAndUnavailable()
    {
        QZYVSelectionWidget widget(QStringLiteral("list"), {}, nullptr);
        widget.setSelectAll(true);
        widget.setItems(QList<QString>{"a", "b", "c"});
        widget.hideItems({"b"}, true);
        QCOMPARE(shownNames(widget), (QStringList{"a", "c"}));
        widget.selectAllBox()->click();
        QCOMPARE(widget.selection(true), QList<QString>{"b"});
        widget.hideItems({"b"}, false);
        QCOMPARE(shownNames(widget), (QStringList{"a", "b", "c"}));

        widget.setMissingItems({"gone", "gone"}, QStringLiteral("Not found"));
        QCOMPARE(shownNames(widget), (QStringList{"a", "b", "c", "gone"}));
        QCOMPARE(widget.missingItems(), QList<QString>{"gone"});
        const QModelIndex missing = widget.view()->model()->index(3, 0);
        QCOMPARE(missing.flags(), Qt::NoItemFlags);
        QCOMPARE(missing.data(Qt::ToolTipRole).toString(), QStringLiteral("Not found"));
        widget.selectAllBox()->click();
        QCOMPARE(widget.selection(true), (QList<QString>{"a", "b", "c"}));
        QVERIFY(!widget.selection(false).contains("gone"));
        // Replacing the items keeps the ticks of those that stay.
        widget.setSelectedItems({"b"});
        widget.setItems(QList<QString>{"b", "d"});
        QCOMPARE(widget.selection(true), QList<QString>{"b"});
        widget.setMissingItems({}, QString());
        QCOMPARE(shownNames(widget), (QStringList{"b", "d"}));
    }

    void singleChoiceAndLocked()
    {
        QZYVSelectionWidget::Options options;
        options.mode = QZYVSelectionWidget::SingleChoice;
        QZYVSelectionWidget single(QStringLiteral("single"), options, nullptr);
        single.setSelectAll(true);
        QVERIFY(!single.hasSelectAll());
        single.setItems(QList<QString>{"a", "b"});
        toggle(single, "a");
        toggle(single, "b");
        QCOMPARE(single.selection(true), QList<QString>{"b"});

        QZYVSelectionWidget list(QStringLiteral("list"), {}, nullptr);
        QMap<QString, IQZYVSelectionWidget::ItemProperties> items;
        items["fixed"].locked = true;
        items["free"].description = QStringLiteral("New Feature Type");
        list.setItems(items);
        QVERIFY(!(list.view()->model()->index(0, 0).flags() & Qt::ItemIsUserCheckable));
        QCOMPARE(list.view()->model()->index(1, 0).data().toString(), QStringLiteral("free  (New Feature Type)"));
    }

    // Read-only takes every tick box away and gives back only the unlocked ones; the ticks stay, and a
    // caller's button joins the filter row.
    void readOnlyKeepsLockedItemsLocked()
    {
        QZYVSelectionWidget list(QStringLiteral("list"), {}, nullptr);
        QMap<QString, IQZYVSelectionWidget::ItemProperties> items;
        items["fixed"].locked = true;
        items["free"] = {};
        list.setItems(items);
        list.setSelectedItems({QStringLiteral("free")});
        const auto checkable = [&list](int row) {
            return bool(list.view()->model()->index(row, 0).flags() & Qt::ItemIsUserCheckable);
        };
        list.setReadOnly(true);
        QVERIFY(list.isReadOnly());
        QVERIFY(!checkable(0));
        QVERIFY(!checkable(1));
        QCOMPARE(list.selection(true), QList<QString>{"free"});
        list.setReadOnly(false);
        QVERIFY(!checkable(0));
        QVERIFY(checkable(1));

        auto* button = new QToolButton;
        list.addButtonByFilter(button);
        QCOMPARE(button->parentWidget(), &list);
    }

    // The filter finds items by their text or keywords, in any letter case.
    void filter()
    {
        QZYVSelectionWidget::Options options;
        options.filterable = true;
        QZYVSelectionWidget widget(QStringLiteral("list"), options, nullptr);
        QMap<QString, IQZYVSelectionWidget::ItemProperties> items;
        items["Roads"].keywords = {"highway"};
        items["Parks"] = {};
        widget.setItems(items);
        widget.setFilterText(QStringLiteral("HIGH"));
        QCOMPARE(shownNames(widget), QStringList{"Roads"});
        widget.setFilterText(QStringLiteral("par"));
        QCOMPARE(shownNames(widget), QStringList{"Parks"});
        widget.setFilterText(QString());
        QCOMPARE(shownNames(widget).size(), 2);
    }
};

ZYV_TEST_MAIN(TestSelectionWidget)
#include "tst_selectionwidget.moc"
