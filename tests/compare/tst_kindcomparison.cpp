// The comparison of each component kind: members paired by key, and the edge cases of each kind.
#include "zyvtest.h"

#include "comparefixture.h"

#include "compare/datasets.h"
#include "compare/ionodes.h"
#include "compare/parameters.h"
#include "compare/propagatedattributeidentifier.h"
#include "compare/records.h"

using namespace comparefixture;
using namespace ui::wksp::diff;

namespace {

// Keeps the order of the list, so the checks below compare order as well as content.
QStringList kcNames(const QList<TLNetworkNode*>& nodes)
{
    QStringList out;
    for (const TLNetworkNode* n : nodes)
        out.append(n->name());
    return out;
}

} // namespace

// The slots either compare two whole workspaces and look at one kind of member, or build the set
// of one kind directly from two lists of nodes. The second way needs no edited copy of a document
// and lets a test pair nodes that a normal comparison would not bring together.
class TestKindComparison : public QObject
{
    Q_OBJECT

private slots:
    // Members pair by persistent id: renames, shared names and one-sided keys.
    void matching_data()
    {
        // "edit" selects the change that matching() makes on the right side; the three lists hold
        // the names expected for it. Modified and deleted names are those of the left side, added
        // names those of the right.
        QTest::addColumn<int>("edit");
        QTest::addColumn<QStringList>("modified");
        QTest::addColumn<QStringList>("deleted");
        QTest::addColumn<QStringList>("added");
        // Fix is renamed too but is not expected here: a new name alone does not make a
        // transformer modified.
        QTest::newRow("rename that changes the name order")
            << 0 << QStringList{"Sort"} << QStringList() << QStringList();
        // Expected under its name on the left. On the right the same transformer is called "Dup"
        // by then.
        QTest::newRow("two transformers swap their names")
            << 1 << QStringList{"Dup_2"} << QStringList() << QStringList();
        // The transformer is deleted and added again with its old name. The new one has another
        // persistent id, so the equal name does not pair them.
        QTest::newRow("key on one side, name on both")
            << 2 << QStringList() << QStringList{"Fix"} << QStringList{"Fix"};
    }
    void matching()
    {
        QFETCH(int, edit);
        QFETCH(QStringList, modified);
        QFETCH(QStringList, deleted);
        QFETCH(QStringList, added);

        TLSuperDoc original;
        const Network n = buildNetwork(original);
        // Both ask for the name "Dup" and are of the same type, but differ in EXPR ("a" and "b").
        // A wrong pairing would therefore show up as a changed parameter.
        TLTransformerNode* dup1 =
            original.mainDocument()->addTransformer(QStringLiteral("Tester"), QStringLiteral("Dup"));
        dup1->addParameter(def(QStringLiteral("EXPR")), QStringLiteral("a"));
        TLTransformerNode* dup2 =
            original.mainDocument()->addTransformer(QStringLiteral("Tester"), QStringLiteral("Dup"));
        dup2->addParameter(def(QStringLiteral("EXPR")), QStringLiteral("b"));
        QCOMPARE(dup2->name(), QStringLiteral("Dup_2")); // names are unique within a document
        Sides s = sidesOf(original);
        TLMainDoc& a = s.a();
        if (edit == 0) {
            // Moves the transformer from before Sort to after it in name order, so a walk over
            // both sides sorted by name would get out of step here.
            same(a, n.fix)->setName(QStringLiteral("Zed"));
            same(a, n.sort)->setParameterValue(QStringLiteral("SORT_BY"), QStringLiteral("name"));
        } else if (edit == 1) {
            // The two swap their names: pairing by name order would pair each with the other.
            same(a, dup1)->setName(QStringLiteral("Tmp"));
            // The detour over "Tmp" has freed this name. Names are unique within a document, so
            // the two cannot be exchanged in one step.
            same(a, dup2)->setName(QStringLiteral("Dup"));
            same(a, dup1)->setName(QStringLiteral("Dup_2"));
            QCOMPARE(same(a, dup2)->name(), QStringLiteral("Dup"));
            // Changes the one that was "Dup_2" on the left, from "b" to "c". Paired by id it is
            // the single modified transformer; paired by name both would differ.
            same(a, dup2)->setParameterValue(QStringLiteral("EXPR"), QStringLiteral("c"));
        } else {
            a.deleteObject(same(a, n.fix)->id());
            TLTransformerNode* again = a.addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("Fix"));
            // Deleting the old transformer freed its name, so the new one gets no number appended.
            QCOMPARE(again->name(), QStringLiteral("Fix"));
        }
        const Workspace w = compare(s);
        const auto& t = w.mainDocument()->transformers();
        // This row's list of modified names stays empty because the names are not compared;
        // instead, each modified transformer may differ in run order and in nothing else.
        if (edit == 2) {
            // The links of the deleted transformer went with it: the others' run order moved.
            for (const auto& m : t.modified())
                QVERIFY(m.properties.runTimeOrder && !m.properties.parameters && !m.properties.version);
        } else {
            // true asks for the nodes of the left side, which is why the swap expects "Dup_2".
            QCOMPARE(kcNames(t.modifiedNodes(true)), modified);
        }
        QCOMPARE(kcNames(t.deletedNodes()), deleted);
        QCOMPARE(kcNames(t.addedNodes()), added);
        if (edit == 1)
            QCOMPARE(t.modified().first().before.get().persistentID(), dup2->persistentID());
        // Holds after each of the edits: whatever was changed, two transformers reported as
        // identical share their id.
        for (const auto& pair : t.identical())
            QCOMPARE(pair.before.get().persistentID(), pair.after.get().persistentID());
        // A modified entry has a node on both sides, so both lists have the same length.
        QCOMPARE(t.modifiedNodes(true).size(), t.modifiedNodes(false).size());
    }

    // One side holding two members of a key: they pair in list order, the surplus is added.
    void duplicateKeys()
    {
        TLSuperDoc sd;
        // Named so that name order differs from list order: y, "A", sorts before x, "B". Pairing
        // in name order would give x on the left the partner y.
        TLTransformerNode* x = sd.mainDocument()->addTransformer(QStringLiteral("Tester"), QStringLiteral("B"));
        TLTransformerNode* y = sd.mainDocument()->addTransformer(QStringLiteral("Tester"), QStringLiteral("A"));
        TLTransformerNode* z = sd.mainDocument()->addTransformer(QStringLiteral("Tester"), QStringLiteral("C"));
        y->setPersistentID(x->persistentID());
        // Left is x, right is x, y, z, where x and y share a key. The first x takes the only
        // partner, y is the surplus of that key, and z has a key of its own.
        const TransformersT<ModifiedTransformerProperties> set({x}, {x, y, z});
        QCOMPARE(set.identical().size(), 1);
        QCOMPARE(&set.identical().first().after.get(), x);
        QCOMPARE(kcNames(set.addedNodes()), (QStringList{"A", "C"}));
        // Both added nodes count, the surplus one and the one with an unknown key; the identical
        // pair does not.
        QCOMPARE(set.count(kAllChanges), 2);
    }

    void transformerEdges()
    {
        TLSuperDoc original;
        const Network n = buildNetwork(original);
        Sides s = sidesOf(original);
        // Three edits of which one counts: the version is compared, while the place on the canvas
        // and a parameter on a junction are not.
        same(s.a(), n.fix)->setVersion(4);
        same(s.a(), n.sort)->setLocation(QPointF(500, 500));
        same(s.a(), n.junction)->setParameterValue(QStringLiteral("ANY"), QStringLiteral("1"));
        const Workspace w = compare(s);
        const auto& t = w.mainDocument()->transformers();
        QCOMPARE(t.modified().size(), 1);
        const ModifiedTransformerProperties& p = t.modified().first().properties;
        // Holds the left and the right value in that order, here 1 and 4. An aspect that did not
        // change is left without a value, as the next check shows.
        QCOMPARE(p.version, std::make_optional(std::make_pair(1, 4)));
        QVERIFY(!p.parameters && !p.enabled && !p.runTimeOrder);
        QCOMPARE(p.count(Type::Identical), 1);
        QCOMPARE(p.count(kAllChanges), 1);
        QCOMPARE(w.mainDocument()->junctions().count(kAllChanges), 0);

        // The second round goes on with the same edited sides. Enabled, unlike a parameter, does
        // count on a junction.
        same(s.a(), n.junction)->setEnabled(false);
        // Back to the left side's value, so that the parameter set next is the one difference left
        // on this transformer.
        same(s.a(), n.fix)->setVersion(1);
        same(s.a(), n.fix)->setParameterValue(QStringLiteral("ATTRIBUTE_ACTIONS"), QStringLiteral("x"));
        const Workspace w2 = compare(s);
        const auto& j = w2.mainDocument()->junctions();
        QCOMPARE(j.modified().size(), 1);
        QCOMPARE(j.modified().first().properties.enabled, std::make_optional(std::make_pair(true, false)));
        const auto& fix = w2.mainDocument()->transformers().modified().first().properties;
        QVERIFY(fix.parameters);
        QCOMPARE(fix.parameters->modified().size(), 1);
        QCOMPARE(fix.parameters->modified().first().properties.value->after, QStringLiteral("x"));
    }

    // Two owners hold the same parameters when their names stand in the same order with equal
    // definitions and stored values; transformers (whose values their configuration keeps) and other
    // owners alike.
    void ownersHoldingTheSameParameters_data()
    {
        // "edit" selects the change made to both owners on the right side. "equal" is the answer
        // expected for the transformer and for the record node alike.
        QTest::addColumn<int>("edit");
        QTest::addColumn<bool>("equal");
        QTest::newRow("unchanged") << 0 << true;
        QTest::newRow("a value differs") << 1 << false;
        QTest::newRow("a definition differs") << 2 << false;
        // Names, definitions and values are all the same in this row, so it fails if the owners
        // are compared as unordered sets.
        QTest::newRow("the same names in another order") << 3 << false;
        QTest::newRow("one more parameter") << 4 << false;
        QTest::newRow("one fewer parameter") << 5 << false;
        QTest::newRow("a parameter of another name") << 6 << false;
    }
    void ownersHoldingTheSameParameters()
    {
        QFETCH(int, edit);
        QFETCH(bool, equal);
        TLSuperDoc original;
        const Network n = buildNetwork(original);
        // One transformer and one record node get the same three parameters, so that both ways of
        // keeping values go through the same rows.
        TLTransformerNode* t = original.mainDocument()->addTransformer(QStringLiteral("Tester"), QStringLiteral("T"));
        const QStringList names{"A", "B", "C"};
        for (const QString& name : names) {
            t->addParameter(def(name), name.toLower());
            n.source->addParameter(def(name), name.toLower());
        }
        Sides s = sidesOf(original);
        const TLTransformerNode* tb = same(s.b(), t);
        TLTransformerNode* ta = same(s.a(), t);
        const TLRecordNode* rb = same(s.b(), n.source);
        TLRecordNode* ra = same(s.a(), n.source);
        // The casts give the list a single element type, as the two owners have different classes.
        // Edit 0 matches no branch and leaves them unchanged.
        for (TLParameterOwner* o : {static_cast<TLParameterOwner*>(ta), static_cast<TLParameterOwner*>(ra)}) {
            if (edit == 1)
                o->setParameterValue(QStringLiteral("B"), QStringLiteral("changed"));
            else if (edit == 2)
                o->setParameterDefinition(def(QStringLiteral("B"), QStringLiteral("INTEGER")));
            else if (edit == 3)
                o->addParameter(def(QStringLiteral("A")), QStringLiteral("a"), 2); // B C A
            else if (edit == 4)
                o->addParameter(def(QStringLiteral("D")), QStringLiteral("d"));
            else if (edit == 5)
                o->removeParameter(QStringLiteral("C"));
            else if (edit == 6) {
                // C with the value "c" gives way to E with the same value. The number of
                // parameters and the stored values stay equal, so the name alone has to make the
                // difference.
                o->removeParameter(QStringLiteral("C"));
                o->addParameter(def(QStringLiteral("E")), QStringLiteral("c"));
            }
        }
        // Asked in both directions: a check that walked the names of its first argument alone
        // would miss the extra D when the left owner comes first.
        QCOMPARE(ownersHoldSameParameters(*tb, *ta), equal);
        QCOMPARE(ownersHoldSameParameters(*ta, *tb), equal);
        QCOMPARE(ownersHoldSameParameters(*rb, *ra), equal);
        QCOMPARE(ownersHoldSameParameters(*ra, *rb), equal);
    }

    void records_data()
    {
        // "changed" lists the numbers of the general properties that differ, and "count" is the
        // number of changes expected on the record. The enabled state is not a general property,
        // so its row has an empty list and still counts one change.
        QTest::addColumn<int>("edit");
        QTest::addColumn<QList<int>>("changed");
        QTest::addColumn<int>("count");
        QTest::newRow("merge filter differs") << 0 << QList<int>{3} << 1;
        // The left side has type 1 with the filter "*", the right one type 1 with an empty filter.
        // Both mean the same to the comparison, so no change is expected.
        QTest::newRow("empty filter, type 1 equals *") << 1 << QList<int>() << 0;
        QTest::newRow("qualifier") << 2 << QList<int>{6} << 1;
        QTest::newRow("only enabled") << 3 << QList<int>() << 1;
        QTest::newRow("renamed") << 4 << QList<int>{0} << 1;
        // Gives the same property number as renaming the node: the name of the feature type is
        // compared even where the node keeps its own.
        QTest::newRow("feature port renamed, node name kept") << 5 << QList<int>{0} << 1;
    }
    void records()
    {
        QFETCH(int, edit);
        QFETCH(QList<int>, changed);
        QFETCH(int, count);
        TLSuperDoc original;
        const Network n = buildNetwork(original);
        // Set before the sides are taken, so both start with type 1 and "*", and the rows edit the
        // right side alone.
        n.source->setMergeFilterType(1);
        n.source->setMergeFilter(QStringLiteral("*"));
        Sides s = sidesOf(original);
        TLRecordNode* after = same(s.a(), n.source);
        if (edit == 0)
            after->setMergeFilter(QStringLiteral("road*"));
        else if (edit == 1)
            after->setMergeFilter(QString());
        else if (edit == 2)
            after->setNameQualifier(QStringLiteral("gis"));
        else if (edit == 3)
            after->setEnabled(false);
        else if (edit == 4)
            after->setName(QStringLiteral("streets"));
        else
            after->recordFeatureType()->setName(QStringLiteral("streets"));
        const Workspace w = compare(s);
        const Records& r = w.mainDocument()->readerRecords();
        // Counts records, not properties: a record with changes counts once.
        QCOMPARE(r.count(kAllChanges), count ? 1 : 0);
        // Without changes there is no modified record, and first() below must not be called on an
        // empty list.
        if (!count)
            return;
        const ModifiedRecordProperties& p = r.modified().first().properties;
        QCOMPARE(p.count(kAllChanges), count);
        // The enabled state is reported on its own, and the general properties are left unset when
        // none of them differs.
        if (edit == 3) {
            QVERIFY(p.enabled && !p.generalProperties);
        } else {
            QCOMPARE(p.generalProperties->kind, 1);
            QCOMPARE(p.generalProperties->changed, changed);
        }
    }

    // A writer without schema sources equals one listing the first-feature entry and every
    // reader; a source naming no reader makes no difference.
    void schemaSources()
    {
        TLSuperDoc original;
        const Network n = buildNetwork(original);
        TLMainDoc* main = original.mainDocument();
        // Another reader beside those of the network, so that listing every reader takes in one
        // added later as well.
        main->addReader(QStringLiteral("CSV"), QStringLiteral("more.csv"));
        n.destination->setDynamicSchemaEnabled(true);
        Sides s = sidesOf(original);
        // The right side spells out what the left one leaves unsaid: the first-feature entry and
        // all readers. The last entry matches no reader and has to be ignored.
        QList<QString> sources{kFTPSchemaFromFirstFeature};
        sources += s.a().readers();
        sources.append(QStringLiteral("NOT_A_READER"));
        same(s.a(), n.destination)->setSchemaSources(sources);
        DynamicSchemaInfo info;
        // A geometry name without a geometry setting is not a difference, so the first comparison
        // still finds no change.
        info.setGeometryName(QStringLiteral("only the name"));
        same(s.a(), n.destination)->setDynamicSchemaInfo(info);
        const Workspace w = compare(s);
        QCOMPARE(w.mainDocument()->writerRecords().count(kAllChanges), 0);

        // With the geometry set to a named one the same info does count, and it is reported as the
        // Geometry property alone, with no separate entry for the name.
        info.setGeometry(DynamicSchemaNamed);
        same(s.a(), n.destination)->setDynamicSchemaInfo(info);
        const Workspace w2 = compare(s);
        QCOMPARE(w2.mainDocument()->writerRecords().modified().first().properties.generalProperties->changed,
                 QList<int>{int(WriterGeneralProperty::Geometry)});
    }

    void readerAgainstWriter()
    {
        TLSuperDoc sd;
        const Network n = buildNetwork(sd);
        TLSuperDoc other;
        const Network m = buildNetwork(other);
        // Gives the writer's node the id of the reader's node, as the two would not pair
        // otherwise.
        m.destination->setPersistentID(n.source->persistentID());
        m.destination->setMergeFilter(QStringLiteral("differs"));
        m.destination->setEnabled(false);
        // A reader record on the left and a writer record on the right. The differing merge filter
        // is not reported, because general properties are not compared across the two kinds, but
        // the enabled state still is.
        const Records r({n.source}, {m.destination});
        QCOMPARE(r.modified().size(), 1);
        QVERIFY(!r.modified().first().properties.generalProperties);
        QVERIFY(r.modified().first().properties.enabled);
    }

    // An attribute that reaches a feature type from upstream is not listed when added there.
    void propagatedAttribute()
    {
        TLSuperDoc original;
        const Network n = buildNetwork(original);
        Sides s = sidesOf(original);
        TLFeatureType* out = same(s.a(), n.destination)->recordFeatureType();
        // "name" already arrives from upstream while "brand_new" does not, so of the two
        // attributes added here the second alone is expected in the result.
        out->addAttribute(zqw::AttributeDef{QStringLiteral("name"), QStringLiteral("zyv_varchar(20)"), {}, {}});
        out->addAttribute(zqw::AttributeDef{QStringLiteral("brand_new"), QStringLiteral("zyv_int32"), {}, {}});
        // Flips whatever the state was, so the test does not depend on how the network sets it up.
        out->attribute(QStringLiteral("id"))->setExposed(!out->attribute(QStringLiteral("id"))->isExposed());
        const Workspace w = compare(s);
        const auto& p = w.mainDocument()->writerRecords().modified().first().properties;
        QVERIFY(p.attributes);
        QCOMPARE(p.attributes->added().size(), 1);
        QCOMPARE(p.attributes->added().first().get().attributeDef().name, QStringLiteral("brand_new"));
        QCOMPARE(p.attributes->modified().size(), 1);
        const auto& m = p.attributes->modified().first().properties;
        // A modified attribute names the aspects that differ: exposed is set, definition and value
        // are not.
        QVERIFY(m.exposed && !m.definition && !m.value);
        QCOMPARE(p.attributes->count(Type::Identical), 0);

        // The search walks upstream only, with or without the shared memo, and ignores the node's
        // own feature type.
        for (bool memo : {false, true}) {
            // The memo is not passed to the identifiers below; it merely exists during the second
            // pass and ends with it. The answers have to be the same in both passes.
            std::optional<PropagatedAttributeIdentifier::Memo> shared;
            if (memo)
                shared.emplace();
            QVERIFY(PropagatedAttributeIdentifier(out->attribute(QStringLiteral("name"))).isPropagated());
            QVERIFY(!PropagatedAttributeIdentifier(out->attribute(QStringLiteral("brand_new"))).isPropagated());
            TLFeatureType* source = same(s.a(), n.source)->recordFeatureType();
            // The reader's node is where the attribute starts. Its own feature type does not count
            // as upstream, so "id" is not propagated there.
            QVERIFY(!PropagatedAttributeIdentifier(source->attribute(QStringLiteral("id"))).isPropagated());
        }
    }

    void loops_data()
    {
        // Limits are stored as text but compared as numbers. "afterValue" is the number expected
        // on the right and is looked at in the rows with modified = true alone.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<int>("afterValue");
        // Both texts read as 7, so the leading zeros are no change.
        QTest::newRow("written form only") << "007"
                                           << "7" << false << 7;
        QTest::newRow("not a number") << "7"
                                      << "abc" << true << 0;
        // Text that is no number counts as 0, which equals the left side. Against 7, as in the row
        // above, the same text is a change to 0.
        QTest::newRow("zero against text") << "0"
                                           << "abc" << false << 0;
        // 99999999999 does not fit into a 32-bit int and is read as 0, not cut off to some other
        // number.
        QTest::newRow("out of range") << "7"
                                      << "99999999999" << true << 0;
    }
    void loops()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(bool, modified);
        QFETCH(int, afterValue);
        TLSuperDoc original;
        const Network n = buildNetwork(original);
        // Set before the sides are taken so that the left side gets it; the right side's copy is
        // then overwritten with "after".
        n.loop->setIterationLimit(before);
        Sides s = sidesOf(original);
        same(s.a(), n.loop)->setIterationLimit(after);
        const Workspace w = compare(s);
        const LoopNodes& l = w.mainDocument()->loopNodes();
        QCOMPARE(l.modified().size(), modified ? 1 : 0);
        // Holds for the rows without a change too: a loop that is equal on both sides is left out
        // of the result, not counted as identical.
        QCOMPARE(l.count(Type::Identical), 0);
        if (modified)
            QCOMPARE(l.modified().first().properties.iterationLimit->second, afterValue);
    }

    void loopAllThree()
    {
        TLSuperDoc original;
        const Network n = buildNetwork(original);
        Sides s = sidesOf(original);
        TLLoopNode* loop = same(s.a(), n.loop);
        loop->setEnabled(false);
        loop->setIterationLimit(QStringLiteral("8"));
        loop->setIterationNumAttr(QStringLiteral("i"));
        const Workspace w = compare(s);
        // The loop's own count gives its changed aspects (enabled, limit and attribute), while the
        // set counts the loop once.
        QCOMPARE(w.mainDocument()->loopNodes().modified().first().properties.count(), 3);
        QCOMPARE(w.mainDocument()->loopNodes().count(kAllChanges), 1);
    }

    void links()
    {
        TLSuperDoc original;
        buildNetwork(original);
        Sides s = sidesOf(original);
        TLFeatLink* link = s.a().featureLinks().first();
        link->setEnabled(false);
        // The bends of a link are layout and do not count, so the enabled state stays the one
        // change.
        link->setPoints({QPointF(1, 2)});
        const Workspace w = compare(s);
        const Links& l = w.mainDocument()->links();
        QCOMPARE(l.modified().size(), 1);
        QCOMPARE(l.modified().first().properties.enabled, std::make_optional(std::make_pair(true, false)));
        QCOMPARE(l.modified().first().properties.count(), 1);
    }

    void datasets()
    {
        TLSuperDoc original;
        buildNetwork(original);
        TLMainDoc* main = original.mainDocument();
        DatasetMgr* second = main->addReader(QStringLiteral("CSV"), QStringLiteral("second.csv"));
        Sides s = sidesOf(original);
        // The reader added last goes to the front. Both positions change, yet one modified reader
        // is expected and not two, because the order is judged relative to the others.
        s.a().moveDataset(second->keyword(), 0);
        const Workspace w = compare(s);
        const Datasets& r = w.mainDocument()->readerDatasets();
        // Two readers swapped: one of them moved relative to the other.
        QCOMPARE(r.modified().size(), 1);
        const auto& m = r.modified().first();
        QVERIFY(m.properties.runTimeOrder);
        QCOMPARE(m.properties.count(kAllChanges), 1);
        // The key of the right side's dataset leads to the change; as with the look-up on a whole
        // document, an unknown key gives Identical.
        QCOMPARE(r.changeType(m.after.get().diffComparisonKey()), Type::Modified);
        QCOMPARE(r.changeType(QStringLiteral("no such key")), Type::Identical);
        QVERIFY(second);

        // A reader added in front shifts the others' positions, which is no move.
        Sides t = sidesOf(original);
        t.a().addReader(QStringLiteral("CSV"), QStringLiteral("first.csv"));
        // A new reader is appended, so last() is its keyword. Moving it to the front takes the
        // others from positions 0 and 1 to 1 and 2 with their relative order kept.
        t.a().moveDataset(t.a().readers().last(), 0);
        const Workspace w2 = compare(t);
        QCOMPARE(w2.mainDocument()->readerDatasets().modified().size(), 0);
        QCOMPARE(w2.mainDocument()->readerDatasets().added().size(), 1);
    }

    void ioNodes()
    {
        TLSuperDoc original;
        TLSubDoc* sub = original.createSubDocument(QStringLiteral("Custom"));
        TLSubDocIONode* in = sub->addSubDocIONode(QStringLiteral("In"), TLSubDocIONode::Input);
        TLSubDocIONode* out = sub->addSubDocIONode(QStringLiteral("Out"), TLSubDocIONode::Output);
        Sides s = sidesOf(original);
        TLSubDoc* after = s.after->subDocument(QStringLiteral("Custom"));
        // The two nodes get different edits, so the loop below can tell whether a change is
        // reported on the right node and under the right aspect.
        same(*after, out)->setPublished(true);
        same(*after, in)
            ->featureTypes()
            .first()
            ->addAttribute(zqw::AttributeDef{QStringLiteral("extra"), QStringLiteral("zyv_int32"), {}, {}});
        // Built straight from the node lists of the two sub-documents, without comparing the
        // workspaces around them.
        const IONodes set(s.before->subDocument(QStringLiteral("Custom"))->subDocIONodes(), after->subDocIONodes());
        QCOMPARE(set.modified().size(), 2);
        // Tells the nodes apart by name, so the test does not depend on the order in which they
        // are reported.
        for (const auto& m : set.modified()) {
            if (m.before.get().name() == QLatin1String("In")) {
                QVERIFY(m.properties.attributes && !m.properties.published);
                QCOMPARE(m.properties.count(kAllChanges), 1);
            } else {
                QVERIFY(m.properties.published && !m.properties.attributes);
            }
        }
    }
};

ZYV_TEST_MAIN(TestKindComparison)
#include "tst_kindcomparison.moc"
