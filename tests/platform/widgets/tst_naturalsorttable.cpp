/*
 * Checks header-driven sorting from end to end: a four-row item model feeds the natural-order
 * proxy, the proxy feeds the table view, and the resulting order is read back from the proxy.
 * Column 0 holds names and column 1 integers.
 */
#include "zyvtest.h"

#include "widgets/qzyvnaturalsortproxymodel.h"
#include "widgets/qzyvtableview.h"

#include <QHeaderView>
#include <QStandardItemModel>

// The natural-order proxy behind the suite's table view: names by their numbers' values and without
// regard to case, numbers by value; a table view that sorts on header clicks starts sorted.
class TestNaturalSortTable : public QObject
{
    Q_OBJECT

private slots:
    void naturalOrder()
    {
        QStandardItemModel model;
        for (const char* name : {"Road10", "road2", "Road1", "Alpha"})
            model.appendRow({new QStandardItem(QString::fromLatin1(name)), new QStandardItem()});
        model.item(0, 1)->setData(10, Qt::DisplayRole);
        model.item(1, 1)->setData(9, Qt::DisplayRole);
        model.item(2, 1)->setData(100, Qt::DisplayRole);
        model.item(3, 1)->setData(1, Qt::DisplayRole);
        QZYVNaturalSortProxyModel proxy;
        proxy.setSourceModel(&model);
        QZYVTableView view(QStringLiteral("table"), nullptr);
        // Switched on before the model is set; the first comparison below then expects column 0
        // ascending although no header was touched.
        view.setSortOnHeaderClick(true);
        view.setModel(&proxy);
        const auto column = [&proxy](int c) {
            QStringList texts;
            for (int row = 0; row < proxy.rowCount(); ++row)
                texts << proxy.index(row, c).data().toString();
            return texts;
        };
        QCOMPARE(column(0), (QStringList{"Alpha", "Road1", "road2", "Road10"}));
        // Moving the sort indicator takes the place of a click. Compared as text, 10 and 100 would
        // come before 9.
        view.horizontalHeader()->setSortIndicator(1, Qt::AscendingOrder);
        QCOMPARE(column(1), (QStringList{"1", "9", "10", "100"}));
        view.horizontalHeader()->setSortIndicator(0, Qt::DescendingOrder);
        QCOMPARE(column(0), (QStringList{"Road10", "road2", "Road1", "Alpha"}));
    }
};

ZYV_TEST_MAIN(TestNaturalSortTable)
#include "tst_naturalsorttable.moc"
