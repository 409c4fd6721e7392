/*
 * Exercises the commands on feature types, their attributes and their datasets, on a small
 * workspace shown on a real canvas. Most cases build the fixture, take a property record or an id
 * of an object, construct the action from it and check its text, visibility and enabled state
 * before triggering. The effect is then read from the document, and the undo stack shows whether
 * the command made one step or none. Actions are also reached through context menus, to check that
 * the menus carry them. Records are snapshots, so an object must be in its final state before its
 * record is taken.
 */
#include "actioncanvasfixture.h"

#include "actions/clearattributevalueaction.h"
#include "actions/deleteattributeaction.h"
#include "actions/duplicatenodatasetaction.h"
#include "actions/editdatasetparametersaction.h"
#include "actions/enablethisfeaturetypeonlyaction.h"
#include "actions/moveattributeaction.h"
#include "actions/sortattributesaction.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlgraphicsitem.h"
#include "catalogue/formatutil.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/tlattport.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlobjpropsrecord.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

namespace {

// Reader CSV_1 with "roads", "rivers" and "lakes", writer CSV_2 with "out" (its attributes shown on
// the canvas), on a shown canvas.
struct FeatureTypeCanvas
{
    // The order matters: a feature type needs the keyword of its reader or writer, and the canvas
    // is built over the finished document. The queued events are processed at the end so that the
    // canvas has caught up before a test uses it.
    FeatureTypeCanvas()
    {
        TLMainDoc* doc = main();
        doc->addReader(QStringLiteral("CSV"), QStringLiteral("/d/a.csv"), QStringLiteral("CSV_1"));
        doc->addWriter(QStringLiteral("CSV"), QStringLiteral("/d/out.csv"), QStringLiteral("CSV_2"));
        roads = doc->addFeatureType(QStringLiteral("CSV_1"), QStringLiteral("roads"), QPointF(0, 0));
        rivers = doc->addFeatureType(QStringLiteral("CSV_1"), QStringLiteral("rivers"), QPointF(0, 150));
        lakes = doc->addFeatureType(QStringLiteral("CSV_1"), QStringLiteral("lakes"), QPointF(0, 300));
        out = doc->addFeatureType(QStringLiteral("CSV_2"), QStringLiteral("out"), QPointF(400, 0));
        canvas = std::make_unique<TLCanvas>(doc);
        canvas->resize(800, 600);
        canvas->show();
        zyvtest::drainEvents();
    }
    // The canvas works on the document and so has to go first. The order of the members gives the
    // same result, as the canvas is declared last.
    ~FeatureTypeCanvas() { canvas.reset(); }
    TLMainDoc* main() { return doc.mainDocument(); }
    TLSuperDocOperationStack& stack() { return doc.operationStack(); }
    // Gives the writer's feature type these attributes; names starting with '*' are format attributes.
    void setAttributes(const QStringList& names)
    {
        TLFeatureType* ft = out->recordFeatureType();
        for (TLAttribute* a : ft->attributes())
            ft->removeAttribute(a);
        for (QString name : names) {
            // The star is a mark for this helper and is stripped before the attribute is made:
            // "*fmt" becomes the format attribute "fmt", "a" stays a user attribute.
            const bool format = name.startsWith(QLatin1Char('*'));
            if (format)
                name.remove(0, 1);
            ft->addAttribute({name, QStringLiteral("buffer"), QString(), QString()}, format);
        }
        zyvtest::drainEvents();
    }
    QStringList attributes() const { return out->recordFeatureType()->attributeNames(); }
    // Names come in the fixed order roads, rivers, lakes, out. Expected lists have to be written
    // in that order, whatever the order of the selection.
    QStringList enabled() const
    {
        QStringList names;
        for (const TLRecordNode* node : {roads, rivers, lakes, out})
            if (node->isEnabled())
                names << node->name();
        return names;
    }
    // Describes an object as the canvas would pass it to an action. The record does not follow
    // later changes, and since the actions take a pointer to it, callers keep it in a variable of
    // their own.
    TLObjPropsRecord record(const TLObject* object) const
    {
        TLObjPropsRecord r;
        object->fillInObjectInfo(&r);
        return r;
    }

    // The document takes the delegate's address, so the delegate comes first. The node pointers
    // belong to the document and are not deleted here; one whose object was deleted must not be
    // used again.
    ActionCanvasNotifierDelegate delegate;
    TLSuperDoc doc{&delegate};
    TLRecordNode* roads = nullptr;
    TLRecordNode* rivers = nullptr;
    TLRecordNode* lakes = nullptr;
    TLRecordNode* out = nullptr;
    std::unique_ptr<TLCanvas> canvas;
};

// Lists what a user would see at the top level of the menu. Hidden actions and separators are left
// out, and a submenu counts as one entry, its contents not being visited.
QStringList objectNames(const QMenu* menu)
{
    QStringList names;
    for (const QAction* action : menu->actions())
        if (action->isVisible() && !action->isSeparator())
            names << action->objectName();
    return names;
}

} // namespace

// Enable Only Selected, Sort Attributes and Move up/down of an attribute: what each offers, the one
// undoable step it makes, and the canvas menus that carry them.
class TestFeatureTypeAttributeActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Formats are loaded once, from the test data, before the first case adds a CSV reader or
        // writer.
        ui::param::model::FormatUtil::instance().setFolders(zyvtest::sourceDir() + QStringLiteral("/data/catalogue"),
                                                            QString());
        ui::param::model::FormatUtil::instance().loadFormats();
    }
    void init() { QZYVInteraction::clear(); }

    void enableOnlySelected_data()
    {
        QTest::addColumn<QStringList>("disabledBefore");
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QStringList>("enabledAfter");
        QTest::addColumn<QString>("text");
        // The writer's feature type is another side: never touched.
        QTest::newRow("a disabled reader feature type alone")
            << QStringList{"roads"} << QStringList{"roads"} << QStringList{"roads", "out"}
            << "Enable Onl&y Selected Feature Type";
        QTest::newRow("two of three") << QStringList{} << QStringList{"roads", "lakes"}
                                      << QStringList{"roads", "lakes", "out"} << "Enable Onl&y Selected Feature Types";
        // Here the state before is already roads and out, the same as the state wanted after, so
        // no undo step may appear.
        QTest::newRow("already the only enabled one: no step")
            << QStringList{"rivers", "lakes"} << QStringList{"roads"} << QStringList{"roads", "out"}
            << "Enable Onl&y Selected Feature Type";
        // The writer has no other feature type to disable, and the reader's three belong to the
        // other side. Nothing changes, so this row too ends without a step.
        QTest::newRow("the writer side") << QStringList{} << QStringList{"out"}
                                         << QStringList{"roads", "rivers", "lakes", "out"}
                                         << "Enable Onl&y Selected Feature Type";
    }
    void enableOnlySelected()
    {
        QFETCH(QStringList, disabledBefore);
        QFETCH(QStringList, chosen);
        QFETCH(QStringList, enabledAfter);
        QFETCH(QString, text);
        FeatureTypeCanvas f;
        // Set directly on the nodes, before the step count is read, so this preparation does not
        // count towards the command's own step.
        for (TLRecordNode* node : {f.roads, f.rivers, f.lakes})
            if (disabledBefore.contains(node->name()))
                node->setEnabled(false);
        const QStringList before = f.enabled();
        std::vector<TLObjPropsRecord> records;
        for (TLRecordNode* node : {f.roads, f.rivers, f.lakes, f.out})
            if (chosen.contains(node->name()))
                records.push_back(f.record(node));
        // Pointers are taken in a second loop, once the vector has its final size. Taking them
        // while it still grows would leave them dangling after a reallocation.
        QList<TLObjProps*> objects;
        for (TLObjPropsRecord& r : records)
            objects << &r;
        // A link among the objects is not a feature type: it does not count towards the plural.
        TLObjPropsRecord other;
        // With roads alone chosen the list holds two objects, yet the text must stay in the
        // singular.
        other.setObjectType(TLObjProps::FeatureLink);
        objects << &other;
        EnableThisFeatureTypeOnlyAction action(f.canvas.get(), objects, nullptr);
        QCOMPARE(action.text(), text);
        QVERIFY(action.isEnabled());
        const int steps = f.stack().count();
        action.trigger();
        QCOMPARE(f.enabled(), enabledAfter);
        if (before == enabledAfter) {
            QCOMPARE(f.stack().count(), steps);
            return;
        }
        QCOMPARE(f.stack().count(), steps + 1);
        // The undo text is in the plural even when a single feature type was chosen, unlike the
        // text of the action.
        QCOMPARE(f.stack().undoText(), QStringLiteral("Enable Only Selected Feature Types"));
        f.stack().undo();
        QCOMPARE(f.enabled(), before);
        f.stack().redo();
        QCOMPARE(f.enabled(), enabledAfter);
    }

    // A chosen feature type that is gone by the time of the trigger stops the whole command.
    void enableOnlySelectedWithAMissingOne()
    {
        FeatureTypeCanvas f;
        TLObjPropsRecord roads = f.record(f.roads);
        TLObjPropsRecord lakes = f.record(f.lakes);
        EnableThisFeatureTypeOnlyAction action(f.canvas.get(), {&roads, &lakes}, nullptr);
        // The id is saved first because f.lakes no longer points to a usable object once it is
        // deleted.
        const unsigned long long gone = f.lakes->id();
        f.main()->deleteObject(gone);
        QVERIFY(!f.main()->objectWithID(gone));
        const int steps = f.stack().count();
        action.trigger();
        QCOMPARE(f.stack().count(), steps);
        // rivers is the telling one: had the command gone ahead with roads alone, rivers would now
        // be disabled. lakes is left out because it no longer exists.
        QVERIFY(f.roads->isEnabled() && f.rivers->isEnabled() && f.out->isEnabled());
    }

    void moveAttribute_data()
    {
        QTest::addColumn<QStringList>("attributes");
        QTest::addColumn<QString>("moved");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QStringList>("after"); // empty: the direction is disabled
        QTest::newRow("middle up") << QStringList{"a", "b", "c"} << "b" << true << QStringList{"b", "a", "c"};
        QTest::newRow("middle down") << QStringList{"a", "b", "c"} << "b" << false << QStringList{"a", "c", "b"};
        QTest::newRow("first up") << QStringList{"a", "b", "c"} << "a" << true << QStringList{};
        QTest::newRow("last down") << QStringList{"a", "b", "c"} << "c" << false << QStringList{};
        // Position alone would allow the move, since "a" is second. It is refused because a user
        // attribute may not rise above a format attribute.
        QTest::newRow("under a format attribute") << QStringList{"*fmt", "a", "b"} << "a" << true << QStringList{};
        // There is room below "fmt", but a format attribute itself cannot be moved.
        QTest::newRow("a format attribute") << QStringList{"*fmt", "a", "b"} << "fmt" << false << QStringList{};
    }
    void moveAttribute()
    {
        QFETCH(QStringList, attributes);
        QFETCH(QString, moved);
        QFETCH(bool, up);
        QFETCH(QStringList, after);
        FeatureTypeCanvas f;
        f.setAttributes(attributes);
        const QStringList before = f.attributes();
        // The record describes the attribute, not the feature type that holds it. It is taken
        // after setAttributes(), which replaces the attributes.
        TLObjPropsRecord record = f.record(f.out->recordFeatureType()->attribute(moved));
        MoveAttributeAction action(f.canvas.get(), &record, up, nullptr);
        QCOMPARE(action.text(), up ? QStringLiteral("Move &up") : QStringLiteral("Move d&own"));
        QCOMPARE(action.isEnabled(), !after.isEmpty());
        if (after.isEmpty())
            return;
        action.trigger();
        QCOMPARE(f.attributes(), after);
        QCOMPARE(f.stack().undoText(), up ? QStringLiteral("Move Attribute Up") : QStringLiteral("Move Attribute Down"));
        f.stack().undo();
        QCOMPARE(f.attributes(), before);
        f.stack().redo();
        QCOMPARE(f.attributes(), after);
    }

    void sortAttributes_data()
    {
        QTest::addColumn<QStringList>("attributes");
        QTest::addColumn<QStringList>("sorted"); // empty: nothing to sort, disabled
        // Runs of digits compare as numbers, so a2 comes before a10 because 2 is less than 10.
        // Comparing character by character would put a10 before a2.
        QTest::newRow("natural order of digit runs")
            << QStringList{"b", "a10", "A2", "a2"} << QStringList{"A2", "a2", "a10", "b"};
        // The leading format attributes keep their own order, fmt_z before fmt_a, although that is
        // not alphabetical. Just y and x behind them are sorted.
        QTest::newRow("format attributes at the head stay in front")
            << QStringList{"*fmt_z", "*fmt_a", "y", "x"} << QStringList{"fmt_z", "fmt_a", "x", "y"};
        // Three attributes, but a single one is the user's, so there is nothing to sort and the
        // action is disabled.
        QTest::newRow("one user attribute between format ones")
            << QStringList{"*fmt_b", "z", "*fmt_a"} << QStringList{};
        // The action is enabled by the number of user attributes, not by their order. It can be
        // triggered here, but it leaves the list alone and makes no step.
        QTest::newRow("already sorted: nothing changes") << QStringList{"a", "b"} << QStringList{"a", "b"};
        QTest::newRow("a single attribute") << QStringList{"a"} << QStringList{};
    }
    void sortAttributes()
    {
        QFETCH(QStringList, attributes);
        QFETCH(QStringList, sorted);
        FeatureTypeCanvas f;
        f.setAttributes(attributes);
        const QStringList before = f.attributes();
        SortAttributesAction action(f.canvas.get(), f.out->id(), nullptr);
        QVERIFY(action.isVisible());
        QCOMPARE(action.isEnabled(), !sorted.isEmpty());
        if (sorted.isEmpty())
            return;
        const int steps = f.stack().count();
        action.trigger();
        QCOMPARE(f.attributes(), sorted);
        if (sorted == before) {
            QCOMPARE(f.stack().count(), steps);
            return;
        }
        QCOMPARE(f.stack().undoText(), QStringLiteral("Sort Attributes"));
        // The format flags stay with their attributes through the rounds.
        for (int round = 0; round < 2; ++round) {
            f.stack().undo();
            QCOMPARE(f.attributes(), before);
            f.stack().redo();
            QCOMPARE(f.attributes(), sorted);
        }
        // The last name in the rows that get this far, "b" and "y", is a user attribute. It must
        // not have taken over the format flag of another attribute while the order was swapped
        // back and forth.
        QVERIFY(!f.out->recordFeatureType()->attribute(sorted.last())->isFormatAttribute());
    }

    // Sorting is offered for a writer's feature type and for a feature type entry, not for a reader's.
    void sortOfferedFor()
    {
        FeatureTypeCanvas f;
        // Two attributes in the wrong order, so a lack of anything to sort cannot be the reason
        // why the action is hidden for the reader's node.
        f.roads->recordFeatureType()->addAttribute({QStringLiteral("b"), QString(), QString(), QString()});
        f.roads->recordFeatureType()->addAttribute({QStringLiteral("a"), QString(), QString(), QString()});
        QVERIFY(!SortAttributesAction(f.canvas.get(), f.roads->id(), nullptr).isVisible());
        QVERIFY(!SortAttributesAction(f.canvas.get(), TLObject::INVALID_ID, nullptr).isVisible());
        // Same feature type, but addressed by the id of the entry inside the node and not by that
        // of the node. This makes the action available on the reader side as well.
        SortAttributesAction entry(f.canvas.get(), f.roads->recordFeatureType()->id(), nullptr);
        QVERIFY(entry.isVisible() && entry.isEnabled());
        entry.trigger();
        QCOMPARE(f.roads->recordFeatureType()->attributeNames(), (QStringList{"a", "b"}));
    }

    // Clear Value: offered for an input attribute holding a value without a port; it empties the value
    // and shows the port in one step, and undo gives back the value without the port.
    void clearValue()
    {
        FeatureTypeCanvas f;
        f.setAttributes({"a", "b"});
        TLAttribute* valued = f.out->recordFeatureType()->attribute("a");
        valued->setValue(QStringLiteral("fixed"));
        valued->hidePort();
        // First counterexample: an attribute that shows its port and was given no value has
        // nothing to clear.
        TLAttribute* ported = f.out->recordFeatureType()->attribute("b");
        ported->showPort();
        TLObjPropsRecord portedRecord = f.record(ported);
        QVERIFY(!ClearAttributeValueAction(f.canvas.get(), &portedRecord, nullptr).isVisible());
        // Second counterexample: value and hidden port are as required, but the attribute belongs
        // to a reader, so the command is not offered.
        TLAttribute* readerSide = f.roads->recordFeatureType()->addAttribute({QStringLiteral("r"), QString(), QString(), QString()});
        readerSide->setValue(QStringLiteral("x"));
        readerSide->hidePort();
        TLObjPropsRecord readerRecord = f.record(readerSide);
        QVERIFY(!ClearAttributeValueAction(f.canvas.get(), &readerRecord, nullptr).isVisible());

        // Taken after the value was set and the port hidden, because the record keeps the state of
        // this moment.
        TLObjPropsRecord record = f.record(valued);
        ClearAttributeValueAction action(f.canvas.get(), &record, nullptr);
        QVERIFY(action.isVisible() && action.isEnabled());
        action.trigger();
        QCOMPARE(f.stack().undoText(), QStringLiteral("Clear Attribute Value"));
        QCOMPARE(valued->value(), QString());
        QVERIFY(valued->hasPort());
        // One undo has to reverse both changes. Restoring the value but leaving the port shown
        // would give a state that did not exist before.
        f.stack().undo();
        QCOMPARE(valued->value(), QStringLiteral("fixed"));
        QVERIFY(!valued->hasPort());
        f.stack().redo();
        QCOMPARE(valued->value(), QString());
        QVERIFY(valued->hasPort());
    }

    // Delete: only for the component kinds that stand on their own; one step, undone in place.
    void deleteAttribute_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("enabled");
        for (int role : {0, 3, 7})
            QTest::addRow("kind %d", role) << role << false;
        for (int role : {1, 2, 4, 5, 6})
            QTest::addRow("kind %d", role) << role << true;
    }
    void deleteAttribute()
    {
        QFETCH(int, role);
        QFETCH(bool, enabled);
        FeatureTypeCanvas f;
        f.setAttributes({"a", "b", "c"});
        TLObjPropsRecord record = f.record(f.out->recordFeatureType()->attribute("b"));
        // The role is overwritten on the record while the attribute stays the same "b" in every
        // row, so the enabled state can depend on nothing but this property.
        record.setProperty(TLObjProps::ComponentRoleProperty, role);
        DeleteAttributeAction action(f.canvas.get(), &record, nullptr);
        QCOMPARE(action.isEnabled(), enabled);
        if (!enabled)
            return;
        action.trigger();
        QCOMPARE(f.attributes(), (QStringList{"a", "c"}));
        QCOMPARE(f.stack().undoText(), QStringLiteral("Delete Attribute"));
        f.stack().undo();
        // The attribute must return to the middle, not to the end of the list, so undo has to know
        // its former position.
        QCOMPARE(f.attributes(), (QStringList{"a", "b", "c"}));
    }

    // Duplicate on a writer copies only the reader feature types of the selection, in one step.
    void duplicateOnWriter()
    {
        FeatureTypeCanvas f;
        // Reads the document afresh at each call, so one lambda serves before and after undo.
        // Sorting makes the result independent of the order in which the document returns its
        // nodes.
        const auto names = [doc = f.main()] {
            QStringList out;
            for (const TLNode* node : doc->getNodes(TLObjProps::RecordNode))
                if (const auto* r = dynamic_cast<const TLRecordNode*>(node); r && r->keyword() == "CSV_2")
                    out << r->name();
            out.sort();
            return out;
        };
        QMenu menu;
        // The writer's own "out" is part of the selection on purpose. If it were copied too, the
        // list below would hold it twice.
        DuplicateNoDatasetAction::addEntries(&menu, f.canvas.get(), {f.roads->id(), f.out->id(), f.lakes->id()});
        auto* action = menu.findChild<DuplicateNoDatasetAction*>();
        QVERIFY(action);
        QCOMPARE(action->text(), QStringLiteral("Duplicate on '%1'").arg(f.main()->keywordDescription("CSV_2", true, 50)));
        action->trigger();
        QCOMPARE(f.stack().undoText(), QStringLiteral("Duplicate on Destination"));
        QCOMPARE(names(), (QStringList{"lakes", "out", "roads"}));
        f.stack().undo();
        QCOMPARE(names(), QStringList{"out"});

        // With two writers the entries are in a submenu, one per writer.
        f.main()->addWriter(QStringLiteral("CSV"), QStringLiteral("/d/more.csv"), QStringLiteral("CSV_3"));
        QMenu two;
        DuplicateNoDatasetAction::addEntries(&two, f.canvas.get(), {f.roads->id()});
        // One action at the top level, the submenu, but two entries in total: findChildren()
        // searches recursively and so reaches those inside it.
        QCOMPARE(two.actions().size(), 1);
        QCOMPARE(two.actions().first()->text(), QStringLiteral("Duplicate on Writer"));
        QCOMPARE(two.findChildren<DuplicateNoDatasetAction*>().size(), 2);

        // A data-virtualization workspace offers no copy onto a dataset its item serves.
        f.doc.setDocumentType(TLSuperDoc::DataVirtualization);
        f.main()->addWriter(TLMainDoc::kDataVirtualizationFormat, QString(), QStringLiteral("DV_1"));
        QVERIFY(!DuplicateNoDatasetAction(f.canvas.get(), {f.roads->id()}, QStringLiteral("DV_1"), QString(), nullptr)
                     .isEnabled());
        // Same document and same selection as above with another target. The refusal depends on
        // the dataset copied onto, not on the document type alone.
        QVERIFY(DuplicateNoDatasetAction(f.canvas.get(), {f.roads->id()}, QStringLiteral("CSV_2"), QString(), nullptr)
                    .isEnabled());
    }

    // Edit Dataset Parameters of a feature type's dataset: the dialog opens for that dataset; answered, it
    // changes the dataset in one undo step; cancelled, it changes nothing.
    void editDatasetParameters()
    {
        FeatureTypeCanvas f;
        // The form checks that a source file exists: the fixture's dataset must be a real file for OK to
        // be available.
        QTemporaryDir dir;
        const QString first = dir.filePath(QStringLiteral("a.csv"));
        const QString second = dir.filePath(QStringLiteral("b.csv"));
        for (const QString& path : {first, second}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("id,name\n1,x\n");
        }
        // Replaces the fixture's path, which does not exist, by a real file. This happens before
        // the action is made and before the steps are counted.
        f.main()->setDatasetName(QStringLiteral("CSV_1"), first);
        EditDataSetParametersAction action(f.canvas.get(), f.roads->id(), nullptr);
        const QString description = f.main()->keywordDescription("CSV_1", true, 50);
        QCOMPARE(action.text(), QStringLiteral("Edit '%1' Parameters...").arg(description));
        QVERIFY(action.isEnabled());
        QCOMPARE(action.datasetMgr(), f.main()->datasetMgr(QStringLiteral("CSV_1")));
        QVERIFY(!EditDataSetParametersAction(f.canvas.get(), TLObject::INVALID_ID, nullptr).isVisible());

        const int steps = f.stack().count();
        // No answer is queued for this first trigger, so the dialog is rejected and the stack must
        // not grow.
        action.trigger();
        QCOMPARE(QZYVInteraction::last().title, QStringLiteral("Edit '%1'").arg(description));
        QCOMPARE(QZYVInteraction::last().text, QStringLiteral("EditDatasetParameters"));
        QCOMPARE(QZYVInteraction::last().answer, QStringLiteral("reject"));
        QCOMPARE(f.stack().count(), steps);

        QZYVScriptedAnswer answer;
        // Matches the text recorded for the dialog, not its title, which contains the description
        // of the dataset.
        answer.match = QStringLiteral("EditDatasetParameters");
        answer.answer = QStringLiteral("Ok");
        answer.values.insert(QStringLiteral("CSV_1_DATASET"), second);
        QZYVInteraction::pushAnswer(answer);
        action.trigger();
        // Shows that the queued answer was the one used. A dialog that was rejected for want of a
        // match would fail here and not in the later checks.
        QVERIFY(QZYVInteraction::last().scripted);
        QCOMPARE(QZYVInteraction::last().answer, QStringLiteral("Ok"));
        QCOMPARE(f.main()->keywordDataset(QStringLiteral("CSV_1")), second);
        QCOMPARE(f.stack().count(), steps + 1);
        f.stack().undo();
        QCOMPARE(f.main()->keywordDataset(QStringLiteral("CSV_1")), first);
    }

    // The keyword form, as the navigator's dataset menu makes it, names the dataset it was given.
    void editDatasetParametersByKeyword()
    {
        FeatureTypeCanvas f;
        // Made from the document and a keyword, without a canvas or a feature type.
        EditDataSetParametersAction action(f.main(), QStringLiteral("CSV_2"), nullptr);
        QVERIFY(action.isVisible());
        QCOMPARE(action.text(),
                 QStringLiteral("Edit '%1' Parameters...").arg(f.main()->keywordDescription("CSV_2", true, 50)));
        QCOMPARE(action.datasetMgr(), f.main()->datasetMgr(QStringLiteral("CSV_2")));
        // An unknown keyword gives an action without a dataset, so its datasetMgr() is null and
        // has to be checked before use.
        QVERIFY(!EditDataSetParametersAction(f.main(), QStringLiteral("NONE_9"), nullptr).datasetMgr());
    }

    // The canvas menu of feature types carries Enable Only Selected (and Sort for one), that of an
    // attribute shown on its feature type Move up and Move down.
    void canvasMenus()
    {
        FeatureTypeCanvas f;
        // The feature type is expanded first so that its attributes are shown on the canvas; the
        // second half of the test needs the graphics item of one of them.
        f.out->recordFeatureType()->setCollapsed(false);
        f.setAttributes({"b", "a"});
        TLCanvasSceneController* controller = f.canvas->sceneController();
        TLGraphicsItem* node = controller->selectableGraphicsItemFromID(f.out->id());
        QVERIFY(node);
        // The caller owns the menu that is returned, and the actions found in it live no longer
        // than the menu does.
        std::unique_ptr<QMenu> menu(controller->createContextMenu(node, QPointF()));
        QVERIFY(menu);
        QStringList names = objectNames(menu.get());
        QVERIFY2(names.contains(QStringLiteral("EnableThisFeatureTypeOnly")), qPrintable(names.join(' ')));
        QVERIFY(names.contains(QStringLiteral("SortAttributes")));
        QVERIFY(names.contains(QStringLiteral("editds")));
        menu->findChild<SortAttributesAction*>()->trigger();
        QCOMPARE(f.attributes(), (QStringList{"a", "b"}));

        // Sorting has changed the feature type, so the canvas gets time to catch up before the
        // item of "a" is looked up.
        zyvtest::drainEvents();
        TLGraphicsItem* attribute = controller->graphicsItemForID(f.out->recordFeatureType()->attribute("a")->id());
        QVERIFY(attribute);
        menu.reset(controller->createContextMenu(attribute, QPointF()));
        QVERIFY(menu);
        names = objectNames(menu.get());
        // Both directions share one object name, so the entries are counted instead of looked up
        // separately.
        QCOMPARE(names.count(QStringLiteral("MoveAttribute")), 2);
        QVERIFY(names.contains(QStringLiteral("DeleteAttr")));
        const QList<MoveAttributeAction*> moves = menu->findChildren<MoveAttributeAction*>();
        // Up comes first in the menu and down second. After the sort "a" is at the top, so up is
        // disabled and down turns a, b into b, a.
        QVERIFY(!moves.at(0)->isEnabled());
        QVERIFY(moves.at(1)->isEnabled());
        moves.at(1)->trigger();
        QCOMPARE(f.attributes(), (QStringList{"b", "a"}));
        QCOMPARE(f.stack().undoText(), QStringLiteral("Move Attribute Down"));
    }
};

// Provides the entry point for the test class. The moc output that follows is needed because the
// class with Q_OBJECT is declared in a source file and not in a header.
ZYV_TEST_MAIN(TestFeatureTypeAttributeActions)
#include "tst_featuretypeattributeactions.moc"
