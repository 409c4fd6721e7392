/*
 * Runs the feature type dialog, the attribute form and the classes behind them against a small
 * in-memory workspace, then checks the model and the undo stack. Each test builds its own
 * EditScene. Where a dialog is involved, its answer is queued first, because the edit call opens
 * the dialog and returns only once it has been answered. Lambdas given to answerDialogWith work on
 * the open dialog before its button is applied. Other tests build FeatureTypeProperties or
 * FeatureTypeContext directly on the scene and read the results without any dialog.
 */
#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "scriptedanswers.h"

#include "parameters/attributeaddoperation.h"
#include "parameters/featuretypecontext.h"
#include "parameters/tldialogeditor.h"
#include "parameters/tlzyvschema.h"
#include "prompter/featuretypeproperties.h"
#include "prompter/featuretypepropertiesdlg.h"
#include "prompter/featuretypepropsinfo.h"
#include "prompter/qzyvparameter.h"
#include "prompter/qzyvquerydialog.h"
#include "prompter/qzyvqueryview.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlattport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tlzyvformat.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSet>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// An SQLITE3 writer feature type "roads" (a, b = "1", then the format attribute zyv_x) fed by the CSV
// reader feature type "parcels" (pid, zyv_csv_line).
struct EditScene
{
    // Must stay ahead of main: members are initialised in declaration order, and main is taken
    // from sd.
    TLSuperDoc sd;
    TLMainDoc* main = sd.mainDocument();
    TLRecordNode* roads = nullptr;
    TLRecordNode* parcels = nullptr;

    // Builds the scene by calling the model directly, not through an editor. The tests rely on
    // this leaving the undo stack empty: they expect a count of 0 after a cancelled dialog and 1
    // after a single edit. The reader and writer come first because the feature types are added
    // under their names, CSV_1 and SQLITE3_1.
    EditScene()
    {
        main->addReader(QStringLiteral("CSV"), QStringLiteral("/in/p.csv"), QStringLiteral("CSV_1"));
        main->addWriter(QStringLiteral("SQLITE3"), QStringLiteral("/out/db.sqlite"), QStringLiteral("SQLITE3_1"));
        parcels = main->addFeatureType(QStringLiteral("CSV_1"), QStringLiteral("parcels"));
        parcels->recordFeatureType()->addAttribute({QStringLiteral("pid"), QStringLiteral("zyv_int32"), QString(), QString()});
        roads = main->addFeatureType(QStringLiteral("SQLITE3_1"), QStringLiteral("roads"));
        TLFeatureType* type = roads->recordFeatureType();
        for (const char* name : {"a", "b"})
            type->addAttribute({QLatin1String(name), QStringLiteral("integer"), QStringLiteral("SQLITE3"), QStringLiteral("integer")});
        // Only b gets a value, so a test can tell a kept value from an empty one after edits and
        // undo.
        type->attribute(QStringLiteral("b"))->setValue(QStringLiteral("1"));
        // The trailing true makes this a format attribute; a and b are added without it and count
        // as the feature type's own.
        type->addAttribute({QStringLiteral("zyv_x"), QStringLiteral("text"), QStringLiteral("SQLITE3"), QStringLiteral("text")}, true);
        // The link runs from the reader's port to the writer's. featureTypeContext() depends on
        // it: the source attributes of roads are found through this connection.
        main->addFeatureLink(parcels->recordFeatureType()->port()->id(), type->port()->id());
    }

    TLSuperDocOperationStack& stack() { return sd.operationStack(); }

    // "name=value" of every attribute in order.
    QStringList attributes() const
    {
        // Order, names and values all end up in the list, so one comparison notices a move, a
        // removal, a rename or a changed value. Types are not included.
        QStringList list;
        for (const TLAttribute* a : roads->recordFeatureType()->attributes())
            list << a->name() + QLatin1Char('=') + a->value();
        return list;
    }
};

using paramsfixture::answerDialogWith;

// Gives null when the dialog is of another class, so a QVERIFY on the result also checks that the
// expected dialog was opened.
FeatureTypeProperties* editorOf(QDialog& dialog)
{
    auto* properties = qobject_cast<FeatureTypePropertiesDlg*>(&dialog);
    return properties ? properties->properties() : nullptr;
}

} // namespace

class TestFeatureTypeEdit : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, so the catalogue is loaded by the time a
    // scene adds the CSV and SQLITE3 formats by name.
    void initTestCase() { zyvtest::loadCatalogue(); }
    // Runs before each test function and each data row. The scripted answers are static state
    // shared by the tests, so one left unused could otherwise answer a dialog of the next test.
    void init() { QZYVInteraction::clear(); }

    // A feature-type edit that creates a user parameter, adds, moves and removes attributes: one undo
    // step named after the feature type, and its undo gives back exactly what was there.
    void editWithCreatedParameterIsOneStep()
    {
        EditScene scene;
        const QStringList before = scene.attributes();
        // A failing QVERIFY inside the lambda returns from the lambda only, and a lambda that is
        // never called checks nothing. The flag lets the test body confirm that the editor was
        // really reached.
        bool editorSeen = false;
        answerDialogWith(QStringLiteral("Feature Type"), QStringLiteral("Ok"), [&](QDialog& dialog) {
            FeatureTypeProperties* editor = editorOf(dialog);
            QVERIFY(editor);
            editorSeen = true;
            QVERIFY(editor->deflineView());
            QZYVParameter* handling = editor->deflineView()->parameterNamed(QStringLiteral("TABLE_HANDLING"));
            QVERIFY(handling);
            // createUserParameter() opens a second dialog while the first is still open, so its
            // answer has to be queued before that call.
            QZYVScriptedAnswer created;
            created.match = QStringLiteral("Add User Parameter");
            created.answer = QStringLiteral("Ok");
            created.values = {{QStringLiteral("PARAMETER_NAME"), QStringLiteral("HANDLING")}};
            QZYVInteraction::pushAnswer(created);
            QVERIFY(handling->createUserParameter());
            // lanes is added last but must end up ahead of b, which is what shows that the move
            // was kept.
            const int row = editor->addAttribute(QStringLiteral("lanes"), QStringLiteral("integer"), QStringLiteral("2"));
            QVERIFY(editor->moveAttribute(row, true));
            // The row of a is looked up by name here, after the add and the move, because a row
            // number taken earlier could be out of date.
            editor->removeAttribute(editor->attributeRow(QStringLiteral("a")));
            QVERIFY(editor->isValid());
        });
        TLDialogEditor editor(nullptr);
        QVERIFY(editor.editFeatureType(scene.roads, TLEditor::EditPlain, QString(), QString()));
        QVERIFY(editorSeen);
        // Both the feature type dialog and the nested parameter dialog must have been answered
        // from the script.
        QCOMPARE(QZYVInteraction::unexpected().size(), 0);
        // Creating the parameter and editing the attributes share one step; a separate step for
        // the parameter would make this 2.
        QCOMPARE(scene.stack().count(), 1);
        QCOMPARE(scene.stack().undoText(), QStringLiteral("Edit Feature Type 'roads'"));
        const GlobalParameterMgr* manager = scene.main->globalParameterManager();
        QVERIFY(manager->getParameters(kUserParameter).contains(QStringLiteral("HANDLING")));
        // The feature type parameter now refers to the new user parameter by name instead of
        // holding a value of its own.
        QCOMPARE(scene.roads->deflineParm(QStringLiteral("TABLE_HANDLING")), QStringLiteral("$(HANDLING)"));
        const QStringList after{QStringLiteral("lanes=2"), QStringLiteral("b=1"), QStringLiteral("zyv_x=")};
        QCOMPARE(scene.attributes(), after);

        scene.stack().undo();
        QCOMPARE(scene.attributes(), before);
        QVERIFY(!manager->getParameters(kUserParameter).contains(QStringLiteral("HANDLING")));
        // TABLE_HANDLING was not set on roads before the edit, so undo has to remove it
        // altogether, not leave it behind with an empty or default value.
        QVERIFY(!scene.roads->hasParameter(QStringLiteral("TABLE_HANDLING")));
        // Redo has to bring back the attributes and the user parameter together, from the same
        // single step.
        scene.stack().redo();
        QCOMPARE(scene.attributes(), after);
        QVERIFY(manager->getParameters(kUserParameter).contains(QStringLiteral("HANDLING")));
    }

    // The dialog's edits applied to a chosen other feature type of the side: one step named after the
    // feature type opened, one property step per changed feature type; a feature type not chosen
    // stays; one undo restores both.
    void severalFeatureTypesInOneDialog()
    {
        EditScene scene;
        TLRecordNode* rivers = scene.main->addFeatureType(QStringLiteral("SQLITE3_1"), QStringLiteral("rivers"));
        TLRecordNode* lakes = scene.main->addFeatureType(QStringLiteral("SQLITE3_1"), QStringLiteral("lakes"));
        // Noted before the edit so that the check after undo compares with the actual starting
        // value and assumes no particular default.
        const QString riversGeometry = TLZYVSchema(rivers).getGeometryType();
        answerDialogWith(QStringLiteral("Feature Type"), QStringLiteral("Ok"), [](QDialog& dialog) {
            FeatureTypeProperties* editor = editorOf(dialog);
            QVERIFY(editor);
            editor->addAttribute(QStringLiteral("lanes"), QStringLiteral("integer"), QStringLiteral("2"));
            editor->geometryTypeEdit()->setText(QStringLiteral("zyv_line"));
            // The chooser's entries are keyed by feature type name and writer, as in "rivers
            // [SQLITE3_1]". The answer is queued before the click because the click opens the
            // chooser.
            QZYVScriptedAnswer chooser;
            chooser.match = QStringLiteral("Apply to Other Feature Types");
            chooser.answer = QStringLiteral("Ok");
            chooser.values = {{QStringLiteral("rivers [SQLITE3_1]"), QStringLiteral("Yes")},
                              {QStringLiteral("lakes [SQLITE3_1]"), QStringLiteral("No")}};
            QZYVInteraction::pushAnswer(chooser);
            auto* button = dialog.findChild<QPushButton*>(QStringLiteral("ApplyToOthersButton"));
            QVERIFY(button && button->isEnabled());
            button->click();
            // Two feature types were offered and one was ticked, so one target remains. The opened
            // feature type, roads, is not counted among the targets.
            QCOMPARE(editor->applyTargets().size(), 1);
        });
        TLDialogEditor editor(nullptr);
        QVERIFY(editor.editFeatureType(scene.roads, TLEditor::EditPlain, QString(), QString()));
        QCOMPARE(QZYVInteraction::unexpected().size(), 0);
        QCOMPARE(scene.stack().count(), 1);
        QCOMPARE(scene.stack().undoText(), QStringLiteral("Edit Feature Type 'roads'"));
        // rivers receives the attribute with its value as well as the geometry type, although only
        // roads was open in the dialog.
        QVERIFY(rivers->recordFeatureType()->attribute(QStringLiteral("lanes")));
        QCOMPARE(rivers->recordFeatureType()->attribute(QStringLiteral("lanes"))->value(), QStringLiteral("2"));
        QCOMPARE(TLZYVSchema(rivers).getGeometryType(), QStringLiteral("zyv_line"));
        QVERIFY(!lakes->recordFeatureType()->attribute(QStringLiteral("lanes")));
        scene.stack().undo();
        QVERIFY(!rivers->recordFeatureType()->attribute(QStringLiteral("lanes")));
        QVERIFY(!scene.roads->recordFeatureType()->attribute(QStringLiteral("lanes")));
        QCOMPARE(TLZYVSchema(rivers).getGeometryType(), riversGeometry);
    }

    // A writer's schema sources are chosen among the readers and the first feature; a source the
    // workspace no longer has stays offered; an untouched list reports no change.
    void schemaSourcesFromReaders_data()
    {
        // Each row starts from the sources in "before", ticks and unticks entries by name, and
        // gives the list that should be reported.
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("tick");
        QTest::addColumn<QStringList>("untick");
        QTest::addColumn<QStringList>("after"); // empty with no change expected
        QTest::newRow("untouched") << QStringList{QStringLiteral("CSV_1")} << QStringList{} << QStringList{} << QStringList{};
        QTest::newRow("reader ticked") << QStringList{} << QStringList{QStringLiteral("CSV_1")} << QStringList{}
                                       << QStringList{QStringLiteral("CSV_1")};
        // A newly ticked source goes behind those already chosen, so the order of the expected
        // list matters.
        QTest::newRow("first feature added after")
            << QStringList{QStringLiteral("CSV_1")} << QStringList{QStringLiteral("SCHEMA_FROM_FIRST_FEATURE")} << QStringList{}
            << QStringList{QStringLiteral("CSV_1"), QStringLiteral("SCHEMA_FROM_FIRST_FEATURE")};
        // The scene has no reader GONE_9. The list then offers three entries: GONE_9, CSV_1 and
        // SCHEMA_FROM_FIRST_FEATURE. Unticking CSV_1 must leave GONE_9 chosen.
        QTest::newRow("gone reader kept") << QStringList{QStringLiteral("GONE_9"), QStringLiteral("CSV_1")} << QStringList{}
                                          << QStringList{QStringLiteral("CSV_1")} << QStringList{QStringLiteral("GONE_9")};
    }
    void schemaSourcesFromReaders()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, tick);
        QFETCH(QStringList, untick);
        QFETCH(QStringList, after);
        EditScene scene;
        // Set on the model before the editor is built, so the editor starts from a feature type
        // that already has a dynamic schema and the sources in "before".
        scene.roads->setDynamicSchemaEnabled(true);
        scene.roads->setSchemaSources(before);
        TLZYVSchema schema(scene.roads);
        TLZYVFormat reader(scene.main, QStringLiteral("CSV_1"));
        FeatureTypeProperties properties(&schema, {}, false, {}, nullptr);
        properties.setReaderFormats({&reader});
        // The starting choice must be read back in its original order, including a source that no
        // reader provides.
        QCOMPARE(properties.schemaSourcesChosen(), before);
        // The list holds the union of the sources already set and the two on offer, each once.
        // With "before" as CSV_1 that is 2 entries; with GONE_9 and CSV_1 it is 3.
        QCOMPARE(properties.schemaSourcesList()->count(), int(QSet<QString>(before.cbegin(), before.cend())
                                                                  .unite({QStringLiteral("CSV_1"), QStringLiteral("SCHEMA_FROM_FIRST_FEATURE")})
                                                                  .size()));
        for (const QString& source : tick)
            QVERIFY(properties.setSchemaSourceChosen(source, true));
        for (const QString& source : untick)
            QVERIFY(properties.setSchemaSourceChosen(source, false));
        // The caller owns the returned object, and a null pointer means that nothing was changed.
        // Nothing is applied to the scene here; only the report is examined.
        std::unique_ptr<FeatureTypePropsInfo> info(properties.changes());
        if (after.isEmpty()) {
            QVERIFY(!info);
            return;
        }
        QVERIFY(info);
        // roads belongs to a writer, so the general part must be the destination variant, the one
        // that carries the schema sources.
        auto* dest = dynamic_cast<FeatureTypeGeneralDestInfo*>(info->generalInfo);
        QVERIFY(dest);
        // changed is a set of flags, so it is tested with a mask; other bits do not matter to this
        // check.
        QVERIFY(dest->changed & FeatureTypeGeneralInfo::SchemaSourcesChanged);
        QCOMPARE(dest->newSchemaSources, after);
    }

    // The dynamic-schema definition editor: its choices and names, and the attributes to remove, are
    // one step on the feature type; undo gives the old definition back.
    void dynamicSchemaDefinitionEdit()
    {
        EditScene scene;
        scene.roads->setDynamicSchemaEnabled(true);
        // Held by value, so it keeps the old definition while the dialog changes the feature type.
        const DynamicSchemaInfo old = scene.roads->dynamicSchemaInfo();
        answerDialogWith(QStringLiteral("Feature Type"), QStringLiteral("Ok"), [](QDialog& dialog) {
            FeatureTypeProperties* editor = editorOf(dialog);
            QVERIFY(editor && editor->dynamicDefinitionBox()->isEnabled());
            // The name can be edited only once the choice beside it needs one. It starts disabled
            // and becomes enabled when the definition is taken from a reader.
            QVERIFY(!editor->dynamicSchemaNameEdit()->isEnabled());
            // The entry is found by its enum value, so the test depends on neither the displayed
            // text nor the order of the entries.
            editor->dynamicSchemaCombo()->setCurrentIndex(editor->dynamicSchemaCombo()->findData(int(DynamicSchemaFromReader)));
            QVERIFY(editor->dynamicSchemaNameEdit()->isEnabled());
            editor->dynamicSchemaNameEdit()->setText(QStringLiteral("parcels"));
            editor->dynamicGeometryCombo()->setCurrentIndex(
                editor->dynamicGeometryCombo()->findData(int(DynamicSchemaFromAttribute)));
            editor->dynamicGeometryNameEdit()->setText(QStringLiteral("geom_kind"));
            editor->attributesToRemoveEdit()->setText(QStringLiteral("x, y"));
        });
        TLDialogEditor editor(nullptr);
        QVERIFY(editor.editFeatureType(scene.roads, TLEditor::EditPlain, QString(), QString()));
        QCOMPARE(scene.stack().count(), 1);
        const DynamicSchemaInfo now = scene.roads->dynamicSchemaInfo();
        QCOMPARE(now.schemaDefinition(), DynamicSchemaFromReader);
        QCOMPARE(now.schemaDefinitionName(), QStringLiteral("parcels"));
        QCOMPARE(now.geometry(), DynamicSchemaFromAttribute);
        QCOMPARE(now.geometryName(), QStringLiteral("geom_kind"));
        // The feature type choice was not touched in the dialog and must keep its automatic
        // setting while the other two change.
        QCOMPARE(now.featureType(), DynamicSchemaAuto);
        // The text "x, y" is split at the comma and the space dropped, giving the two names x and
        // y.
        QCOMPARE(now.getAttributesToRemove(), (QList<QString>{QStringLiteral("x"), QStringLiteral("y")}));
        scene.stack().undo();
        QVERIFY(scene.roads->dynamicSchemaInfo() == old);

        // Opened again and accepted untouched: no step.
        answerDialogWith(QStringLiteral("Feature Type"), QStringLiteral("Ok"), [](QDialog&) { });
        QVERIFY(editor.editFeatureType(scene.roads, TLEditor::EditPlain, QString(), QString()));
        // Count alone could not show this: it is 1 with the undone step still waiting, and would
        // also be 1 had a new step replaced it. A new step discards what can be redone, so being
        // able to redo proves that none was pushed.
        QVERIFY(scene.stack().canRedo());
    }

    // Cancel changes nothing; OK without a change leaves no step; a rename to a taken name keeps OK
    // disabled; the dialog opens on the attribute the mode names.
    void cancelUnchangedAndRefused()
    {
        EditScene scene;
        TLDialogEditor editor(nullptr);
        answerDialogWith(QStringLiteral("Feature Type"), QStringLiteral("Cancel"), [](QDialog& dialog) {
            editorOf(dialog)->nameEdit()->setText(QStringLiteral("other"));
        });
        // A cancelled dialog returns false, while OK without a change returns true further down.
        // The return value tells whether the dialog was accepted, not whether anything changed.
        QVERIFY(!editor.editFeatureType(scene.roads, TLEditor::EditPlain, QString(), QString()));
        QCOMPARE(scene.roads->name(), QStringLiteral("roads"));
        QCOMPARE(scene.stack().count(), 0);

        answerDialogWith(QStringLiteral("Feature Type"), QStringLiteral("Ok"), [](QDialog& dialog) {
            FeatureTypeProperties* properties = editorOf(dialog);
            // The mode together with the name "b" decides the starting cell: the row of b, in the
            // value column.
            QCOMPARE(properties->attributeTable()->currentRow(), properties->attributeRow(QStringLiteral("b")));
            QCOMPARE(properties->attributeTable()->currentColumn(), int(FeatureTypeProperties::ValueColumn));
        });
        QVERIFY(editor.editFeatureType(scene.roads, TLEditor::EditOnAttributeValue, QStringLiteral("b"), QString()));
        QCOMPARE(scene.stack().count(), 0);

        // Added only now, so that "rivers" is a taken name in the last part of the test.
        scene.main->addFeatureType(QStringLiteral("SQLITE3_1"), QStringLiteral("rivers"));
        bool refused = false;
        // The script ends with Cancel because OK is expected to be disabled; the state of the
        // button is noted while the dialog is still open.
        answerDialogWith(QStringLiteral("Feature Type"), QStringLiteral("Cancel"), [&refused](QDialog& dialog) {
            editorOf(dialog)->nameEdit()->setText(QStringLiteral("rivers"));
            auto* ok = dialog.findChild<QDialogButtonBox*>();
            refused = ok && !ok->button(QDialogButtonBox::Ok)->isEnabled();
        });
        QVERIFY(!editor.editFeatureType(scene.roads, TLEditor::EditPlain, QString(), QString()));
        QVERIFY(refused);
    }

    // The editor's own checks: attribute names must be given and distinct.
    void editorProblems_data()
    {
        QTest::addColumn<QString>("rename"); // the new name of attribute "a"
        QTest::addColumn<bool>("valid");
        QTest::newRow("a new name") << "width" << true;
        QTest::newRow("empty") << "" << false;
        // Attribute b already exists, so renaming a to "b" would give two attributes the same
        // name.
        QTest::newRow("repeated") << "b" << false;
    }
    void editorProblems()
    {
        QFETCH(QString, rename);
        QFETCH(bool, valid);
        EditScene scene;
        TLZYVSchema schema(scene.roads);
        FeatureTypeProperties properties(&schema, {}, false, {}, nullptr);
        // The name is written straight into the editor's table. Only the editor's own state is
        // judged, and the scene's attributes are not read again.
        properties.setAttribute(properties.attributeRow(QStringLiteral("a")), FeatureTypeProperties::NameColumn, rename);
        QCOMPARE(properties.isValid(), valid);
    }

    // The context of a writer's feature type: its sources' attributes, own and format ones.
    void featureTypeContext()
    {
        EditScene scene;
        scene.parcels->recordFeatureType()->addAttribute(
            {QStringLiteral("zyv_csv_line"), QStringLiteral("zyv_int32"), QString(), QString()}, true);
        FeatureTypeContext context(scene.roads);
        // The first argument asks for the sources' own attributes and the second for their format
        // attributes. With only the first set, zyv_csv_line must be left out; the next two checks
        // ask the other way round.
        QCOMPARE(context.getSourceAttrs(true, false), QStringList{QStringLiteral("pid")});
        QVERIFY(context.getSourceAttrs(false, true).contains(QStringLiteral("zyv_csv_line")));
        QVERIFY(!context.getSourceAttrs(false, true).contains(QStringLiteral("pid")));
        // What can be fanned out on: everything that arrives, format attributes too.
        QCOMPARE(context.getAttributeList(), (QStringList{QStringLiteral("pid"), QStringLiteral("zyv_csv_line")}));
        // connection starts with text so that the empty result expected below proves the call
        // overwrote it; a string that was empty from the start would prove nothing.
        QString format, dataset, connection = QStringLiteral("replaced");
        context.getConnectionParameters(format, dataset, connection);
        QCOMPARE(format, QStringLiteral("SQLITE3"));
        QCOMPARE(dataset, QStringLiteral("/out/db.sqlite"));
        // A file database carries no connection parameters.
        QCOMPARE(connection, QString());
        // The file that defines the dataset's format.
        QVERIFY(context.filename().endsWith(QStringLiteral("sqlite3.json")));
        // Nothing feeds a reader's feature type, so here the result is its own attribute pid.
        FeatureTypeContext reader(scene.parcels);
        QCOMPARE(reader.getSourceAttrs(true, false), QStringList{QStringLiteral("pid")});
    }

    // The attribute form: a new attribute with a taken name gets the feature type's name for it, the
    // feature type unfolds, and undo removes exactly it and folds it again.
    void addAttributeWithTakenName()
    {
        EditScene scene;
        TLFeatureType* type = scene.roads->recordFeatureType();
        // Checked first because the test later expects undo to restore the folded state; that
        // would mean little if the feature type had started unfolded.
        QVERIFY(type->isCollapsed());
        QZYVScriptedAnswer answer;
        answer.match = QStringLiteral("Edit Attribute");
        answer.answer = QStringLiteral("Ok");
        answer.values = {{QStringLiteral("NAME"), QStringLiteral("a")}, {QStringLiteral("VALUE"), QStringLiteral("7")}};
        QZYVInteraction::pushAnswer(answer);
        TLDialogEditor editor(nullptr);
        // The definition is passed with an empty name, which makes this a new attribute; the form
        // supplies the name "a". As roads already has an a, the attribute is stored as a_1 and the
        // existing one stays as it was.
        QVERIFY(editor.editAttribute(type, {QString(), QStringLiteral("integer"), QString(), QString()}));
        QCOMPARE(scene.stack().undoText(), QStringLiteral("Edit Attribute"));
        TLAttribute* added = type->attribute(QStringLiteral("a_1"));
        QVERIFY(added);
        QCOMPARE(added->value(), QStringLiteral("7"));
        QCOMPARE(added->sourceType(), TLAttribute::SourceUser);
        QVERIFY(!type->isCollapsed());
        scene.stack().undo();
        QVERIFY(!type->attribute(QStringLiteral("a_1")));
        QVERIFY(type->attribute(QStringLiteral("a")));
        QVERIFY(type->isCollapsed());
        scene.stack().redo();
        QVERIFY(type->attribute(QStringLiteral("a_1")));
        // Undo after redo must work as the first undo did, leaving the three attributes of the
        // scene: a, b and zyv_x.
        scene.stack().undo();
        QCOMPARE(type->attributes().size(), 3);
    }

    // Editing an existing attribute: unchanged makes no step unless the attribute has a port; a new
    // name and value are one step that undo reverses; an attribute a transformer made keeps its name.
    void editExistingAttribute()
    {
        EditScene scene;
        TLFeatureType* type = scene.roads->recordFeatureType();
        // This pointer is used through the rename and its undo, so the edit has to change the
        // attribute in place and not replace it with a new object.
        TLAttribute* b = type->attribute(QStringLiteral("b"));
        TLDialogEditor editor(nullptr);
        QZYVInteraction::pushAnswer(QStringLiteral("Edit Attribute"), QStringLiteral("Ok"));
        // Passing the definition of an existing attribute edits that attribute. Here OK without a
        // change returns false, unlike editFeatureType(), which returns true in that case.
        QVERIFY(!editor.editAttribute(type, b->attributeDef()));
        QCOMPARE(scene.stack().count(), 0);

        QZYVScriptedAnswer renamed;
        renamed.match = QStringLiteral("Edit Attribute");
        renamed.answer = QStringLiteral("Ok");
        renamed.values = {{QStringLiteral("NAME"), QStringLiteral("bb")}, {QStringLiteral("VALUE"), QStringLiteral("2")}};
        QZYVInteraction::pushAnswer(renamed);
        QVERIFY(editor.editAttribute(type, b->attributeDef()));
        QCOMPARE(b->name(), QStringLiteral("bb"));
        QCOMPARE(b->value(), QStringLiteral("2"));
        scene.stack().undo();
        QCOMPARE(b->name(), QStringLiteral("b"));
        QCOMPARE(b->value(), QStringLiteral("1"));

        // Called directly on the model, so it adds no step of its own. From here on, the same
        // unchanged OK is expected to return true and leave a step.
        b->showPort();
        QZYVInteraction::pushAnswer(QStringLiteral("Edit Attribute"), QStringLiteral("Ok"));
        QVERIFY(editor.editAttribute(type, b->attributeDef()));
        QCOMPARE(scene.stack().count(), 1); // the undone edit was replaced by this one

        // Set directly to stand for an attribute made by a transformer; the form must then lock
        // NAME but leave VALUE open for editing.
        b->setSourceType(TLAttribute::SourceTransformer);
        bool nameLocked = false;
        // The fields are examined while the form is open, and Cancel keeps the check from editing
        // the attribute.
        answerDialogWith(QStringLiteral("Edit Attribute"), QStringLiteral("Cancel"), [&nameLocked](QDialog& dialog) {
            auto* query = qobject_cast<QZYVQueryDialog*>(&dialog);
            nameLocked = query && !query->view()->parameterNamed(QStringLiteral("NAME"))->isEnabled()
                && query->view()->parameterNamed(QStringLiteral("VALUE"))->isEnabled();
        });
        QVERIFY(!editor.editAttribute(type, b->attributeDef()));
        QVERIFY(nameLocked);
    }
};

// The moc output is included after this line because the Q_OBJECT class is declared in this source
// file and not in a header.
ZYV_TEST_MAIN(TestFeatureTypeEdit)
#include "tst_featuretypeedit.moc"
