/*
 * Checks how a TLZYVSchema compares, edits and reports the attributes and settings of one feature
 * type node. The tests build their own SchemaScene, wrap its "roads" node in a schema, call the
 * schema, and then read the result back through the schema or directly from the node. The
 * attribute comparison is run from data tables, first as a dry run that must leave the node alone
 * and then as a real edit. Expected results are flattened to short strings so that order, type and
 * kind are compared together. The last test links a reader's feature type to "roads" to cover
 * calls that depend on arriving attributes.
 */
#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "catalogue/zyvdatatypemgr.h"
#include "parameters/tlzyvschema.h"
#include "prompter/featuretypepropsinfo.h"
#include "wsmodel/tlattport.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"

#include <QTest>

#include <memory>

namespace {

// A writer feature type "roads": user attributes id (int32) and name (varchar, value "main"), then
// the format attribute zyv_type.
struct SchemaScene
{
    TLSuperDoc sd;
    // Initialised from sd, so sd has to stay declared above it: members are constructed in
    // declaration order.
    TLMainDoc* main = sd.mainDocument();
    TLRecordNode* roads = nullptr;

    // The writer comes first because addFeatureType finds its place by the dataset name
    // "SQLITE3_1" given here. Only "name" gets a value; "id" stays empty, and the expected changes
    // in determineAttrs rely on that difference.
    SchemaScene()
    {
        main->addWriter(QStringLiteral("SQLITE3"), QStringLiteral("/out/db.sqlite"), QStringLiteral("SQLITE3_1"));
        roads = main->addFeatureType(QStringLiteral("SQLITE3_1"), QStringLiteral("roads"));
        TLFeatureType* type = roads->recordFeatureType();
        type->addAttribute({QStringLiteral("id"), QStringLiteral("int32"), QStringLiteral("SQLITE3"), QStringLiteral("int32")});
        type->addAttribute({QStringLiteral("name"), QStringLiteral("varchar"), QStringLiteral("SQLITE3"), QStringLiteral("varchar")})
            ->setValue(QStringLiteral("main"));
        // The true argument makes this a format attribute: creationFlag() then reports it and
        // attributes() prints "zyv_type:varchar*".
        type->addAttribute({QStringLiteral("zyv_type"), QStringLiteral("varchar"), QStringLiteral("SQLITE3"), QStringLiteral("varchar")},
                           true);
    }

    // "name:type" of every attribute in order, format ones marked with "*".
    QStringList attributes() const
    {
        QStringList list;
        // For the untouched scene this gives "id:int32", "name:varchar", "zyv_type:varchar*". The
        // list keeps the node's order, so an attribute put in the wrong place fails a comparison
        // just as a wrong type does.
        for (const TLAttribute* a : roads->recordFeatureType()->attributes())
            list << a->name() + QLatin1Char(':') + a->attributeDef().type + (a->creationFlag() ? QStringLiteral("*") : QString());
        return list;
    }
};

} // namespace

// Qt Test runs the private slots as tests, except that initTestCase runs once before them and a
// slot ending in _data supplies the rows for the slot it is named after.
class TestZYVSchema : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { zyvtest::loadCatalogue(); }

    // determineAttrs compares the wanted (name, type) list with the feature type and changes nothing.
    void determineAttrs_data()
    {
        QTest::addColumn<QStringList>("pairs");
        QTest::addColumn<QString>("knownValueOfName"); // the dialog's value for "name" (null: no record)
        QTest::addColumn<QStringList>("adds"); // "name:type@position"
        QTest::addColumn<QStringList>("changes"); // "name:oldType>newType:oldValue>newValue"
        QTest::addColumn<QStringList>("removes");
        // With no record for "name" the new value is empty, so "main" against "" counts as a
        // change although varchar stays varchar. "id" has no record either, but its current value
        // is empty too, so it is not listed.
        QTest::newRow("same names and types, the value not given")
            << QStringList{"id", "int32", "name", "varchar"} << QString() << QStringList{}
            << QStringList{"name:varchar>varchar:main>"} << QStringList{};
        QTest::newRow("same names, types and values")
            << QStringList{"id", "int32", "name", "varchar"} << QStringLiteral("main") << QStringList{} << QStringList{}
            << QStringList{};
        // Only the type of "id" differs. Both of its values are empty, which leaves nothing around
        // the last ">" in the expected text.
        QTest::newRow("a type changes")
            << QStringList{"id", "real64", "name", "varchar"} << QStringLiteral("main") << QStringList{}
            << QStringList{"id:int32>real64:>"} << QStringList{};
        // The position counts pairs, not list elements: "width" is pair 0, and "id" and "name"
        // moving down one place is not a change.
        QTest::newRow("a new attribute first")
            << QStringList{"width", "real64", "id", "int32", "name", "varchar"} << QStringLiteral("main")
            << QStringList{"width:real64@0"} << QStringList{} << QStringList{};
        QTest::newRow("an attribute left out") << QStringList{"id", "int32"} << QString() << QStringList{}
                                               << QStringList{} << QStringList{"name"};
        // "zyv_type" is asked for as int32 while the node has varchar, and still no list mentions
        // it.
        QTest::newRow("a format attribute named is neither added nor changed")
            << QStringList{"id", "int32", "name", "varchar", "zyv_type", "int32"} << QStringLiteral("main")
            << QStringList{} << QStringList{} << QStringList{};
        // Five elements make two pairs at most. "name" has no type after it, so it is not wanted,
        // and the existing "name" ends up among the removals.
        QTest::newRow("an unpaired last name is ignored")
            << QStringList{"id", "int32", "name"} << QString() << QStringList{} << QStringList{} << QStringList{"name"};
        // One element forms no pair, so both user attributes are to be removed. "zyv_type" is not,
        // being a format attribute.
        QTest::newRow("fewer than two elements want nothing")
            << QStringList{"id"} << QString() << QStringList{} << QStringList{} << QStringList{"id", "name"};
        // "ID" does not match "id", so one is added at position 0 and the other removed.
        QTest::newRow("names compare exactly")
            << QStringList{"ID", "int32", "name", "varchar"} << QStringLiteral("main") << QStringList{"ID:int32@0"}
            << QStringList{} << QStringList{"id"};
    }
    void determineAttrs()
    {
        QFETCH(QStringList, pairs);
        QFETCH(QString, knownValueOfName);
        QFETCH(QStringList, adds);
        QFETCH(QStringList, changes);
        QFETCH(QStringList, removes);
        SchemaScene scene;
        const QStringList before = scene.attributes();
        TLZYVSchema schema(scene.roads);
        FeatureTypeUserAttrInfo info;
        // A null string means the row has no record for "name". That differs from a record whose
        // value is empty, so the test is isNull and not isEmpty.
        if (!knownValueOfName.isNull())
            info.attrInfos.insert(QStringLiteral("name"), new FeatureTypeAttrInfo(QStringLiteral("varchar"), knownValueOfName));
        QHash<QString, int> positions;
        schema.determineAttrs(pairs, &info, &positions);

        QStringList gotAdds;
        for (const FeatureTypeAttrToAddInfo* add : std::as_const(info.attrsToAdd)) {
            QVERIFY(!add->formatAttribute);
            // The default of -1 makes an addition without a recorded position show up as "@-1"
            // instead of passing for position 0.
            gotAdds << QStringLiteral("%1:%2@%3").arg(add->name, add->type).arg(positions.value(add->name, -1));
        }
        QStringList gotChanges;
        for (const FeatureTypeAttrToChangeInfo* c : std::as_const(info.attrsToChange))
            gotChanges << QStringLiteral("%1:%2>%3:%4>%5").arg(c->name, c->oldType, c->newType, c->oldValue, c->newValue);
        // The strings are already built, so the records can go before the comparisons, which leave
        // the function as soon as one fails.
        qDeleteAll(info.attrsToAdd);
        qDeleteAll(info.attrsToChange);
        QCOMPARE(gotAdds, adds);
        QCOMPARE(gotChanges, changes);
        QCOMPARE(QStringList(info.attrsToRemove), removes);
        // The comparison only fills info and positions; the node must read the same as before the
        // call.
        QCOMPARE(scene.attributes(), before);
    }

    // setAttrs applies the comparison: removals, additions at their place, type changes; values and
    // format attributes stay.
    void setAttrs_data()
    {
        QTest::addColumn<QStringList>("pairs");
        QTest::addColumn<QStringList>("attributes");
        QTest::newRow("new first, type changed, value kept")
            << QStringList{"width", "real64", "id", "int32", "name", "char"}
            << QStringList{"width:real64", "id:int32", "name:char", "zyv_type:varchar*"};
        // Removing "name" leaves "id" and "zyv_type"; "lanes" is pair 1, so it goes between them.
        QTest::newRow("one removed, one added at its pair's index")
            << QStringList{"id", "int32", "lanes", "int16"} << QStringList{"id:int32", "lanes:int16", "zyv_type:varchar*"};
        QTest::newRow("format attribute named with another type")
            << QStringList{"id", "int32", "name", "varchar", "zyv_type", "int32"}
            << QStringList{"id:int32", "name:varchar", "zyv_type:varchar*"};
        QTest::newRow("everything removed but the format attribute") << QStringList{} << QStringList{"zyv_type:varchar*"};
    }
    void setAttrs()
    {
        QFETCH(QStringList, pairs);
        QFETCH(QStringList, attributes);
        SchemaScene scene;
        TLZYVSchema schema(scene.roads);
        schema.setAttrs(pairs);
        QCOMPARE(scene.attributes(), attributes);
        // Rows that drop "name" have no value to check. Where it survives, even with its type
        // changed to char, it must still hold "main".
        if (schema.getAttrList(true, true).contains(QStringLiteral("name")))
            QCOMPARE(schema.attributeValue(QStringLiteral("name")), QStringLiteral("main"));
        QCOMPARE(schema.getAttrType(QStringLiteral("missing")), QString());
    }

    // The attribute lists by kind, the type and value calls and the connection status.
    void attributeCalls()
    {
        SchemaScene scene;
        TLZYVSchema schema(scene.roads);
        // The first flag asks for user attributes, the second for format attributes. Both false
        // gives the same three as both true, not an empty list.
        QCOMPARE(schema.getAttrList(true, false), (QList<QString>{"id", "name"}));
        QCOMPARE(schema.getAttrList(false, true), (QList<QString>{"zyv_type"}));
        QCOMPARE(schema.getAttrList(true, true).size(), 3);
        QCOMPARE(schema.getAttrList(false, false).size(), 3);

        // One call has to update both the type and the format type of the definition.
        schema.setAttrType(QStringLiteral("id"), QStringLiteral("int64"));
        const zqw::AttributeDef def = scene.roads->recordFeatureType()->attribute(QStringLiteral("id"))->attributeDef();
        QCOMPARE(def.type, QStringLiteral("int64"));
        QCOMPARE(def.formatType, QStringLiteral("int64"));
        schema.addAttr(QStringLiteral("id"), QStringLiteral("char"), false, 0); // taken: nothing
        QCOMPARE(schema.getAttrType(QStringLiteral("id")), QStringLiteral("int64"));
        schema.addAttr(QStringLiteral("lanes"), QStringLiteral("int16"), false, 1);
        QCOMPARE(schema.getAttrList(true, false), (QList<QString>{"id", "lanes", "name"}));
        // addAttr is given no format, yet the new definition carries "SQLITE3" like its
        // neighbours.
        QCOMPARE(scene.roads->recordFeatureType()->attribute(QStringLiteral("lanes"))->attributeDef().formatName,
                 QStringLiteral("SQLITE3"));

        // Not exposed: 2, or 3 when an attribute of that name arrives and the input is checked.
        QCOMPARE(schema.attributeConnectionStatus(QString(), QStringLiteral("name"), true), 2);
        QCOMPARE(schema.attributeConnectionStatus(QString(), QStringLiteral("missing"), false), 2);
        schema.setAttributeExposed(QStringLiteral("name"), true);
        QVERIFY(schema.attributeExposed(QStringLiteral("name")));
        QVERIFY(!schema.attributeExposed(QStringLiteral("missing")));
        TLAttribute* name = scene.roads->recordFeatureType()->attribute(QStringLiteral("name"));
        // Once exposed, the status is 0 even with the input check on and nothing linked.
        QCOMPARE(schema.attributeConnectionStatus(QString(), QStringLiteral("name"), true), 0);

        // Clearing a value empties it and shows the attribute's port.
        schema.clearAttributeValue(QStringLiteral("name"));
        QCOMPARE(schema.attributeValue(QStringLiteral("name")), QString());
        QVERIFY(name->hasPort());
        QCOMPARE(schema.attributeConnectionStatus(QString(), QStringLiteral("name"), false), 0);
        // The pointer held in name is last used above, before its attribute is deleted. Deleting a
        // name that does not exist leaves the list as it is.
        schema.deleteAttr(QStringLiteral("name"));
        schema.deleteAttr(QStringLiteral("missing"));
        QCOMPARE(schema.getAttrList(true, false), (QList<QString>{"id", "lanes"}));
    }

    // The general settings: names, geometry, dynamic schema and the schema's own removal list.
    void generalCalls()
    {
        SchemaScene scene;
        TLZYVSchema schema(scene.roads);
        QCOMPARE(schema.node(), scene.roads);
        QCOMPARE(schema.mainDoc(), scene.main);
        schema.setName(QStringLiteral("streets"));
        QCOMPARE(scene.roads->name(), QStringLiteral("streets"));
        QCOMPARE(schema.portName(), QStringLiteral("streets"));
        schema.setNameQualifier(QStringLiteral("public"));
        QCOMPARE(scene.roads->nameWithQualifier(), QStringLiteral("public.streets"));

        // No geometry: asked with an empty name, answered empty; setting it names the first geometry.
        QCOMPARE(schema.getGeometryType(), QString());
        QVERIFY(!schema.hasValidGeometry());
        schema.setGeometries({{QStringLiteral("zyv_line"), QStringLiteral("linestring")}});
        QCOMPARE(schema.getGeometryType(), QStringLiteral("linestring"));
        schema.setGeometryType(QStringLiteral("multilinestring"));
        QCOMPARE(scene.roads->geometries().first().formatName, QStringLiteral("multilinestring"));
        QVERIFY(schema.hasValidGeometry());

        // Dynamic schema on also makes the attribute definition dynamic; off leaves it.
        scene.roads->setAttributeDefinition(AttributeDefinitionUser);
        // The definition starts as user so that switching dynamic schema off can be seen to leave
        // it alone.
        schema.setDynamicSchema(false);
        QCOMPARE(schema.attributeDefinition(), AttributeDefinitionUser);
        schema.setDynamicSchema(true);
        QVERIFY(schema.getDynamicSchema());
        QCOMPARE(schema.attributeDefinition(), AttributeDefinitionDynamic);

        schema.setAttributesToRemove({QStringLiteral("a")});
        QCOMPARE(schema.getAttributesToRemove(), QList<QString>{QStringLiteral("a")});
        // A second schema on the same node sees an empty list: the removal list belongs to the
        // schema object, not to the node.
        QVERIFY(TLZYVSchema(scene.roads).getAttributesToRemove().isEmpty());

        schema.setMergeFilter(QStringLiteral("r*"), MergeFilterRegularExpression, false);
        QCOMPARE(scene.roads->mergeFilter(), QStringLiteral("r*"));
        QCOMPARE(schema.getMergeFilterType(), MergeFilterRegularExpression);
        QVERIFY(!schema.getMergeFilterCaseSensitive());

        schema.setDeflineParmValue(QStringLiteral("TABLE_HANDLING"), QStringLiteral("DROP_AND_CREATE"));
        QCOMPARE(schema.getDeflineParmValue(QStringLiteral("TABLE_HANDLING")), QStringLiteral("DROP_AND_CREATE"));
        QVERIFY(schema.isDatasetEnabled());
        // No link leads to "roads" in this scene; inputAttributes checks the opposite case.
        QVERIFY(!schema.isConnected());
    }

    // The attributes arriving at a writer's input, with their types spelt for a target format.
    void inputAttributes()
    {
        SchemaScene scene;
        scene.main->addReader(QStringLiteral("CSV"), QStringLiteral("/in/a.csv"), QStringLiteral("CSV_1"));
        TLRecordNode* source = scene.main->addFeatureType(QStringLiteral("CSV_1"), QStringLiteral("a"));
        source->recordFeatureType()->addAttribute({QStringLiteral("count"), QStringLiteral("zyv_int32"), QString(), QString()});
        // The link is made by port ids, from the reader's feature type to the writer's.
        scene.main->addFeatureLink(source->recordFeatureType()->port()->id(), scene.roads->recordFeatureType()->port()->id());
        TLZYVSchema schema(scene.roads);
        QVERIFY(schema.isConnected());
        QVERIFY(schema.inputAttributeExists(QStringLiteral("count")));
        QVERIFY(!schema.inputAttributeExists(QStringLiteral("other")));
        // "count" arrives but "roads" has no such attribute; with the check on, the status is 3
        // where an unmatched name gives 2.
        QCOMPARE(schema.attributeConnectionStatus(QString(), QStringLiteral("count"), true), 3);
        auto target = ZYVDataTypeMgr::create(QStringLiteral("SQLITE3"), false);
        QVERIFY(target);
        // The schema gets a plain pointer; target keeps ownership and has to live through the
        // call.
        const QList<zqw::AttributeDef> arriving = schema.inputAttributes(target.get());
        QCOMPARE(arriving.size(), 1);
        QCOMPARE(arriving.first().name, QStringLiteral("count"));
        QVERIFY(!arriving.first().type.isEmpty());
        QVERIFY(schema.inputAttributeType(QStringLiteral("count")));
        QVERIFY(!schema.inputAttributeType(QStringLiteral("other")));
        // The fanout list offers the arriving "count", not the "id" and "name" that "roads" itself
        // has.
        QCOMPARE(schema.getFanoutAttrList(), QList<QString>{QStringLiteral("count")});
    }
};

// The Q_OBJECT class is defined in a .cpp, so the moc output has to be included here, after the
// class.
ZYV_TEST_MAIN(TestZYVSchema)
#include "tst_zyvschema.moc"
