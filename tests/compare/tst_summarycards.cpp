// The summary as cards: the group items and their titles, the card model over the summary model (groups
// in their fixed order, identical components kept apart, the mapping both ways, group check states and
// counts) and the card proxy (type and name filters that keep chosen cards, the counts). The three models
// are run through QAbstractItemModelTester while they are used.
#include "zyvtest.h"

#include "comparefixture.h"

#include "compare/tldiffsummarycarddelegate.h"
#include "compare/tldiffsummarycardmodel.h"
#include "compare/tldiffsummarycardproxymodel.h"
#include "compare/tldiffsummarycardrootitem.h"
#include "compare/tldiffsummarymodel.h"
#include "compare/tldiffsummaryrootitems.h"

#include <QAbstractItemModelTester>

using namespace comparefixture;
namespace diff = ui::wksp::diff;

namespace {

using Item = TLDiffSummaryItem;

// One compared pair and its three models, each watched by a model tester.
struct ScCards
{
    Sides sides;
    std::optional<diff::Workspace> result;
    std::unique_ptr<TLDiffSummaryModel> model;
    std::unique_ptr<TLDiffSummaryCardModel> cards;
    std::unique_ptr<TLDiffSummaryCardProxyModel> proxy;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;

    QModelIndex group(Item::ComponentType type) const
    {
        return cards->getGroupIndex(TLDiffSummaryCardRootItem::groupRow(type));
    }
    // The card of the object with the identifier of `object`, in the after document.
    QModelIndex card(const TLObject* object) const { return cards->indexFromID(object->persistentID(), &sides.a()); }
    QStringList groupTexts() const
    {
        QStringList texts;
        for (int row = 0; row < proxy->rowCount(); ++row)
            texts.append(proxy->index(row, 0).data().toString());
        return texts;
    }
};

using ScEdit = std::function<void(const Sides&, const Network&)>;

std::unique_ptr<ScCards> scCards(const ScEdit& edit)
{
    TLSuperDoc original;
    const Network n = buildNetwork(original);
    auto cards = std::make_unique<ScCards>();
    cards->sides = sidesOf(original);
    if (edit)
        edit(cards->sides, n);
    cards->result.emplace(compare(cards->sides));
    cards->model = std::make_unique<TLDiffSummaryModel>(diff::DocumentDiff(std::cref(*cards->result->mainDocument())),
                                                        std::function<TLCanvas*(TLFeatLink*)>(), nullptr);
    cards->cards = std::make_unique<TLDiffSummaryCardModel>(*cards->model, false, nullptr);
    cards->proxy = std::make_unique<TLDiffSummaryCardProxyModel>(*cards->cards, nullptr);
    cards->proxy->setSourceModel(cards->cards.get());
    cards->proxy->sort(0);
    for (QAbstractItemModel* model : std::initializer_list<QAbstractItemModel*>{
             cards->model.get(), cards->cards.get(), cards->proxy.get()})
        cards->testers.push_back(std::make_unique<QAbstractItemModelTester>(
            model, QAbstractItemModelTester::FailureReportingMode::QtTest));
    return cards;
}

std::vector<Item::ComponentType> scAllTypes()
{
    return {Item::Readers,        Item::Writers,          Item::ReaderFeatureTypes, Item::WriterFeatureTypes,
            Item::Transformers,   Item::UserParameters,   Item::ServerParameters,   Item::DocumentParameters,
            Item::ConnectionPaths, Item::Junctions,       Item::Inputs,             Item::Outputs,
            Item::Loops};
}

// An added transformer, a modified one, the reader feature type with one more attribute.
void scEdits(const Sides& s, const Network& n)
{
    s.a().addTransformer(QStringLiteral("Sorter"), QStringLiteral("Extra10"));
    s.a().addTransformer(QStringLiteral("Sorter"), QStringLiteral("Extra9"));
    same(s.a(), n.sort)->setParameterValue(QStringLiteral("SORT_BY"), QStringLiteral("name"));
    same(s.a(), n.source)->recordFeatureType()->addAttribute(
        zqw::AttributeDef{QStringLiteral("lanes"), QStringLiteral("zyv_int32"), {}, {}});
}

} // namespace

class TestSummaryCards : public QObject
{
    Q_OBJECT

private slots:
    // A group's title: the group text of its type (by context for the document parameters) with the
    // cards shown, and of how many once a total is known.
    void groupTitles_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("context");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("text");
        QTest::newRow("no total yet") << int(Item::Transformers) << int(Item::MainDoc) << 0 << -1
                                      << "Transformers (0)";
        QTest::newRow("shown of total") << int(Item::Transformers) << int(Item::MainDoc) << 3 << 5
                                        << "Transformers (3/5)";
        QTest::newRow("parameters of a workspace") << int(Item::DocumentParameters) << int(Item::MainDoc) << 1 << 2
                                                   << "Workspace Parameters (1/2)";
        QTest::newRow("parameters of a custom transformer")
            << int(Item::DocumentParameters) << int(Item::SubDoc) << 1 << 2 << "Custom Transformer Parameters (1/2)";
        QTest::newRow("no group name") << int(Item::InputsOutputs) << int(Item::MainDoc) << 0 << 0 << " (0/0)";
    }
    void groupTitles()
    {
        QFETCH(int, type);
        QFETCH(int, context);
        QFETCH(int, shown);
        QFETCH(int, total);
        QFETCH(QString, text);
        TLDiffSummaryComponentTypeGroupItem group(Item::ComponentType(type), nullptr);
        if (total >= 0 || shown > 0)
            group.setDisplayCount(shown, total);
        QCOMPARE(group.displayName(Item::DiffContext(context)), text);
        QVERIFY(group.displayName().isEmpty());
        QCOMPARE(group.componentType(), Item::ComponentType(type));
        QCOMPARE(group.changeType(), Item::NoChange);
        // Without cards a group cannot be checked.
        QVERIFY(!(group.flags() & Qt::ItemIsUserCheckable));
    }

    // Thirteen groups in their fixed order whatever their texts, the cards of a group in natural name
    // order, and after a count every group that passes the filter showing its shown and total cards.
    void groupsAndCounts_data()
    {
        QTest::addColumn<bool>("edited");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<int>("total");
        QTest::newRow("changes") << true
                                 << QStringList{"Readers (0/0)", "Reader Feature Types (1/1)", "Writers (0/0)",
                                                "Writer Feature Types (0/0)", "Inputs (0/0)", "Outputs (0/0)",
                                                "Transformers (3/3)", "User Parameters (0/0)",
                                                "ZYV Corvix Parameters (0/0)", "Workspace Parameters (0/0)",
                                                "Junctions (0/0)", "Connection Paths (0/0)", "Loops (0/0)"}
                                 << 4;
        QTest::newRow("identical workspaces")
            << false
            << QStringList{"Readers (0/0)", "Reader Feature Types (0/0)", "Writers (0/0)", "Writer Feature Types (0/0)",
                           "Inputs (0/0)", "Outputs (0/0)", "Transformers (0/0)", "User Parameters (0/0)",
                           "ZYV Corvix Parameters (0/0)", "Workspace Parameters (0/0)", "Junctions (0/0)",
                           "Connection Paths (0/0)", "Loops (0/0)"}
            << 0;
    }
    void groupsAndCounts()
    {
        QFETCH(bool, edited);
        QFETCH(QStringList, titles);
        QFETCH(int, total);
        auto c = scCards(edited ? ScEdit(scEdits) : ScEdit());
        QCOMPARE(c->cards->rowCount(), 13);
        for (int row = 0; row < 13; ++row)
            QCOMPARE(c->cards->data(c->cards->index(row, 0), TLDiffSummaryModel::ComponentTypeRole)
                         .value<Item::ComponentType>(),
                     TLDiffSummaryCardRootItem::groupOrder()[row]);
        QSignalSpy counts(c->proxy.get(), &TLDiffSummaryCardProxyModel::updateTotalCount);
        c->proxy->updateAcceptedComponents(scAllTypes());
        QCOMPARE(c->groupTexts(), titles);
        QCOMPARE(counts.last(), (QList<QVariant>{total, total}));
        if (!edited)
            return;
        const QModelIndex transformers = c->proxy->index(6, 0);
        QStringList names;
        for (int row = 0; row < c->proxy->rowCount(transformers); ++row)
            names.append(c->proxy->index(row, 0, transformers).data().toString());
        QCOMPARE(names, (QStringList{"Extra9", "Extra10", "Sort"}));
    }

    // Identical components have no card: their lookup by identifier gives nothing, and they are found
    // among the identical items (recording the right-hand document), only with a document.
    void identicalItemsKeptApart()
    {
        auto c = scCards(scEdits);
        TLTransformerNode* fix = transformer(c->sides.a(), QStringLiteral("Fix"));
        QVERIFY(fix);
        QVERIFY(!c->card(fix).isValid());
        QVERIFY(c->model->indexFromID(fix->persistentID(), &c->sides.a()).isValid());
        TLDiffSummaryItem* identical = c->cards->identicalItem(fix->persistentID(), &c->sides.b());
        QVERIFY(identical);
        QCOMPARE(identical->changeType(), Item::Identical);
        TLDoc* doc = nullptr;
        QCOMPARE(identical->cachedPersistentId(doc), fix->persistentID());
        QCOMPARE(doc, &c->sides.a());
        QVERIFY(!c->cards->identicalItem(fix->persistentID(), nullptr));
        QVERIFY(!c->cards->identicalItem(TLObjProps::PersistentID::create(), &c->sides.a()));

        // Every card maps to its summary row and back; rows without a card map to nothing.
        for (int g = 0; g < c->cards->rowCount(); ++g) {
            const QModelIndex group = c->cards->index(g, 0);
            QVERIFY(!c->cards->mapToSource(group).isValid());
            for (int row = 0; row < c->cards->rowCount(group); ++row) {
                const QModelIndex card = c->cards->index(row, 0, group);
                const QModelIndex summary = c->cards->mapToSource(card);
                QVERIFY(summary.isValid());
                QCOMPARE(c->cards->mapFromSource(summary), card);
                QCOMPARE(card.data().toString(), summary.data().toString());
            }
        }
        QVERIFY(!c->cards->mapFromSource(c->model->index(0, 0)).isValid());
        QVERIFY(!c->cards->mapFromSource(QModelIndex()).isValid());
    }

    // With the kinds filtered to transformers only, the reader feature type's card goes unless it is
    // checked; a checked one stays, not marked filtered out. The counts come before the groups reopen.
    void checkedCardSurvivesAFilter_data()
    {
        QTest::addColumn<bool>("checked");
        QTest::newRow("checked reader card") << true;
        QTest::newRow("unchecked reader card") << false;
    }
    void checkedCardSurvivesAFilter()
    {
        QFETCH(bool, checked);
        auto c = scCards(scEdits);
        c->cards->setCheckable(true);
        c->proxy->updateAcceptedComponents(scAllTypes());
        const QModelIndex reader = c->cards->index(0, 0, c->group(Item::ReaderFeatureTypes));
        QVERIFY(reader.isValid());
        if (checked) {
            // As a selection does: the card is checked, then its group follows it.
            QVERIFY(c->proxy->setData(c->proxy->mapFromSource(reader), int(Qt::Checked), Qt::CheckStateRole));
            TLDiffSummaryCardDelegate::updateAllCheckStates(c->proxy.get());
            QCOMPARE(c->group(Item::ReaderFeatureTypes).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        }
        QStringList order;
        connect(c->proxy.get(), &TLDiffSummaryCardProxyModel::updateTotalCount, this,
                [&order] { order.append(QStringLiteral("counts")); });
        connect(c->proxy.get(), &TLDiffSummaryCardProxyModel::restoreExpandedGroups, this,
                [&order] { order.append(QStringLiteral("groups")); });
        c->proxy->updateAcceptedComponents({Item::Transformers});
        QCOMPARE(order, (QStringList{"counts", "groups"}));
        // Filtered out: the card, or its whole group (whose cards the proxy then does not look at).
        const bool filteredOut = c->cards->getItem(reader)->isFilteredOut()
            || c->cards->getItem(c->group(Item::ReaderFeatureTypes))->isFilteredOut();
        QCOMPARE(filteredOut, !checked);
        QCOMPARE(c->proxy->mapFromSource(reader).isValid(), checked);
        QCOMPARE(c->groupTexts().contains(QStringLiteral("Reader Feature Types (1/1)")), checked);
        QVERIFY(c->groupTexts().contains(QStringLiteral("Transformers (3/3)")));

        // A name filter narrows the transformer cards; checked cards stay through it too.
        c->proxy->updateAcceptedComponentName(QStringLiteral("extra"));
        QVERIFY(c->groupTexts().contains(QStringLiteral("Transformers (2/3)")));
        c->proxy->updateAcceptedComponents({});
        QCOMPARE(c->proxy->rowCount(), checked ? 1 : 0);
    }

    // A group stores its check state and counts itself; a card passes its state to the summary row,
    // which is where the merge reads it.
    void settingData()
    {
        auto c = scCards(scEdits);
        const QModelIndex group = c->group(Item::Transformers);
        const QModelIndex card = c->cards->index(0, 0, group);
        QSignalSpy changed(c->cards.get(), &QAbstractItemModel::dataChanged);
        QVERIFY(!c->cards->setData(group, int(Qt::Unchecked), Qt::CheckStateRole));
        QCOMPARE(changed.count(), 0);
        QVERIFY(c->cards->setData(group, QVariant::fromValue(TLDiffSummaryCardModel::DisplayCount(1, 3)),
                                  TLDiffSummaryModel::DisplayCountRole));
        QVERIFY(c->cards->setData(group, QVariant::fromValue(TLDiffSummaryCardModel::DisplayCount(1, 3)),
                                  TLDiffSummaryModel::DisplayCountRole));
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.last().at(0).toModelIndex(), group);
        QCOMPARE(group.data().toString(), QStringLiteral("Transformers (1/3)"));
        QVERIFY(!c->cards->setData(group, QStringLiteral("x"), Qt::DisplayRole));

        // Not checkable: a group answers no check state.
        QVERIFY(!group.data(Qt::CheckStateRole).isValid());
        c->cards->setCheckable(true);
        QCOMPARE(group.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));

        QVERIFY(c->cards->setData(card, int(Qt::Checked), Qt::CheckStateRole));
        QCOMPARE(c->model->data(c->cards->mapToSource(card), Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QVERIFY(!c->cards->setData(card, QStringLiteral("x"), Qt::DisplayRole));

        // Made not checkable, no row offers a check box, the summary rows included.
        c->cards->setCheckable(false);
        QVERIFY(!(c->cards->flags(card) & Qt::ItemIsUserCheckable));
        QVERIFY(!(c->model->flags(c->cards->mapToSource(card)) & Qt::ItemIsUserCheckable));

        // Invalid indexes give invalid answers.
        QVERIFY(!c->cards->data(QModelIndex()).isValid());
        QVERIFY(!c->cards->setData(QModelIndex(), int(Qt::Checked), Qt::CheckStateRole));
        QCOMPARE(c->cards->flags(QModelIndex()), Qt::NoItemFlags);
        QVERIFY(!c->cards->index(13, 0).isValid());
        QVERIFY(!c->cards->index(0, 1).isValid());
        QCOMPARE(c->cards->rowCount(c->cards->index(0, 0).siblingAtColumn(0)), 0);
        QVERIFY(!c->cards->parent(group).isValid());
        QCOMPARE(c->cards->parent(card), group);
    }

    // The identifier index of the summary model is kept per document title: a document of another title
    // does not get the row of one that shares the identifier, before or after the cache is filled.
    void identifierCacheByTitle()
    {
        auto c = scCards(scEdits);
        TLTransformerNode* sort = transformer(c->sides.a(), QStringLiteral("Sort"));
        TLSubDoc* other = c->sides.after->createSubDocument(QStringLiteral("Other"));
        const QModelIndex row = c->model->indexFromID(sort->persistentID(), &c->sides.a());
        QVERIFY(row.isValid());
        QVERIFY(!c->model->indexFromID(sort->persistentID(), other).isValid());
        QCOMPARE(c->model->indexFromID(sort->persistentID(), &c->sides.b()), row);
        QVERIFY(!c->model->indexFromID(sort->persistentID(), nullptr).isValid());
        QVERIFY(!c->model->indexFromID(TLObjProps::PersistentID::create(), &c->sides.a()).isValid());
        QCOMPARE(c->cards->indexFromID(sort->persistentID(), &c->sides.a()), c->cards->mapFromSource(row));
    }
};

ZYV_TEST_MAIN(TestSummaryCards)
#include "tst_summarycards.moc"
