// The "Filter Changes" widget: the component types its checked kinds stand for (the document
// parameters by context), the kinds it offers per context, the number of active filters, and the name
// filter that waits for the text to be still for 100 ms (driven by the timed-connection clock).
#include "zyvtest.h"

#include "compare/tldiffsummaryfilterwidget.h"
#include "uicore/timedconnect.h"
#include "widgets/qzyvlineedit.h"
#include "widgets/qzyvselectionwidget.h"

#include <QListView>

namespace {

using Item = TLDiffSummaryItem;

// The kinds the list shows, in order.
QStringList sfShown(const QZYVSelectionWidget& list)
{
    QStringList shown;
    const QAbstractItemModel* rows = list.view()->model();
    for (int row = 0; row < rows->rowCount(); ++row)
        shown.append(rows->index(row, 0).data(QZYVSelectionWidget::kNameRole).toString());
    return shown;
}

} // namespace

class TestSummaryFilter : public QObject
{
    Q_OBJECT

private slots:
    // The checked kinds give their component types in the order the list reports them.
    void acceptedTypes_data()
    {
        QTest::addColumn<int>("context"); // 0: none set yet
        QTest::addColumn<QStringList>("checked");
        QTest::addColumn<QList<int>>("types");
        QTest::newRow("feature types") << int(Item::MainDoc) << QStringList{"Feature Types"}
                                       << QList<int>{Item::ReaderFeatureTypes, Item::WriterFeatureTypes};
        QTest::newRow("readers and writers, then loops")
            << int(Item::MainDoc) << QStringList{"Loops", "Readers / Writers"}
            << QList<int>{Item::Readers, Item::Writers, Item::Loops};
        QTest::newRow("no context: workspace parameters accept nothing")
            << 0 << QStringList{"Workspace Parameters"} << QList<int>{};
        QTest::newRow("no context: custom transformer parameters")
            << 0 << QStringList{"Custom Transformer Parameters"} << QList<int>{Item::DocumentParameters};
        QTest::newRow("main document: workspace parameters")
            << int(Item::MainDoc) << QStringList{"Workspace Parameters"} << QList<int>{Item::DocumentParameters};
        QTest::newRow("main document: custom transformer parameters accept nothing")
            << int(Item::MainDoc) << QStringList{"Custom Transformer Parameters"} << QList<int>{};
        QTest::newRow("inputs and outputs") << int(Item::SubDoc) << QStringList{"Inputs / Outputs"}
                                            << QList<int>{Item::Inputs, Item::Outputs};
        QTest::newRow("nothing checked") << int(Item::MainDoc) << QStringList{} << QList<int>{};
    }
    void acceptedTypes()
    {
        QFETCH(int, context);
        QFETCH(QStringList, checked);
        QFETCH(QList<int>, types);
        TLDiffSummaryFilterWidget filter(nullptr);
        if (context)
            filter.setDiffContext(Item::DiffContext(context));
        filter.typeSelection()->setSelectedItems(checked);
        QList<int> accepted;
        for (Item::ComponentType type : filter.acceptedComponentTypes())
            accepted.append(type);
        QCOMPARE(accepted, types);
    }

    // Each context shows its own kinds; the kinds both have stay shown.
    void kindsPerContext()
    {
        TLDiffSummaryFilterWidget filter(nullptr);
        QCOMPARE(filter.typeSelection()->objectName(), QStringLiteral("compTypeSelect"));
        QCOMPARE(filter.nameEdit()->objectName(), QStringLiteral("compNameLineEdit"));
        QCOMPARE(filter.nameEdit()->placeholderText(), QStringLiteral("Type component name"));
        QCOMPARE(filter.typeSelection()->items(), TLDiffSummaryFilterWidget::allComponentTypes());
        QCOMPARE(sfShown(*filter.typeSelection()), TLDiffSummaryFilterWidget::allComponentTypes());
        filter.setDiffContext(Item::MainDoc);
        QCOMPARE(sfShown(*filter.typeSelection()), TLDiffSummaryFilterWidget::mainDocComponentTypes());
        filter.setDiffContext(Item::SubDoc);
        QCOMPARE(sfShown(*filter.typeSelection()), TLDiffSummaryFilterWidget::subDocComponentTypes());
        QCOMPARE(TLDiffSummaryFilterWidget::componentTypeNames(Item::DiffContext(0)),
                 TLDiffSummaryFilterWidget::allComponentTypes());
        // Hiding changes no tick: everything is still selected.
        QCOMPARE(filter.numSelectedFilters(), TLDiffSummaryFilterWidget::kNumFilters);
    }

    // A kind unticked is announced at once; a name once it has been still for 100 ms, one signal for
    // however many keys came in that time.
    void announcements()
    {
        ui::core::TimedConnectClock clock;
        ui::core::TimedConnectClock::install(&clock);
        TLDiffSummaryFilterWidget filter(nullptr);
        QSignalSpy types(&filter, &TLDiffSummaryFilterWidget::componentTypeFilterChanged);
        QSignalSpy names(&filter, &TLDiffSummaryFilterWidget::componentNameFilterChanged);
        QSignalSpy counts(&filter, &TLDiffSummaryFilterWidget::numSelectedFiltersChanged);
        QCOMPARE(filter.numSelectedFilters(), 12);

        filter.typeSelection()->setSelectedItems(TLDiffSummaryFilterWidget::allComponentTypes().mid(1));
        QCOMPARE(types.count(), 1);
        QCOMPARE(counts.takeLast().at(0).toInt(), 11);
        filter.typeSelection()->setSelectedItems(TLDiffSummaryFilterWidget::allComponentTypes());
        QCOMPARE(counts.takeLast().at(0).toInt(), 12);

        QTest::keyClick(filter.nameEdit(), Qt::Key_M);
        QCOMPARE(names.count(), 0);
        clock.advance(99);
        QCOMPARE(names.count(), 0);
        clock.advance(1);
        QCOMPARE(names.count(), 1);
        QCOMPARE(counts.takeLast().at(0).toInt(), 11);

        QTest::keyClicks(filter.nameEdit(), QStringLiteral("ajor"));
        clock.advance(60);
        QTest::keyClick(filter.nameEdit(), Qt::Key_R);
        clock.advance(99);
        QCOMPARE(names.count(), 1);
        clock.advance(1);
        QCOMPARE(names.count(), 2);
        QCOMPARE(names.last().at(0).toString(), QStringLiteral("majorr"));
        QCOMPARE(filter.acceptedComponentNames(), QStringLiteral("majorr"));
        clock.advance(1000);
        QCOMPARE(names.count(), 2);
        QCOMPARE(counts.count(), 1);
        ui::core::TimedConnectClock::install(nullptr);
    }
};

ZYV_TEST_MAIN(TestSummaryFilter)
#include "tst_summaryfilter.moc"
