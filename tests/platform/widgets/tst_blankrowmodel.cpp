/*
 * Tests a proxy model that shows the source rows followed by one extra blank row, and that turns a
 * value typed into the blank row into a new source row. Edits go in through the proxy and are
 * checked on the source, while removals and resets start at the source and are checked on the
 * proxy. In two of the tests a model tester watches the proxy for breaches of the item model
 * rules.
 */
#include "zyvtest.h"

#include "widgets/qzyvblankrowmodel.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>

class TestBlankRowModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void typingIntoTheBlankRowAppendsASourceRow()
    {
        QStandardItemModel source(0, 3);
        QZYVBlankRowModel model;
        // Attached before the source is set, so the signals of that change are checked too; in
        // QtTest mode a breach is reported as a test failure.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setSourceModel(&source);

        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.columnCount(), 3);
        // Column 1 rather than 0 shows that the typed value lands in the column it was typed into.
        const QModelIndex blank = model.index(0, 1);
        QVERIFY(model.isBlankRow(blank));
        // The blank row has no source counterpart, so it maps to an invalid index; code that maps
        // indexes has to expect this.
        QVERIFY(!model.mapToSource(blank).isValid());
        QVERIFY(model.data(blank).isNull());
        QVERIFY(model.flags(blank) & Qt::ItemIsEditable);
        QCOMPARE(model.headerData(0, Qt::Vertical).toString(), QStringLiteral("*"));

        // A view whose current cell is the blank row follows it down when a row arrives.
        const QPersistentModelIndex current(blank);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QVERIFY(model.setData(blank, QStringLiteral("roads")));
        QCOMPARE(source.rowCount(), 1);
        QCOMPARE(source.item(0, 1)->text(), QStringLiteral("roads"));
        QCOMPARE(inserted.count(), 1);
        // The second signal argument is the first inserted row. It is 0 because the new row goes
        // in above the blank row, which moves from 0 to 1.
        QCOMPARE(inserted.at(0).at(1).toInt(), 0);
        QCOMPARE(model.rowCount(), 2);
        QVERIFY(!model.isBlankRow(model.index(0, 1)));
        QCOMPARE(model.data(model.index(0, 1)).toString(), QStringLiteral("roads"));
        QVERIFY(model.isBlankRow(model.index(1, 0)));
        // Qt shifts persistent indexes at or below an insertion, so this holds only if the model
        // announces an insertion and not a reset or a plain data change.
        QCOMPARE(current.row(), 1);
        QVERIFY(model.isBlankRow(current));

        // Ordinary rows edit the source as they stand.
        QVERIFY(model.setData(model.index(0, 2), QStringLiteral("rivers")));
        QCOMPARE(source.item(0, 2)->text(), QStringLiteral("rivers"));
        QCOMPARE(model.rowCount(), 2);
    }

    void blankRowRefusesWhatAddsNothing_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("value");

        QTest::newRow("empty text") << 0 << QVariant(QString());
        QTest::newRow("no value") << 0 << QVariant();
        // The text is not empty here; the refusal comes from the flags set for column 2, which
        // lack ItemIsEditable.
        QTest::newRow("column made selectable only") << 2 << QVariant(QStringLiteral("x"));
    }

    void blankRowRefusesWhatAddsNothing()
    {
        QFETCH(int, column);
        QFETCH(QVariant, value);
        QStandardItemModel source(0, 3);
        QZYVBlankRowModel model;
        model.setSourceModel(&source);
        model.setBlankRowFlags(2, Qt::ItemIsSelectable);
        QCOMPARE(model.flags(model.index(0, 2)), Qt::ItemFlags(Qt::ItemIsSelectable));

        QVERIFY(!model.setData(model.index(0, column), value));
        // A refused edit must leave no half-made row behind in the source.
        QCOMPARE(source.rowCount(), 0);
        QCOMPARE(model.rowCount(), 1);
    }

    void followsSourceRemovalsAndResets()
    {
        QStandardItemModel source(0, 2);
        for (const char* name : {"a", "b", "c"})
            source.appendRow({new QStandardItem(QString::fromLatin1(name)), new QStandardItem()});
        QZYVBlankRowModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setSourceModel(&source);
        // Three source rows plus the blank one.
        QCOMPARE(model.rowCount(), 4);

        // Without "b" the source rows are "a" and "c" at 0 and 1, and the blank row moves up from
        // 3 to 2.
        source.removeRow(1);
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.data(model.index(1, 0)).toString(), QStringLiteral("c"));
        QVERIFY(model.isBlankRow(model.index(2, 0)));

        // Clearing a QStandardItemModel drops its columns as well, so they are set again before
        // the blank row is looked up at column 0.
        source.clear();
        source.setColumnCount(2);
        QCOMPARE(model.rowCount(), 1);
        QVERIFY(model.isBlankRow(model.index(0, 0)));

        // Without a source there is no blank row either, so the count is 0 and not 1.
        model.setSourceModel(nullptr);
        QCOMPARE(model.rowCount(), 0);
    }

    void tableViewShowsTheBlankRow()
    {
        QStandardItemModel source(0, 2);
        QZYVBlankRowModel model;
        model.setSourceModel(&source);
        QTableView view;
        view.setModel(&model);
        view.show();
        view.setCurrentIndex(model.index(0, 0));
        // The view keeps its current cell as a persistent index, so after this edit it sits on the
        // new blank row, ready for the next entry.
        QVERIFY(model.setData(view.currentIndex(), QStringLiteral("typed")));
        QCOMPARE(view.model()->rowCount(), 2);
        QCOMPARE(view.currentIndex().row(), 1);
        QVERIFY(model.isBlankRow(view.currentIndex()));
    }
};

ZYV_TEST_MAIN(TestBlankRowModel)
#include "tst_blankrowmodel.moc"
