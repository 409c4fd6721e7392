/*
 * Writes sets of examples with trust levels to disk through the fixture, lets the tree model read
 * them, and checks what the model and its proxy then show. Each test writes its examples first,
 * because the model stays empty until updateModel reads them. Groups are the top-level rows and
 * examples are their children, so most checks address an example by a row inside a group's index.
 * The last test puts the filter proxy on top of the same model and compares the visible rows by
 * their display text.
 */
#include "zyvtest.h"

#include "templatebrowserfixture.h"

#include "gallery/tltemplatebrowserfilterproxymodel.h"
#include "gallery/tltemplatebrowsertreemodel.h"
#include "gallery/tltemplategroupitem.h"
#include "gallery/tltemplateinfoitem.h"

using templatebrowserfixture::Example;

namespace {

// Reads the display text of column 0 for the direct children of parent, in row order. An invalid
// parent stands for the root, so the default lists the group names, and passing a group's index
// lists its examples.
QStringList templateModelRows(const QAbstractItemModel& model, const QModelIndex& parent = QModelIndex())
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(parent); ++row)
        rows << model.index(row, 0, parent).data().toString();
    return rows;
}

} // namespace

// The examples browser's tree: trust levels into three groups, the data roles, the group states kept
// across rebuilds, and the filter and order of the proxy.
class TestTemplateBrowserModel : public QObject
{
    Q_OBJECT

private slots:
    // One example for each level from 0 to 5 shows where the borders lie: 4 and 5 go to the first
    // group, 3 to the second, and 0 to 2 to the third.
    void trustGroups()
    {
        templatebrowserfixture::writeExamples(
            {{"L0", 0}, {"L1", 1}, {"L2", 2}, {"L3", 3}, {"L4", 4}, {"L5", 5}});
        TLTemplateBrowserTreeModel model;
        QCOMPARE(model.rowCount(), 0); // filled only by updateModel
        model.updateModel();
        QCOMPARE(templateModelRows(model), (QStringList{"Featured Examples", "Verified", "Community"}));
        QCOMPARE(templateModelRows(model, model.index(0, 0)), (QStringList{"L4", "L5"}));
        QCOMPARE(templateModelRows(model, model.index(1, 0)), QStringList{"L3"});
        QCOMPARE(templateModelRows(model, model.index(2, 0)), (QStringList{"L0", "L1", "L2"}));

        const QModelIndex verified = model.index(0, 0, model.index(1, 0));
        // The trust role gives a rank and not the level that was written: L3 gives 2, an example
        // of the first group gives 3, one of the third gives 1, and a group row itself gives 0.
        QCOMPARE(model.data(verified, TLTemplateBrowserTreeModel::kTrustRole).toInt(), 2);
        QCOMPARE(model.data(model.index(0, 0, model.index(0, 0)), TLTemplateBrowserTreeModel::kTrustRole).toInt(), 3);
        QCOMPARE(model.data(model.index(0, 0, model.index(2, 0)), TLTemplateBrowserTreeModel::kTrustRole).toInt(), 1);
        QCOMPARE(model.data(model.index(1, 0), TLTemplateBrowserTreeModel::kTrustRole).toInt(), 0);
        // The completion text is the name in small letters, a blank, and then the description,
        // which is empty here; hence the trailing blank in "l3 ". A group has no completion text,
        // so a filter word cannot match it by its own name.
        QCOMPARE(model.data(verified, TLTemplateBrowserTreeModel::kCompletionRole).toString(), QStringLiteral("l3 "));
        QCOMPARE(model.data(model.index(1, 0), TLTemplateBrowserTreeModel::kCompletionRole).toString(), QString());
        QCOMPARE(model.data(verified, Qt::ToolTipRole).toString(), QStringLiteral("L3"));
        QVERIFY(!model.data(verified, Qt::EditRole).isValid());
        // A group can be opened but not selected; an example can be both.
        QCOMPARE(model.flags(model.index(1, 0)), Qt::ItemIsEnabled);
        QCOMPARE(model.flags(verified), Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        QCOMPARE(model.parent(verified), model.index(1, 0));
        // Three groups fill rows 0 to 2, so row 3 has no index.
        QVERIFY(!model.index(3, 0).isValid());
        // A group index gives no leaf, so callers must test the result before using it.
        QVERIFY(!model.getItemLeaf(model.index(0, 0)));
        QCOMPARE(model.getItemGroup(model.index(0, 0))->untranslatedName(), QStringLiteral("Featured Examples"));
    }

    // A rebuild records its three groups as collapsed and keeps nothing of earlier groups.
    void groupStates()
    {
        templatebrowserfixture::writeExamples({{"A", 5}});
        TLTemplateBrowserTreeModel model;
        model.updateModel();
        QCOMPARE(model.getGroupExpansionStates().size(), 3);
        // The states are keyed by the group's model index, so a toggle has to change the entry of
        // row 1 from false to true.
        model.toggleGroupExpanded(model.index(1, 0));
        QCOMPARE(model.getGroupExpansionStates().value(model.index(1, 0)), true);
        model.getGroupExpansionStates().remove(model.index(2, 0));
        model.toggleGroupExpanded(model.index(2, 0)); // no entry counts as collapsed
        QCOMPARE(model.getGroupExpansionStates().value(model.index(2, 0)), true);
        // An invalid index belongs to no group. After the rebuild that follows, there must still
        // be exactly three entries, all collapsed, although rows 1 and 2 were expanded before it.
        model.toggleGroupExpanded(QModelIndex());
        model.updateModel();
        QCOMPARE(model.getGroupExpansionStates().size(), 3);
        for (auto it = model.getGroupExpansionStates().cbegin(); it != model.getGroupExpansionStates().cend(); ++it)
            QVERIFY(!it.value());
    }

    void filterAndOrder_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("featured"); // examples shown under "Featured Examples"
        QTest::addColumn<int>("groups");
        // Numbers compare by value and case is ignored, so "Road 2" comes before "Road 10", where
        // a plain text comparison would put "Road 10" first. All three groups count, even the
        // second, which gets no example at level 3.
        QTest::newRow("no filter, natural order") << "" << QStringList{"Road 2", "Road 10", "road 11"} << 3;
        // The words "road" and "1" must both occur: "Road 10" and "road 11" have them, "Road 2"
        // does not.
        QTest::newRow("capitals match small letters") << "ROAD 1" << QStringList{"Road 10", "road 11"} << 1;
        // The "2" comes from the name and "lanes" from the description "Two LANES". "Road 10" also
        // has lanes but no 2, so it drops out.
        QTest::newRow("words in any order, across name and description") << "lanes 2" << QStringList{"Road 2"} << 1;
        QTest::newRow("a word only in a group's name") << "featured" << QStringList{} << 0;
    }
    void filterAndOrder()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, featured);
        QFETCH(int, groups);
        templatebrowserfixture::writeExamples({{"Road 10", 5, "Four lanes"},
                                               {"road 11", 4},
                                               {"Road 2", 5, "Two LANES"},
                                               {"Park", 1}});
        TLTemplateBrowserTreeModel model;
        TLTemplateBrowserFilterProxyModel proxy;
        // With recursive filtering a group row stays visible when one of its examples matches,
        // though the group itself has no text to match.
        proxy.setRecursiveFilteringEnabled(true);
        proxy.setSourceModel(&model);
        // The model is filled after the proxy is attached, so the proxy also has to follow the
        // rebuild.
        model.updateModel();
        // A sort filter proxy keeps the source order until sort is called; without this call the
        // natural order would not apply.
        proxy.sort(0);
        proxy.setCompletionText(filter);
        QCOMPARE(proxy.rowCount(), groups);
        // With no group left, proxy.index(0, 0) is invalid and would make templateModelRows list
        // the root instead of a group.
        if (groups > 0) {
            QCOMPARE(proxy.index(0, 0).data().toString(),
                     featured.isEmpty() ? QStringLiteral("Community") : QStringLiteral("Featured Examples"));
            QCOMPARE(templateModelRows(proxy, proxy.index(0, 0)), featured);
        }
        QCOMPARE(proxy.model(), &proxy);
    }
};

// The class with Q_OBJECT is defined in a source file, so its generated moc code has to be
// included after it.
ZYV_TEST_MAIN(TestTemplateBrowserModel)
#include "tst_templatebrowsermodel.moc"
