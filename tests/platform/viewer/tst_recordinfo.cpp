/*
 * Selects and deselects rows of a small table and checks which record the widget shows. The widget
 * listens to the selection model it is given, so the test changes only the selection and then
 * reads the widget's rows.
 */
#include "zyvtest.h"

#include "viewer/qzyvrecordinfoglwidget.h"

#include <QItemSelectionModel>
#include <QStandardItemModel>

class TestRecordInfo : public QObject
{
    Q_OBJECT

private slots:
    void followsTheSelection()
    {
        // Declared first and so destroyed last, after the selection and the widget that refer to
        // it.
        QStandardItemModel table(3, 2);
        table.setHorizontalHeaderLabels({QStringLiteral("id"), QStringLiteral("geometry")});
        for (int row = 0; row < 3; ++row) {
            table.setData(table.index(row, 0), QString::number(row + 10));
            table.setData(table.index(row, 1), QStringLiteral("POINT (%1 0)").arg(row));
        }
        QItemSelectionModel selection(&table);
        QZYVRecordInfoGLWidget info;
        info.setModel(&table, &selection);
        QCOMPARE(info.shownRow(), -1);
        QCOMPARE(info.rowCount(), 0);

        selection.setCurrentIndex(table.index(1, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QCOMPARE(info.shownRow(), 1);
        // One line per table column, name on the left and value on the right; row 1 has the id 1 +
        // 10 = 11.
        QCOMPARE(info.rowCount(), 2);
        QCOMPARE(info.item(0, 0)->text(), QStringLiteral("id"));
        QCOMPARE(info.item(0, 1)->text(), QStringLiteral("11"));
        QCOMPARE(info.item(1, 1)->text(), QStringLiteral("POINT (1 0)"));

        // Another row added (Ctrl-click) becomes current and is shown; the current row deselected leaves
        // the other one.
        selection.setCurrentIndex(table.index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QCOMPARE(info.shownRow(), 2);
        // Deselecting does not move the current index, which stays on row 2, so the shown row has
        // to come from what is still selected.
        selection.select(table.index(2, 0), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        QCOMPARE(info.shownRow(), 1);
        selection.clearSelection();
        QCOMPARE(info.shownRow(), -1);
        QCOMPARE(info.rowCount(), 0);
    }
};

ZYV_TEST_MAIN(TestRecordInfo)
#include "tst_recordinfo.moc"
