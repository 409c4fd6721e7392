/*
 * Edits the properties of feature types through undoable steps and compares the node's state after
 * execution and again after undo. Each test fills a FeatureTypePropsInfo with records describing
 * old and new values, points it at a schema built from the node, and hands it to a
 * FeatTypeEditPropsOperation inside a compound step. Executing the compound puts it on the super
 * document's operation stack, which the tests then use to take the edit back. Each test builds its
 * own PropsScene, so documents are not shared; the application settings are the one thing that
 * outlives a scene. The starting state has to be set on the node before the step runs, because
 * undo is expected to return to it.
 */
#include "zyvtest.h"

#include "document/tlsuperdoccompoundoperation.h"
#include "operations/feattypeeditpropsattrsoperation.h"
#include "operations/feattypeeditpropsoperation.h"
#include "parameters/tlzyvschema.h"
#include "prompter/featuretypepropsinfo.h"
#include "uicore/settingsmanager.h"
#include "widgets/tlsettingsmgr.h"
#include "wsmodel/tlattport.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QScopeGuard>
#include <QSettings>
#include <QTest>

#include <memory>

namespace {

// A CSV reader feature type "parcels" and an SQLITE3 writer feature type "roads" with user attributes
// a, b, c (b valued "1") and the format attribute zyv_x.
struct PropsScene
{
    // Must stay declared ahead of main: members are initialised in declaration order, and main's
    // initialiser calls into sd.
    TLSuperDoc sd;
    TLMainDoc* main = sd.mainDocument();
    TLRecordNode* roads = nullptr;
    TLRecordNode* parcels = nullptr;

    // Readers and writers come first because the feature types are then added under their
    // keywords. SQLITE3_2 gets no feature type; it is the destination for the move in
    // generalCommonPart(). None of this setup may land on the undo stack, since
    // rebuildFromOrderAndUndoExact() expects a count of exactly 1 after its own step.
    PropsScene()
    {
        main->addReader(QStringLiteral("CSV"), QStringLiteral("/in/p.csv"), QStringLiteral("CSV_1"));
        main->addWriter(QStringLiteral("SQLITE3"), QStringLiteral("/out/db.sqlite"), QStringLiteral("SQLITE3_1"));
        main->addWriter(QStringLiteral("SQLITE3"), QStringLiteral("/out/other.sqlite"), QStringLiteral("SQLITE3_2"));
        parcels = main->addFeatureType(QStringLiteral("CSV_1"), QStringLiteral("parcels"));
        roads = main->addFeatureType(QStringLiteral("SQLITE3_1"), QStringLiteral("roads"));
        TLFeatureType* type = roads->recordFeatureType();
        for (const char* name : {"a", "b", "c"})
            type->addAttribute({QLatin1String(name), QStringLiteral("int32"), QStringLiteral("SQLITE3"), QStringLiteral("int32")});
        // The one non-empty value in the scene, which lets the tests tell a cleared or restored
        // value from one that was empty all along.
        type->attribute(QStringLiteral("b"))->setValue(QStringLiteral("1"));
        type->addAttribute({QStringLiteral("zyv_x"), QStringLiteral("varchar"), QStringLiteral("SQLITE3"), QStringLiteral("varchar")},
                           true);
    }

    // "name:type=value" of every attribute in order.
    QStringList attributes(TLRecordNode* node = nullptr) const
    {
        // Without a node the list describes roads. Straight after construction it reads
        // "a:int32=", "b:int32=1", "c:int32=", "zyv_x:varchar=", so a single list comparison
        // covers presence, order, type and value, for user and format attributes alike.
        QStringList list;
        for (const TLAttribute* a : (node ? node : roads)->recordFeatureType()->attributes())
            list << QStringLiteral("%1:%2=%3").arg(a->name(), a->attributeDef().type, a->value());
        return list;
    }

    // Executes one step holding the edit of `info` on `node`.
    void execute(TLRecordNode* node, FeatureTypePropsInfo& info)
    {
        // The step is not deleted here, because the caller undoes it through the operation stack
        // after this returns. The records hanging off info are taken over as well, so callers
        // allocate them with new, do not free them, and cannot use the same info for a second edit
        // without filling it again.
        auto* step = new TLSuperDocCompoundOperation(sd);
        step->addOperation(new FeatTypeEditPropsOperation(node, main, &info));
        // Composed before the step runs, so a rename is described by the old name: turning roads
        // into streets gives "Edit Feature Type 'roads'".
        step->setDescription(QStringLiteral("Edit Feature Type '%1'").arg(node->name()));
        step->execute(false);
    }
};

// Returns a new record on each call, since the step takes the record over and a shared one would
// end up with several owners.
FeatureTypeFormatAttrInfo* noFormatChanges()
{
    return new FeatureTypeFormatAttrInfo;
}

} // namespace

// QVERIFY and QCOMPARE return from the slot on failure, so the lines after a failed check do not
// run. Later checks rely on this, for example where a looked-up attribute is tested for null and
// then dereferenced.
class TestFeatTypeEditProps : public QObject
{
    Q_OBJECT

private slots:
    // Empty new keyword and name change neither; the qualifier is always written.
    void generalCommonPart()
    {
        PropsScene scene;
        // Written straight to the node, without a step, so the undo below has a non-empty
        // qualifier to go back to.
        scene.roads->setNameQualifier(QStringLiteral("old"));
        TLZYVSchema schema(scene.roads);
        FeatureTypePropsInfo info;
        info.schema = &schema;
        auto* general = new FeatureTypeGeneralDestInfo;
        general->oldKeyword = QStringLiteral("SQLITE3_1");
        general->oldName = QStringLiteral("roads");
        general->oldNameQualifier = QStringLiteral("old");
        // newKeyword and newName are left unset, and no flag is put in changed. The qualifier
        // still goes from "old" to "new", so this part of the edit does not depend on the flags
        // the way the side settings do.
        general->newNameQualifier = QStringLiteral("new");
        info.generalInfo = general;
        info.formatAttrInfo = noFormatChanges();
        scene.execute(scene.roads, info);
        QVERIFY(!info.generalInfo && !info.formatAttrInfo); // taken over by the step
        QCOMPARE(scene.roads->keyword(), QStringLiteral("SQLITE3_1"));
        QCOMPARE(scene.roads->name(), QStringLiteral("roads"));
        QCOMPARE(scene.roads->nameQualifier(), QStringLiteral("new"));
        scene.sd.operationStack().undo();
        QCOMPARE(scene.roads->nameQualifier(), QStringLiteral("old"));
        QCOMPARE(scene.roads->name(), QStringLiteral("roads"));

        // Moving to another writer and renaming; undo puts both back.
        FeatureTypePropsInfo move;
        // The schema from the first edit serves again; that edit has been undone, so roads is back
        // under SQLITE3_1 with its old name and qualifier.
        move.schema = &schema;
        auto* moved = new FeatureTypeGeneralDestInfo;
        moved->oldKeyword = QStringLiteral("SQLITE3_1");
        moved->newKeyword = QStringLiteral("SQLITE3_2");
        moved->oldName = QStringLiteral("roads");
        moved->newName = QStringLiteral("streets");
        // The qualifier is written even when nothing about it changes, so the record has to repeat
        // the current value for the move to leave it alone.
        moved->oldNameQualifier = moved->newNameQualifier = QStringLiteral("old");
        move.generalInfo = moved;
        move.formatAttrInfo = noFormatChanges();
        scene.execute(scene.roads, move);
        // The same node object is read before and after the move: changing the writer changes the
        // node's keyword and does not replace the node.
        QCOMPARE(scene.roads->keyword(), QStringLiteral("SQLITE3_2"));
        QCOMPARE(scene.roads->name(), QStringLiteral("streets"));
        QVERIFY(scene.roads->hasConstantFeatureTypeIndicator());
        scene.sd.operationStack().undo();
        QCOMPARE(scene.roads->keyword(), QStringLiteral("SQLITE3_1"));
        QCOMPARE(scene.roads->name(), QStringLiteral("roads"));
    }

    // With the node-size setting on, a rename resets the size and undo restores it; without a rename
    // (or with the setting off) the size is untouched.
    void sizeFollowsRename_data()
    {
        QTest::addColumn<bool>("sizeToText");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<bool>("resized");
        QTest::newRow("setting on, renamed") << true << "streets" << true;
        // An empty new name means "no rename", as in generalCommonPart(), so the size must survive
        // although the setting is on.
        QTest::newRow("setting on, not renamed") << true << "" << false;
        QTest::newRow("setting off, renamed") << false << "streets" << false;
    }
    void sizeFollowsRename()
    {
        QFETCH(bool, sizeToText);
        QFETCH(QString, newName);
        QFETCH(bool, resized);
        ui::core::SettingsManager::instance()->setValue(TLSettingsMgr::kNodeSizeToTextKey, sizeToText);
        // Runs on every way out of the function, including the early return of a failed check, so
        // the setting cannot leak into the next row. It removes the key instead of writing an
        // earlier value back, and being declared before the scene, it fires after the scene has
        // been destroyed.
        auto restore = qScopeGuard([] { ui::core::SettingsManager::instance()->remove(TLSettingsMgr::kNodeSizeToTextKey); });
        // Confirms that the stored value is what the settings accessor reports; otherwise the rows
        // could pass or fail for the wrong reason.
        QCOMPARE(TLSettingsMgr::defaultNodeSizeToTextSize(), sizeToText);
        PropsScene scene;
        const QSizeF size(170, 44);
        // An explicit size set outside any step, giving both the rename and the undo a known value
        // to be compared with.
        scene.parcels->setSize(size);
        TLZYVSchema schema(scene.parcels);
        FeatureTypePropsInfo info;
        info.schema = &schema;
        auto* general = new FeatureTypeGeneralSourceInfo;
        general->oldName = QStringLiteral("parcels");
        general->newName = newName;
        info.generalInfo = general;
        info.formatAttrInfo = noFormatChanges();
        scene.execute(scene.parcels, info);
        // Only checks whether the size differs from 170 x 44, not what it became. The undo check
        // below holds for all rows, resized or not.
        QCOMPARE(scene.parcels->size() != size, resized);
        scene.sd.operationStack().undo();
        QCOMPARE(scene.parcels->size(), size);
        QCOMPARE(scene.parcels->name(), QStringLiteral("parcels"));
    }

    // The merge settings of a source and the writer-side settings, each only under its flag; a
    // geometry definition in use keeps the geometry type.
    void sideSettings()
    {
        PropsScene scene;
        TLZYVSchema sourceSchema(scene.parcels);
        FeatureTypePropsInfo merge;
        merge.schema = &sourceSchema;
        auto* s = new FeatureTypeGeneralSourceInfo;
        s->oldName = QStringLiteral("parcels");
        s->newMerge = true;
        s->newMergeFilter = QStringLiteral("parcel_*");
        s->newMergeFilterCaseSensitive = false;
        // The merge values are applied under this flag, so filling in the new fields without it
        // would not be enough.
        s->changed = FeatureTypeGeneralInfo::MergeChanged;
        merge.generalInfo = s;
        merge.formatAttrInfo = noFormatChanges();
        scene.execute(scene.parcels, merge);
        QVERIFY(scene.parcels->mergeFeatureType());
        QCOMPARE(scene.parcels->mergeFilter(), QStringLiteral("parcel_*"));
        QVERIFY(!scene.parcels->mergeFilterCaseSensitive());
        // Merging and the constant feature type indicator are checked as opposites here: the
        // indicator is off while a filter such as parcel_* selects the types, whereas the plain
        // rename in generalCommonPart() leaves it on.
        QVERIFY(!scene.parcels->hasConstantFeatureTypeIndicator());
        scene.sd.operationStack().undo();
        QVERIFY(!scene.parcels->mergeFeatureType());
        QVERIFY(scene.parcels->mergeFilterCaseSensitive());

        // The geometry and its definition are in place before the schema is built and the edit
        // runs, since it is the definition in use that makes the step pass over the new geometry
        // type.
        scene.roads->setGeometries({{QStringLiteral("zyv_line"), QStringLiteral("line")}});
        scene.roads->setUsesGeometryDefinition(true);
        TLZYVSchema destSchema(scene.roads);
        FeatureTypePropsInfo dest;
        dest.schema = &destSchema;
        auto* d = new FeatureTypeGeneralDestInfo;
        d->oldName = QStringLiteral("roads");
        d->oldGeometryType = QStringLiteral("line");
        d->newGeometryType = QStringLiteral("polygon");
        d->oldDynamicSchema = false;
        d->newDynamicSchema = true;
        d->newSchemaSources = {QStringLiteral("CSV_1")};
        d->newAttributesToRemove = {QStringLiteral("fid")};
        // One bit for each setting the record changes, combined so that a single step carries them
        // together.
        d->changed = FeatureTypeGeneralInfo::GeometryTypeChanged | FeatureTypeGeneralInfo::DynamicSchemaChanged
            | FeatureTypeGeneralInfo::SchemaSourcesChanged | FeatureTypeGeneralInfo::AttributesToRemoveChanged;
        dest.generalInfo = d;
        dest.formatAttrInfo = noFormatChanges();
        scene.execute(scene.roads, dest);
        // Still "line", although the record asks for "polygon" and sets GeometryTypeChanged.
        QCOMPARE(scene.roads->geomString(QStringLiteral("zyv_line"), true), QStringLiteral("line"));
        QVERIFY(scene.roads->dynamicSchemaEnabled());
        QCOMPARE(scene.roads->schemaSources(), QList<QString>{QStringLiteral("CSV_1")});
        // The names to remove outlive the schema the step worked with.
        QCOMPARE(scene.roads->dynamicSchemaInfo().getAttributesToRemove(), QList<QString>{QStringLiteral("fid")});
        scene.sd.operationStack().undo();
        QVERIFY(!scene.roads->dynamicSchemaEnabled());
        QVERIFY(scene.roads->schemaSources().isEmpty());
        QVERIFY(scene.roads->dynamicSchemaInfo().getAttributesToRemove().isEmpty());
    }

    // Value changes of the change records: a value emptied is cleared and comes back on undo; an
    // equal value is left alone (its port stays hidden).
    void changedValues()
    {
        PropsScene scene;
        TLZYVSchema schema(scene.roads);
        FeatureTypePropsInfo info;
        info.schema = &schema;
        auto* user = new FeatureTypeUserAttrInfo;
        // The arguments after the name are old type, new type, old value, new value. So b keeps
        // int32 and goes from "1" to empty, while c goes from int32 to real64 with its value empty
        // on both sides.
        user->attrsToChange << new FeatureTypeAttrToChangeInfo(QStringLiteral("b"), QStringLiteral("int32"),
                                                               QStringLiteral("int32"), QStringLiteral("1"), QString())
                            << new FeatureTypeAttrToChangeInfo(QStringLiteral("c"), QStringLiteral("int32"),
                                                               QStringLiteral("real64"), QString(), QString());
        info.userAttrInfo = user;
        info.formatAttrInfo = noFormatChanges();
        scene.execute(scene.roads, info);
        TLFeatureType* type = scene.roads->recordFeatureType();
        QCOMPARE(type->attribute(QStringLiteral("b"))->value(), QString());
        // Clearing b counts as a value change and leaves its port showing; c changed only its
        // type, so its port must stay hidden, both now and after the undo.
        QVERIFY(type->attribute(QStringLiteral("b"))->hasPort());
        QCOMPARE(type->attribute(QStringLiteral("c"))->attributeDef().type, QStringLiteral("real64"));
        QVERIFY(!type->attribute(QStringLiteral("c"))->hasPort());
        scene.sd.operationStack().undo();
        QCOMPARE(type->attribute(QStringLiteral("b"))->value(), QStringLiteral("1"));
        QCOMPARE(type->attribute(QStringLiteral("c"))->attributeDef().type, QStringLiteral("int32"));
        QVERIFY(!type->attribute(QStringLiteral("c"))->hasPort());
    }

    // The dialog's shape of edit: the wanted order with types and values; adds, changes and removals
    // are worked out from it, removals of user and format attributes are delete steps, and undo gives
    // back exactly the attributes, their order and values. Redo does it all again.
    void rebuildFromOrderAndUndoExact()
    {
        PropsScene scene;
        // Taken before the edit, so that undo can be held to the exact list and not just to the
        // attributes the edit names.
        const QStringList before = scene.attributes();
        TLZYVSchema schema(scene.roads);
        FeatureTypePropsInfo info;
        info.schema = &schema;
        auto* user = new FeatureTypeUserAttrInfo;
        // Makes the step compare attrOrder and attrInfos with the node's attributes, in place of
        // the explicit change records used in changedValues(). Here a is missing from the order
        // and is removed, new is unknown and is added, b goes from int32 to int64, and c only
        // moves to the front.
        user->rebuildFromOrder = true;
        user->attrOrder = {QStringLiteral("c"), QStringLiteral("new"), QStringLiteral("b")};
        user->attrInfos.insert(QStringLiteral("c"), new FeatureTypeAttrInfo(QStringLiteral("int32"), QString()));
        user->attrInfos.insert(QStringLiteral("new"), new FeatureTypeAttrInfo(QStringLiteral("char"), QStringLiteral("x")));
        user->attrInfos.insert(QStringLiteral("b"), new FeatureTypeAttrInfo(QStringLiteral("int64"), QStringLiteral("1")));
        info.userAttrInfo = user;
        auto* format = new FeatureTypeFormatAttrInfo;
        format->attrsToRemove << QStringLiteral("zyv_x") << QStringLiteral("zyv_missing");
        info.formatAttrInfo = format;
        // Built by hand instead of through scene.execute() so that its attribute step can be
        // queried. The delete steps are already counted before anything has executed, which means
        // they are worked out when the operation is constructed.
        auto* step = new FeatTypeEditPropsOperation(scene.roads, scene.main, &info);
        QCOMPARE(step->attributeStep()->deleteStepCount(), 2); // a (user) and zyv_x (format); the missing one skipped
        auto* compound = new TLSuperDocCompoundOperation(scene.sd);
        compound->addOperation(step);
        compound->execute(false);
        const QStringList after{QStringLiteral("c:int32="), QStringLiteral("new:char=x"), QStringLiteral("b:int64=1")};
        QCOMPARE(scene.attributes(), after);
        // The additions, type change, reordering and removals together form one entry, so a single
        // undo reverts them.
        QCOMPARE(scene.sd.operationStack().count(), 1);
        scene.sd.operationStack().undo();
        QCOMPARE(scene.attributes(), before);
        scene.sd.operationStack().redo();
        QCOMPARE(scene.attributes(), after);
        // Undoing after a redo checks that the redo left the step able to restore the original
        // list a second time.
        scene.sd.operationStack().undo();
        QCOMPARE(scene.attributes(), before);
    }

    // Exposure changes: hiding an exposed attribute and exposing another; undo reverses both.
    void exposure()
    {
        PropsScene scene;
        TLFeatureType* type = scene.roads->recordFeatureType();
        // Set directly on the attribute, so a starts out exposed and hiding it is a real change
        // that undo has to reverse.
        type->attribute(QStringLiteral("a"))->setExposed(true);
        TLZYVSchema schema(scene.roads);
        FeatureTypePropsInfo info;
        info.schema = &schema;
        auto* user = new FeatureTypeUserAttrInfo;
        // Of these four entries only a and c yield a step: "gone" names no attribute of roads, and
        // the null entry must be tolerated in the list. Hence the expected count of 2.
        user->exposedChanges << new FeatureTypeUserAttrExposedInfo{QStringLiteral("a"), false}
                             << new FeatureTypeUserAttrExposedInfo{QStringLiteral("c"), true}
                             << new FeatureTypeUserAttrExposedInfo{QStringLiteral("gone"), true} << nullptr;
        info.userAttrInfo = user;
        info.formatAttrInfo = noFormatChanges();
        auto* step = new FeatTypeEditPropsOperation(scene.roads, scene.main, &info);
        QCOMPARE(step->attributeStep()->exposeStepCount(), 2);
        auto* compound = new TLSuperDocCompoundOperation(scene.sd);
        compound->addOperation(step);
        compound->execute(false);
        QVERIFY(!type->attribute(QStringLiteral("a"))->isExposed());
        QVERIFY(type->attribute(QStringLiteral("c"))->isExposed());
        scene.sd.operationStack().undo();
        QVERIFY(type->attribute(QStringLiteral("a"))->isExposed());
        QVERIFY(!type->attribute(QStringLiteral("c"))->isExposed());
    }

    // Without a user record only the format additions and the compound steps run; the parameter
    // step sets and restores definition-line values.
    void formatAdditionsAndParameters()
    {
        PropsScene scene;
        // Gives the parameter a value before the edit, matching the old value in the record below,
        // so undo has something to restore.
        scene.roads->setDeflineParm(QStringLiteral("TABLE_HANDLING"), QStringLiteral("USE_EXISTING"));
        TLZYVSchema schema(scene.roads);
        FeatureTypePropsInfo info;
        info.schema = &schema;
        auto* format = new FeatureTypeFormatAttrInfo;
        format->attrsToAdd << new FeatureTypeAttrToAddInfo(QStringLiteral("zyv_y"), QStringLiteral("varchar"), QString(), true);
        info.formatAttrInfo = format;
        // Each entry holds the parameter name, its old value and its new value; the list and its
        // entries are allocated with new, like the other records in info.
        info.parmsInfo = new QList<FeatureTypeDeflineParmValue*>{
            new FeatureTypeDeflineParmValue{QStringLiteral("TABLE_HANDLING"), QStringLiteral("USE_EXISTING"),
                                            QStringLiteral("DROP_AND_CREATE")}};
        scene.execute(scene.roads, info);
        TLFeatureType* type = scene.roads->recordFeatureType();
        QVERIFY(type->attribute(QStringLiteral("zyv_y")));
        QVERIFY(type->attribute(QStringLiteral("zyv_y"))->creationFlag());
        QCOMPARE(scene.roads->deflineParm(QStringLiteral("TABLE_HANDLING")), QStringLiteral("DROP_AND_CREATE"));
        // The original a, b, c and zyv_x plus the added zyv_y: with no user record, the user
        // attributes must be left in place and not be treated as removed.
        QCOMPARE(scene.attributes().size(), 5);
        scene.sd.operationStack().undo();
        // Looking up a name the type does not have gives null, which is how the undone addition
        // shows.
        QVERIFY(!type->attribute(QStringLiteral("zyv_y")));
        QCOMPARE(scene.roads->deflineParm(QStringLiteral("TABLE_HANDLING")), QStringLiteral("USE_EXISTING"));
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included here,
// after the class definition, for its meta-object code to compile and link.
ZYV_TEST_MAIN(TestFeatTypeEditProps)
#include "tst_feattypeeditprops.moc"
